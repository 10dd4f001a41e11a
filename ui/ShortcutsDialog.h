// "? > Keyboard shortcuts": every menu item that has a shortcut, read from
// the menu bar's actions when the dialog opens (so the list follows the
// menus), then the keys that belong to a control rather than to a menu item.
#pragma once

#include <QDialog>

class QMenuBar;
class QTreeWidget;

class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    ShortcutsDialog(QWidget* parent, const QMenuBar* menus);

    // The command and its keys, one pair per line, in list order.
    QList<QPair<QString, QString>> Lines() const;

    QTreeWidget* list;
};
