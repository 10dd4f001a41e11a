// The changes to the entry table as undoable steps, for one QUndoStack per
// table. A step is pushed before it is applied: the stack's push runs its
// redo(), which makes the change, as every later redo does. A step finds
// its entries by their sequence numbers, not by their grid rows, so that
// undo and redo still act on the right entries after the rows were sorted;
// undoing puts an entry back at its number and its row, so that saving
// gives the file as it was before the step.
//
// Steps act on the model only. After each redo() and undo(), Focus() says
// which entries the step touched, for the window to select and scroll to.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"
#include "table/Editing.h"

#include <QUndoCommand>

#include <string>
#include <vector>

class QUndoStack;
// The step the stack just did, redid or undid when its index went from
// `before` to `index` one step; null for any other change (a clear, a jump).
const class EntryStep* StepThatRan(const QUndoStack& stack, int before, int index);

// How steps name an entry: its MCC-MNC text and name, e.g. "250-01 MTS",
// the name in the code page `page`.
QString EntryLabel(const TableRecord& record, CodePageId page);

// Where the selection goes after a step ran: onto the entries it touched,
// by number (the topmost current); when they are gone, onto grid row
// `restRow` (the row that took the topmost one's place). With neither the
// selection stays as it is.
struct StepFocus {
    std::vector<int> numbers;
    int restRow = 0;
};

// How far a step's change reaches the marks on suspicious rows: not at all
// (a row moved), to the entries in its focus alone (a name, an entry whose
// code no other entry holds), or anywhere in the table (numbers close up,
// codes change).
enum class MarkReach { None, OwnEntries, Table };

class EntryStep : public QUndoCommand {
public:
    const StepFocus& Focus() const { return focus_; }
    virtual MarkReach Reach() const { return MarkReach::Table; }

protected:
    explicit EntryStep(EntryModel& model) : model_(model) {}
    // Names the step ("Add 250-01 MTS"). The Undo and Redo menu items show
    // the name as it is: an "&" in a name stays an "&", not a mnemonic.
    void SetName(const QString& name) { setText(name + u'\n' + QString(name).replace(u'&', QStringLiteral("&&"))); }
    EntryModel& model_;
    StepFocus focus_;
};

// A new entry with the given record, as the new bottom row numbered N + 1:
// "Add 999-01 ???".
class AddEntryStep : public EntryStep {
public:
    // `record` holds a code no entry holds, as CheckNewEntry sees to.
    AddEntryStep(EntryModel& model, TableRecord record);
    void undo() override;
    void redo() override;
    MarkReach Reach() const override { return MarkReach::OwnEntries; }

private:
    Entry entry_;
    int number_;
    int row_;
};

// Deletes the given grid rows: "Delete 250-01 MTS", or "Delete N entries".
class DeleteEntriesStep : public EntryStep {
public:
    DeleteEntriesStep(EntryModel& model, const std::vector<int>& rows);
    void undo() override;
    void redo() override;

private:
    std::vector<int> numbers_;
    std::vector<RemovedEntry> removed_;
};

// A new name for the entry in grid row `row`: "Rename 250-01".
class RenameEntryStep : public EntryStep {
public:
    RenameEntryStep(EntryModel& model, int row, std::string name);
    void undo() override;
    void redo() override;
    MarkReach Reach() const override { return MarkReach::OwnEntries; }

private:
    void Apply(const std::string& name);
    int number_;
    std::string beforeName_, afterName_;
};

// The entry in grid row `from` moved to row `to`: "Move 250-01 MTS". A move
// is an edit of the file's order: the entries take the numbers of their new
// places, so a sort and "Unsorted" again, and Save, keep it.
class MoveEntryStep : public EntryStep {
public:
    // `from` and `to` are rows of a table shown in file order (by number),
    // where a row's number is its place.
    MoveEntryStep(EntryModel& model, int from, int to);
    void undo() override;
    void redo() override;

private:
    // The entry numbered `from` takes the number `to`, and the entries
    // between close up; shown in file order, the row moves along.
    void Renumber(int from, int to);
    int from_, to_;  // entry numbers
};

// An entry changed as a whole in its own row: its record becomes `record`
// (number and row kept): "Edit 250-01 MTS".
class EditEntryStep : public EntryStep {
public:
    EditEntryStep(EntryModel& model, int row, TableRecord record);
    void undo() override;
    void redo() override;

private:
    void Apply(const TableRecord& record);
    int number_;
    TableRecord before_, after_;
};

// Every entry row replaced by the given records, numbered 1..N in their
// order, as an import gives them: "Import N entries". Undo brings back the
// entries as they were, in their grid order. The step keeps the entries that
// are not shown; undo and redo exchange them with the model's whatever their
// number. After either the first entry is current.
class ReplaceTableStep : public EntryStep {
public:
    ReplaceTableStep(EntryModel& model, std::vector<TableRecord> records);
    void undo() override;
    void redo() override;

private:
    void SwapEntries();
    std::vector<Entry> other_;  // the entries the model does not hold now
};
