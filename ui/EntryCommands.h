// The commands that change entries, each one step on the undo stack: an
// entry added from the "New string" group, the selected rows deleted, an
// entry changed in its dialog. Each says what it did in a short feedback text.
#pragma once

#include "table/Editing.h"

#include <QCoreApplication>

#include <QStringList>

#include <functional>
#include <vector>

class EntryGrid;
class EntryStep;
class FindControl;
class NewStringGroup;
class QUndoStack;
class QWidget;

// "1 entry", "997 entries".
QString EntriesText(int count);

class EntryCommands {
    // The texts are the main window's: its translations carry them.
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    // Works on `grid` and the "New string" fields `group` of `window`
    // (message boxes go over it); an entry added while a find is open shows
    // through `find`.
    EntryCommands(QWidget* window, EntryGrid* grid, NewStringGroup* group, QUndoStack* undoStack, FindControl* find,
                  std::function<void(const QString&)> feedback);

    // Pushes a step, which makes its change; then the grid selects what it
    // touched, unless `follow` is false (the grid shows the change already,
    // or the caller places the view itself).
    void Push(EntryStep* step, bool follow = true);
    // False while a step pushed with `follow` false is done.
    bool Following() const { return following_; }

    // "Add": the entry the "New string" fields describe, or a message box
    // that says what is wrong with the field in question focused.
    void Add();
    // "Delete": the selected entries.
    void DeleteSelected();
    // Edit > Edit entry...: the current row's entry in a dialog; with
    // several rows selected, what they share (EditSelected).
    void Edit();
    // Checks `in` for grid row `row` as Add checks a new entry (the message
    // box says what is wrong) and changes the row in place as one step.
    bool ApplyEdit(int row, const NewEntry& in);
    // Edit entry on the selected entries (grid rows `rows`): a band for all
    // and a text replaced within each name, as one step. When a name would
    // not be storable no entry changes: the message box lists those names,
    // and the dialog stays open for a better replacement.
    void EditSelected(const std::vector<int>& rows);
    // The database's operator names of an MCC-MNC text, which the dialog's
    // name field offers; none when unset.
    std::function<QStringList(const QString& code)> OperatorNames;

private:
    QWidget* window_;
    EntryGrid* grid_;
    NewStringGroup* group_;
    QUndoStack* undoStack_;
    FindControl* find_;
    std::function<void(const QString&)> feedback_;
    bool following_ = true;
};
