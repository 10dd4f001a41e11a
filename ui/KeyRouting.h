// Keys the window routes itself, watching the grid and the "New string"
// fields: Ctrl+Z (Ctrl+Shift+Z, Ctrl+Y) in a field reaches Edit > Undo
// (Redo) when the field has no typing of its own to take back; the Menu key
// and Shift+F10 on the grid open the current row's context menu; Enter or F2
// on a selected row opens its name editor.
#pragma once

#include <QObject>

class EntryGrid;
class QAction;

class KeyRouting : public QObject {
    Q_OBJECT
public:
    // `undo` and `redo` are the Edit menu's items, whose keys a field lets through.
    KeyRouting(QObject* parent, EntryGrid* grid, QAction* undo, QAction* redo);

    // Watches a field of the "New string" group.
    void WatchField(QObject* field);

signals:
    void gridMenuRequested();  // the context menu of the current row
    void nameEditRequested();  // the name editor on the current row

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryGrid* grid_;
    QAction* undo_;
    QAction* redo_;
};
