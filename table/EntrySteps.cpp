/*
 * Carries out changes to the table as undoable steps. Constructors only record what is needed and
 * set the step's text; the change happens in redo, which QUndoStack also calls when a step is
 * pushed. Steps on entries remember sequence numbers rather than rows and look the rows up on each
 * run, because the grid may have been sorted in between. Each run also sets focus_ to the entries
 * or the row it concerns.
 */
#include "table/EntrySteps.h"

#include <QCoreApplication>
#include <QUndoStack>

#include "format/PlmnFormat.h"

#include <algorithm>

// Going from index 3 to 4 ran command 3, and so did going back from 4 to 3. A jump of more than
// one, no move at all, or a command that is no EntryStep gives nullptr.
const EntryStep* StepThatRan(const QUndoStack& stack, int before, int index) {
    // The step undone sits at the new index, the one done or redone just below it.
    if (index == before + 1) return dynamic_cast<const EntryStep*>(stack.command(before));
    if (index == before - 1) return dynamic_cast<const EntryStep*>(stack.command(index));
    return nullptr;
}

QString EntryLabel(const TableRecord& record, CodePageId page) {
    return EntryModel::DisplayText(PlmnToText(record.plmn[0], record.plmn[1], record.plmn[2]) + " " + record.name,
                                   page);
}

// ---------------------------------------------------------------------------

AddEntryStep::AddEntryStep(EntryModel& model, TableRecord record)
    : EntryStep(model), entry_{model.RowCount(), std::move(record)}, number_(model.RowCount()), row_(model.RowCount()) {
    // RowCount includes the header, so with 10 entries it is 11: both the new entry's number and
    // the row just after the last. The label reads entry_.record because the parameter has been
    // moved from.
    SetName(QCoreApplication::translate("EntrySteps", "Add %1").arg(EntryLabel(entry_.record, model.CodePage())));
}

void AddEntryStep::undo() {
    // The row is looked up now, and kept, so that a redo puts the entry back where it stood even
    // if the grid was sorted meanwhile.
    row_ = model_.RowOfNumber(number_);
    if (row_) model_.RemoveRows(row_, 1);
    focus_ = {{number_}, 0};  // gone: the selection stays where it is
}

void AddEntryStep::redo() {
    // The kept row may be 0 when the entry wasn't found, or lie past the end of a table now
    // shorter. Clamping to 1..RowCount keeps InsertRows from ignoring the call.
    const int at = std::clamp(row_, 1, model_.RowCount());
    model_.InsertRows(at, {entry_});
    focus_ = {{number_}, 0};
}

// ---------------------------------------------------------------------------

DeleteEntriesStep::DeleteEntriesStep(EntryModel& model, const std::vector<int>& rows) : EntryStep(model) {
    // The rows may come in any order, repeated or out of range. After this each entry is listed
    // once, so the count in the step's text is right.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::erase_if(sorted, [&model](int row) { return row < 1 || row >= model.RowCount(); });
    for (int row : sorted) numbers_.push_back(model.At(row).number);
    if (sorted.size() == 1)
        SetName(QCoreApplication::translate("EntrySteps", "Delete %1")
                    .arg(EntryLabel(model.At(sorted.front()).record, model.CodePage())));
    else SetName(QCoreApplication::translate("EntrySteps", "Delete %n entries", nullptr, int(sorted.size())));
}

void DeleteEntriesStep::redo() {
    std::vector<int> rows = model_.RowsOfNumbers(numbers_);
    // The rows come back in the order of numbers_, which need not be ascending once the grid has
    // been sorted another way, so they are sorted again before the removal.
    std::sort(rows.begin(), rows.end());
    removed_ = RemoveEntries(model_, rows);
    // Focus goes to the first removed entry's row, or to the last row left if that is gone.
    // Deleting row 10 of 10 leaves RowCount at 10, so row 9 is chosen; an emptied table gives 0.
    focus_ = {{}, removed_.empty() ? 0 : std::min(removed_.front().row, model_.RowCount() - 1)};
}

void DeleteEntriesStep::undo() {
    RestoreEntries(model_, removed_);
    focus_ = {};
    for (const RemovedEntry& removed : removed_) focus_.numbers.push_back(removed.entry.number);
    // Cleared only after the numbers are read for the focus; the next redo fills it afresh.
    removed_.clear();
}

// ---------------------------------------------------------------------------

RenameEntryStep::RenameEntryStep(EntryModel& model, int row, std::string name)
    : EntryStep(model),
      number_(model.At(row).number),
      beforeName_(model.At(row).record.name),
      afterName_(std::move(name)) {
    SetName(QCoreApplication::translate("EntrySteps", "Rename %1").arg(model.Shown(model.At(row).Code())));
}

