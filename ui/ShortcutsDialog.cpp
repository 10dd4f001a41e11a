/*
 * Fills a two-column list once, in the constructor: first from a recursive walk of the menu bar,
 * then with fixed lines for other keys. Only then is the dialog sized, because the widths and
 * height are measured from the finished list. Nothing watches the actions afterwards, so a
 * shortcut changed later shows only in a newly made dialog. Lines reads the items back from the
 * same list.
 */
#include "ui/ShortcutsDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include <functional>

namespace {

// A menu text as shown: the mnemonic marks go, "&&" stays one "&".
QString Shown(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the mark and takes the next character whatever it is: "&Open" gives "Open", and "A
        // && B" gives "A & B". A single "&" at the very end has nothing after it and stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

}  // namespace

ShortcutsDialog::ShortcutsDialog(QWidget* parent, const QMenuBar* menus) : QDialog(parent) {
    setObjectName(QStringLiteral("shortcutsDialog"));
    // A dialog is a window and doesn't inherit its parent's font by itself; set first, it also
    // counts in the measuring below.
    if (parent) setFont(parent->font());
    setWindowTitle(tr("Keyboard shortcuts"));
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("shortcuts"));
    list->setColumnCount(2);
    list->setHeaderLabels({tr("Command"), tr("Keys")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setAllColumnsShowFocus(true);

    const auto add = [this](const QString& command, const QString& keys) {
        // Made with the list as parent, the item is appended to it and owned by it.
        new QTreeWidgetItem(list, {command, keys});
    };
    // The menu items, by menu, in menu order.
    std::function<void(const QMenu*, const QString&)> walk = [&](const QMenu* menu, const QString& path) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            const QString name = action->property("commandName").toString();
            // A commandName is used as it stands, without Shown, so an "&" in it is kept.
            const QString item = path + QStringLiteral(" > ") + (name.isEmpty() ? Shown(action->text()) : name);
            if (action->menu()) {
                // The path grows with each level, as in "File > Submenu > Item". The submenu gets
                // no line of its own, only its items do.
                walk(action->menu(), item);
                continue;
            }
            QStringList keys;
            for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
            // Two shortcuts share one line, joined by "or"; an item with none is left out.
            if (!keys.isEmpty()) add(item, keys.join(tr(" or ")));
        }
    };
    if (menus) {
        for (const QAction* top : menus->actions()) {
            if (!top->menu()) continue;
            walk(top->menu(), Shown(top->text()));
            // Taken from the raw text, since Shown drops the mark: "&File" gives Alt+F, and a
            // title without a mark gives no line.
            const QString mnemonic = QKeySequence::mnemonic(top->text()).toString(QKeySequence::NativeText);
            if (!mnemonic.isEmpty()) add(tr("Open the %1 menu").arg(Shown(top->text())), mnemonic);
        }
    }
    // Keys of the window and its controls themselves.
    add(tr("Open the first menu"), QKeySequence(Qt::Key_F10).toString(QKeySequence::NativeText));
    // These lines are written by hand, not read from the shortcuts or controls they describe. A
    // key changed there, such as Ctrl+N in TForm1::WireEvents, has to be changed here as well.
    add(tr("New string: go to its first field"),
        QKeySequence(QStringLiteral("Ctrl+N")).toString(QKeySequence::NativeText));
    add(tr("Go to a field, press a button or pick a sort order"), tr("Alt and its underlined letter"));
    add(tr("Grid: rename the selected entry"), tr("Enter or F2"));
    add(tr("Grid: context menu of the selected entry"), tr("Menu or Shift+F10"));
    add(tr("Name editor: keep the new name / bring the old one back"), tr("Enter or Tab / Esc"));
    add(tr("New string: add the entry"), tr("Enter in any of its fields"));
    add(tr("Find field: next shown row / close the find"), tr("Enter / Esc"));
    add(tr("Compare: select the line's entry here"), tr("Enter"));
    add(tr("Compare: copy the selected lines to this table"), tr("Alt+C"));
    add(tr("Grid: sort by name, by MCC-MNC or in file order"), tr("A click on the column's header"));

    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in a button box, so it is reported by rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    // Every line in view where the screen has the room.
    const QFontMetrics metrics = list->fontMetrics();
    // The line spacing is the floor, should the row's size hint come out smaller.
    const int rowHeight = std::max(list->sizeHintForRow(0), metrics.lineSpacing());
    int widths[2] = {0, 0};
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        for (int col : {0, 1})
            widths[col] = std::max(widths[col], metrics.horizontalAdvance(list->topLevelItem(i)->text(col)));
    // Texts of 300 and 120 pixels ask for a width of 500. The height has room for one row more
    // than the list holds, plus the header and a fixed allowance.
    QSize wanted(widths[0] + widths[1] + 80,
                 rowHeight * (list->topLevelItemCount() + 1) + list->header()->sizeHint().height() + 70);
    // Bounded to nine tenths of the free screen area: 1000 pixels of height allow 900, and a
    // longer list scrolls.
    if (const QScreen* where = parent ? parent->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(where->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

QList<QPair<QString, QString>> ShortcutsDialog::Lines() const {
    QList<QPair<QString, QString>> lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        lines.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return lines;
}
