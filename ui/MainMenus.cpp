/*
 * Builds the window's menu items on top of those the form made, and opens the grid's context menu
 * and the shortcut list. CreateMenus has to run first: it stores the window and the form's
 * controls, which the other methods read, and then fills File, Edit and View in turn. Items that
 * need a table start disabled and are switched together by SetTableActionsEnabled, while the undo
 * stack governs Undo and Redo itself. Choices that outlast the session, such as the backup and the
 * language, are written to the settings as soon as they are made.
 */
#include "ui/MainMenus.h"

#include "platform/Controls.h"
#include "platform/Settings.h"
#include "platform/Translations.h"
#include "table/CodePageChoice.h"
#include "table/DiskGuard.h"
#include "ui/EntryGrid.h"
#include "ui/GridSelection.h"
#include "ui/SettingsNotice.h"
#include "ui/ShortcutsDialog.h"

#include <QActionGroup>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>
#include <QUndoStack>

namespace {

// Only marked for translation here: the text stays in English so that it can be looked up later in
// a translator other than the installed one.
const char* const kLanguageNextStartText =
    QT_TRANSLATE_NOOP("TForm1", "The language changes when Quennel starts the next time.");

}  // namespace

void MainMenus::CreateMenus(QMainWindow* window, const FormControls& form, QUndoStack* undoStack,
                            std::function<void(CodePageId)> choosePage) {
    // The helpers below read window_ and form_, so both are set before any of them runs. Edit and
    // then View are each inserted just before "?", which puts View to the right of Edit.
    window_ = window;
    form_ = form;
    CreateFileItems();
    CreateEditMenu(undoStack);
    CreateViewMenu(std::move(choosePage));
    // "?": About stays first; Alt+? opens it.
    form_.help->setTitle(QStringLiteral("&?"));
    form_.about->setText(tr("&About"));
    shortcutsAction = form_.help->addAction(tr("&Keyboard shortcuts"));
    shortcutsAction->setObjectName(QStringLiteral("shortcutsAction"));
}

