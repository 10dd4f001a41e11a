// Edit > Cut, Copy, Paste and Select all on the grid's rows: the selected
// entries to the clipboard (tab-separated text for a spreadsheet, and CSV),
// entries from it as new bottom rows, and every row the find shows selected.
// Each change is one step. While a text field has the focus (a "New string"
// field, the name being edited in place), the items and their keys are the
// field's own, on its text; only Select all in the find field selects the
// rows found, and hands the focus to the grid for Delete.
#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

class EntryCommands;
class EntryGrid;
class FindControl;
class MainMenus;
class QLineEdit;
class QWidget;

class RowClipboard : public QObject {
    Q_OBJECT

public:
    // Takes the items of `menus` (the menus of `window`); steps go through
    // `commands`, pasted rows show through `find` while `findField`'s find is open.
    RowClipboard(QWidget* window, MainMenus* menus, EntryGrid* grid, EntryCommands* commands, FindControl* find,
                 QLineEdit* findField, std::function<void(const QString&)> feedback);

    void Copy();
    void Cut();
    void Paste();
    void SelectAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text field of the window that has the focus, or null.
    QLineEdit* FocusedField() const;
    // The selected entry rows to the clipboard; their count.
    int CopyRows();

    QWidget* window_;
    EntryGrid* grid_;
    EntryCommands* commands_;
    FindControl* find_;
    QLineEdit* findField_;
    std::function<void(const QString&)> feedback_;
};
