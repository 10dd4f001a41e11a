// The window's menu items beyond those of the form description: the rest of
// "File", the "Edit" and "View" menus, "?"'s shortcut list, and the grid's
// context menu. The window derives from it, so the items are its own members.
#pragma once

#include "format/CodePage.h"

#include <QCoreApplication>
#include <QList>

#include <functional>

class EntryGrid;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPoint;
class QUndoStack;
class TStatusBar;

class MainMenus {
    // The texts are the main window's: its translations carry them.
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    // The controls of the window's form that the items join or speak through.
    struct FormControls {
        QMenuBar* menuBar = nullptr;  // MainMenu1
        QMenu* file = nullptr;        // File1, with Open1, Save1 and Saveas1
        QAction* open = nullptr;
        QAction* save = nullptr;
        QAction* saveAs = nullptr;
        QMenu* help = nullptr;  // About1 ("?"), with About2
        QAction* about = nullptr;
        EntryGrid* grid = nullptr;        // StringGrid1: Delete's shortcut and the context menu
        TStatusBar* statusBar = nullptr;  // StatusBar1: what a language choice says
    };

    QMenu* editMenu = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* deleteEntryAction = nullptr;
    QAction* closeAction = nullptr;
    QMenu* recentMenu = nullptr;
    QAction* exportCsvAction = nullptr;
    QAction* importCsvAction = nullptr;
    QAction* compareAction = nullptr;
    // File > Keep a backup: the first save over an opened table keeps its
    // earlier bytes as NAME~ (on unless turned off; remembered).
    QAction* backupAction = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* codePageMenu = nullptr;
    QMenu* languageMenu = nullptr;  // View > Language
    QAction* findAction = nullptr;
    QAction* findNextAction = nullptr;
    QAction* findPreviousAction = nullptr;
    QAction* editEntryAction = nullptr;
    QAction* nextProblemAction = nullptr;
    QAction* quitAction = nullptr;
    QAction* shortcutsAction = nullptr;
    // Edit > Cut, Copy, Paste (rows) and Select all (the rows shown).
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* replaceAction = nullptr;  // Edit > Replace... (Ctrl+H)
    QAction* goToAction = nullptr;     // Edit > Go to entry... (Ctrl+G)
    // View > Changes: the table against itself as it was opened.
    QAction* changesAction = nullptr;

    // The "File" menu items by position: 0 "Open...", 1 "Save", 2 "Save as...".
    QAction* FileItem(int position) const;
    // The menus' items with their shortcuts, as "? > Keyboard shortcuts" lists them.
    QList<QAction*> MenuActions() const;
    // The context menu of the grid's current row, at that row (Menu key, Shift+F10).
    void ShowGridMenuForCurrentRow();

protected:
    // Adds the items to the menus of `form`, the controls of `window`; Undo and
    // Redo are those of `undoStack`, and a code page chosen under View goes
    // to `choosePage`. The items that need a table start off.
    void CreateMenus(QMainWindow* window, const FormControls& form, QUndoStack* undoStack,
                     std::function<void(CodePageId)> choosePage);
    void SetTableActionsEnabled(bool enabled);
    // The grid's context menu at `at` (viewport coordinates), for the row there.
    void ShowGridMenu(const QPoint& at);
    // "? > Keyboard shortcuts": the list, or the one open already to the front.
    void ShowShortcuts();

private:
    void CreateFileItems();
    void CreateEditMenu(QUndoStack* undoStack);
    void CreateViewMenu(std::function<void(CodePageId)> choosePage);
    void CreateLanguageMenu();
    void CreateClipboardItems();

    QMainWindow* window_ = nullptr;
    FormControls form_;
};