// Writes only the name, leaving the code and band alone. If no row holds the number the table
// stays unchanged.
void RenameEntryStep::Apply(const std::string& name) {
    const int row = model_.RowOfNumber(number_);
    if (row) model_.SetName(row, name);
    focus_ = {{number_}, 0};
}

void RenameEntryStep::undo() { Apply(beforeName_); }
void RenameEntryStep::redo() { Apply(afterName_); }

// ---------------------------------------------------------------------------

MoveEntryStep::MoveEntryStep(EntryModel& model, int from, int to)
    : EntryStep(model), from_(model.EntryNumber(from).value_or(from)), to_(model.EntryNumber(to).value_or(to)) {
    // `from` and `to` arrive as grid rows, but from_ and to_ hold the numbers found in those rows.
    // `from` must be an entry row, since the label reads it unchecked.
    SetName(
        QCoreApplication::translate("EntrySteps", "Move %1").arg(EntryLabel(model.At(from).record, model.CodePage())));
}

// Gives one entry a new number and shifts those between by one to close the gap. Moving 5 to 2
// turns 5 into 2 and 2, 3, 4 into 3, 4, 5; moving 2 to 5 turns 3, 4, 5 into 2, 3, 4. Swapping the
// arguments reverses it exactly, which is how undo works.
void MoveEntryStep::Renumber(int from, int to) {
    focus_ = {{to}, 0};
    const int rows = model_.RowCount();
    // Shown in file order, every row's number is its place: the row moves with its number.
    bool fileOrder = true;
    // Must be tested before the numbers are rewritten, since afterwards they no longer match the
    // rows.
    for (int row = 1; row < rows && fileOrder; ++row) fileOrder = model_.EntryNumber(row) == row;
    const int low = std::min(from, to), high = std::max(from, to), shift = from < to ? -1 : 1;
    model_.RewriteNumbers([=](int number) -> std::optional<int> {
        // This case comes first because `from` itself lies within low..high and would otherwise be
        // shifted.
        if (number == from) return to;
        if (number >= low && number <= high) return number + shift;
        return std::nullopt;
    });
    // In file order number and row are the same, so the numbers serve as rows here. In a grid
    // sorted another way the rows stay where they are and only their numbers change.
    if (fileOrder && from >= 1 && from < rows && to >= 1 && to < rows) model_.MoveRow(from, to);
}

void MoveEntryStep::undo() { Renumber(to_, from_); }
void MoveEntryStep::redo() { Renumber(from_, to_); }

// ---------------------------------------------------------------------------

EditEntryStep::EditEntryStep(EntryModel& model, int row, TableRecord record)
    : EntryStep(model), number_(model.At(row).number), before_(model.At(row).record), after_(std::move(record)) {
    // The label shows the entry as it was before the edit, and it keeps that text when the step is
    // undone or redone.
    SetName(QCoreApplication::translate("EntrySteps", "Edit %1").arg(EntryLabel(before_, model.CodePage())));
}

void EditEntryStep::Apply(const TableRecord& record) {
    focus_ = {{number_}, 0};
    // The whole record is put in place: PLMN, band and name. The entry keeps its number, so the
    // next run finds it again.
    if (const int row = model_.RowOfNumber(number_)) model_.SetRecord(row, record);
}

void EditEntryStep::undo() { Apply(before_); }
void EditEntryStep::redo() { Apply(after_); }

// ---------------------------------------------------------------------------

ReplaceTableStep::ReplaceTableStep(EntryModel& model, std::vector<TableRecord> records) : EntryStep(model) {
    other_.reserve(records.size());
    int number = 0;
    // Numbers the new records 1 to N in the order given. The records are moved out one by one, but
    // the vector keeps its size, which the text below still uses.
    for (TableRecord& record : records) other_.push_back({++number, std::move(record)});
    SetName(other_.size() == 1
                ? QCoreApplication::translate("EntrySteps", "Import 1 entry")
                : QCoreApplication::translate("EntrySteps", "Import %n entries", nullptr, int(records.size())));
}

// The same exchange serves undo and redo: other_ holds whichever table the model doesn't, so
// neither is copied. Entries keep their order and numbers while they wait there. Focus goes to the
// first entry, or to 0 when the table now shown is empty.
void ReplaceTableStep::SwapEntries() {
    model_.SwapEntries(other_);
    focus_ = {{}, model_.RowCount() > 1 ? 1 : 0};
}

void ReplaceTableStep::undo() { SwapEntries(); }
void ReplaceTableStep::redo() { SwapEntries(); }