void MainMenus::CreateFileItems() {
    // After "Open...", "Save" and "Save as...": Close and the recent tables.
    // Mnemonics on every item; the texts shown stay as they are.
    QMenu* file = form_.file;
    form_.open->setText(tr("&Open..."));
    form_.save->setText(tr("&Save"));
    form_.saveAs->setText(tr("Save &as..."));
    closeAction = new QAction(tr("&Close"), window_);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    closeAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    closeAction->setEnabled(false);
    file->addAction(closeAction);
    recentMenu = file->addMenu(tr("Open &Recent"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    file->addSeparator();
    exportCsvAction = file->addAction(tr("&Export CSV..."));
    importCsvAction = file->addAction(tr("&Import CSV..."));
    exportCsvAction->setEnabled(false);
    importCsvAction->setEnabled(false);
    compareAction = file->addAction(tr("Co&mpare with..."));
    compareAction->setObjectName(QStringLiteral("compareAction"));
    compareAction->setEnabled(false);
    file->addSeparator();
    backupAction = file->addAction(tr("Keep a bac&kup (~) on first save"));
    backupAction->setCheckable(true);
    // The stored state is set before the connection is made, so reading the setting doesn't write
    // it straight back.
    backupAction->setChecked(ProgramSettings().value(kBackupOnSaveKey, true).toBool());
    QObject::connect(backupAction, &QAction::toggled, window_, [this](bool on) {
        if (!WriteSetting(QLatin1String(kBackupOnSaveKey), on)) TellIfSettingsNotKept(window_);
    });
    file->addSeparator();
    quitAction = file->addAction(tr("&Quit"));
    quitAction->setObjectName(QStringLiteral("quitAction"));
    quitAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // On macOS this role moves the item into the application menu.
    quitAction->setMenuRole(QAction::QuitRole);
}

void MainMenus::CreateEditMenu(QUndoStack* undoStack) {
    // Mnemonics: Alt+F, Alt+E; the shown texts stay as they are.
    form_.file->setTitle(tr("&File"));
    editMenu = new QMenu(tr("&Edit"), form_.menuBar);
    editMenu->setObjectName(QStringLiteral("editMenu"));
    form_.menuBar->insertMenu(form_.help->menuAction(), editMenu);

    // Actions made by the stack enable and disable themselves as steps come and go, and add the
    // step's text to the prefix given here. That is why SetTableActionsEnabled leaves them out.
    undoAction = undoStack->createUndoAction(window_, tr("&Undo"));
    undoAction->setProperty("commandName", tr("Undo"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = undoStack->createRedoAction(window_, tr("&Redo"));
    redoAction->setProperty("commandName", tr("Redo"));
    redoAction->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    deleteEntryAction = new QAction(tr("&Delete entry"), window_);
    deleteEntryAction->setShortcut(QKeySequence::Delete);
    // Del deletes entries only while the grid has the focus; in a text field it deletes a character.
    deleteEntryAction->setShortcutContext(Qt::WidgetShortcut);
    deleteEntryAction->setEnabled(false);
    // A widget shortcut works only through a widget the action was added to, so the grid needs the
    // action as well as the menu; with the menu entry alone, Del would do nothing in the grid.
    form_.grid->addAction(deleteEntryAction);
    editMenu->addAction(undoAction);
    editMenu->addAction(redoAction);
    editMenu->addSeparator();
    editMenu->addAction(deleteEntryAction);

    // Makes an item that is off until a table is there. It belongs to the window and is in no menu
    // yet, so the addAction calls below decide its place.
    const auto tableAction = [this](const QString& text, const QKeySequence& key) {
        auto* action = new QAction(text, window_);
        action->setShortcut(key);
        action->setEnabled(false);
        return action;
    };
    findAction = tableAction(tr("&Find..."), QKeySequence(QStringLiteral("Ctrl+F")));
    findNextAction = tableAction(tr("Find &next"), QKeySequence(Qt::Key_F3));
    findPreviousAction = tableAction(tr("Find pre&vious"), QKeySequence(QStringLiteral("Shift+F3")));
    editEntryAction = tableAction(tr("&Edit entry..."), QKeySequence(QStringLiteral("Ctrl+E")));
    nextProblemAction = tableAction(tr("Next &problem"), QKeySequence(Qt::Key_F8));
    editMenu->addSeparator();
    editMenu->addAction(findAction);
    editMenu->addAction(findNextAction);
    editMenu->addAction(findPreviousAction);
    editMenu->addSeparator();
    editMenu->addAction(editEntryAction);
    editMenu->addAction(nextProblemAction);
    CreateClipboardItems();
    // Replacing in names, and going to an entry by its number or code.
    replaceAction = tableAction(tr("Rep&lace..."), QKeySequence(QStringLiteral("Ctrl+H")));
    replaceAction->setObjectName(QStringLiteral("replaceAction"));
    goToAction = tableAction(tr("&Go to entry..."), QKeySequence(QStringLiteral("Ctrl+G")));
    goToAction->setObjectName(QStringLiteral("goToAction"));
    editMenu->addSeparator();
    editMenu->addAction(replaceAction);
    editMenu->addAction(goToAction);
}

// Needs editMenu, so CreateEditMenu calls it partway through; the items land after "Next problem"
// and before "Replace...".
void MainMenus::CreateClipboardItems() {
    // After the other items, so that theirs keep their places.
    const auto item = [this](const QString& text, const char* key, const char* name) {
        auto* action = editMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(QLatin1String(key)));
        action->setEnabled(false);
        return action;
    };
    editMenu->addSeparator();
    cutAction = item(tr("Cu&t"), "Ctrl+X", "cutAction");
    copyAction = item(tr("&Copy"), "Ctrl+C", "copyAction");
    pasteAction = item(tr("P&aste"), "Ctrl+V", "pasteAction");
    selectAllAction = item(tr("&Select all"), "Ctrl+A", "selectAllAction");
}

void MainMenus::CreateViewMenu(std::function<void(CodePageId)> choosePage) {
    // View > Code page: how name bytes show; the choice is remembered.
    viewMenu = new QMenu(tr("&View"), form_.menuBar);
    form_.menuBar->insertMenu(form_.help->menuAction(), viewMenu);
    codePageMenu = viewMenu->addMenu(tr("&Code page"));
    auto* pages = new QActionGroup(window_);
    // Read once, so that one page at most is checked at the start; the exclusive group keeps it so
    // afterwards.
    const CodePageId start = ChosenCodePage();
    for (CodePageId page : kCodePages) {
        QAction* item =
            codePageMenu->addAction(QString::fromUtf8(CodePageName(page).data(), CodePageName(page).size()));
        item->setCheckable(true);
        item->setChecked(page == start);
        pages->addAction(item);
        // Both are captured by copy, as the parameter and the loop variable are gone by the time
        // of a click. The signal is triggered, not toggled, so neither setChecked above nor the
        // item that loses its check calls choosePage.
        QObject::connect(item, &QAction::triggered, window_, [choosePage, page] { choosePage(page); });
    }
    CreateLanguageMenu();
    viewMenu->addSeparator();
    changesAction = viewMenu->addAction(tr("C&hanges"));
    changesAction->setObjectName(QStringLiteral("changesAction"));
    changesAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    changesAction->setToolTip(tr("What changed since the table was opened"));
    changesAction->setEnabled(false);
}

void MainMenus::CreateLanguageMenu() {
    // View > Language: the system's, English or Russian, remembered; the
    // window's texts are made once, so the choice shows from the next start.
    languageMenu = viewMenu->addMenu(tr("&Language"));
    languageMenu->setObjectName(QStringLiteral("languageMenu"));
    auto* languages = new QActionGroup(window_);
    const QString chosen = ChosenLanguage();
    // Each pair is the code that is stored and the text that is shown. The code also makes the
    // object name: "ru" gives language_ru, and the empty one gives language_system.
    const std::pair<QString, QString> items[] = {{QString(), tr("System")},
                                                 {QStringLiteral("en"), QStringLiteral("English")},
                                                 {QStringLiteral("ru"), QStringLiteral("Русский")}};
    for (const auto& [language, text] : items) {
        QAction* item = languageMenu->addAction(text);
        item->setObjectName(QStringLiteral("language_") + (language.isEmpty() ? QStringLiteral("system") : language));
        item->setCheckable(true);
        item->setChecked(language == chosen);
        languages->addAction(item);
        QObject::connect(item, &QAction::triggered, window_, [this, language] {
            // A click on the item already checked triggers it too; nothing is written or announced
            // then.
            if (language == ChosenLanguage()) return;
            if (!SetChosenLanguage(language)) {
                TellIfSettingsNotKept(window_);
                form_.statusBar->ShowMessage(tr("The language can't be kept: %1.").arg(SettingsNotKeptReason()), 10000);
                return;
            }
            // Said in the language chosen, when the program has it.
            QTranslator next;
            const QString shown = ResolveLanguage(language, QLocale::system().uiLanguages());
            // English needs no file, as the source texts are English. A failed load is let pass,
            // because the translator then finds nothing and the empty result below falls back to
            // the source text.
            if (shown != QLatin1String("en")) (void)next.load(QStringLiteral(":/i18n/quennel_%1.qm").arg(shown));
            QString text = next.translate("TForm1", kLanguageNextStartText);
            if (text.isEmpty()) text = QString::fromUtf8(kLanguageNextStartText);
            form_.statusBar->ShowMessage(text, 10000);
        });
    }
}

// Open, Save, Save as, the backup choice and Quit are not touched here. CreateMenus must have run,
// since the actions are null before it.
void MainMenus::SetTableActionsEnabled(bool enabled) {
    for (QAction* action : {deleteEntryAction, closeAction, findAction, findNextAction, findPreviousAction,
                            editEntryAction, nextProblemAction, exportCsvAction, importCsvAction, compareAction})
        action->setEnabled(enabled);
    for (QAction* action : {cutAction, copyAction, pasteAction, selectAllAction}) action->setEnabled(enabled);
    for (QAction* action : {replaceAction, goToAction}) action->setEnabled(enabled);
    changesAction->setEnabled(enabled);
}

// value() gives null for a position out of range. The first positions hold because CreateFileItems
// adds its items at the end of the menu.
QAction* MainMenus::FileItem(int position) const { return form_.file->actions().value(position); }

// Walks the menus depth first, in the order they are shown. A submenu contributes its items and
// not itself, so "Open Recent" is left out while the entries in it are listed.
QList<QAction*> MainMenus::MenuActions() const {
    QList<QAction*> found;
    // A std::function rather than a plain lambda, because the walk calls itself by name.
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            if (action->menu()) walk(action->menu());
            else found << action;
        }
    };
    for (QAction* top : form_.menuBar->actions())
        if (top->menu()) walk(top->menu());
    return found;
}

void MainMenus::ShowGridMenuForCurrentRow() {
    EntryGrid& grid = *form_.grid;
    const int row = grid.Row();
    if (grid.isHidden() || row < 1) return;
    const QModelIndex index = grid.ViewIndex(colName, row);
    if (!index.isValid()) return;
    // Scrolling comes first: visualRect depends on the scroll position, and the menu would
    // otherwise open where the row used to be.
    grid.scrollTo(index);
    ShowGridMenu(grid.visualRect(index).center());
}

void MainMenus::ShowGridMenu(const QPoint& at) {
    EntryGrid& grid = *form_.grid;
    // The row is taken from the point and not from the current row, so a click on empty space
    // opens no menu.
    const int row = grid.GridRowOf(grid.indexAt(at));
    if (row < 1) return;
    const std::vector<int> selected = grid.SelectedRows();
    // A click inside the selection keeps it, and one outside replaces it. With rows 2 to 5
    // selected, row 4 leaves all four selected, while row 7 becomes the only one.
    if (std::find(selected.begin(), selected.end(), row) == selected.end()) SelectEntryRows(grid, {row});
    QMenu menu(window_);
    menu.addAction(editEntryAction);
    // The menu only borrows the two actions, which outlive it, so they look and act just as they
    // do under Edit.
    menu.addAction(deleteEntryAction);
    menu.exec(grid.viewport()->mapToGlobal(at));
}

void MainMenus::ShowShortcuts() {
    // The dialog is a child of the window and deletes itself on closing, so one that is found here
    // is still open, and a second is not made beside it.
    if (auto* open = window_->findChild<ShortcutsDialog*>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new ShortcutsDialog(window_, form_.menuBar);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
