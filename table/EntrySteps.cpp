/*
 * Each constructor works out the step's label and records what the change needs, leaving the given
 * model as it is; redo() and undo() then make the change through the model. Steps on single
 * entries look up the current grid row from the stored number on every run, since a sort may have
 * moved it. Replacing the table instead swaps whole row sets. Every run also sets focus_, which
 * the window reads afterwards.
 */
#include "table/EntrySteps.h"

#include <QCoreApplication>
#include <QUndoStack>

#include "format/PlmnFormat.h"
#include "table/TableFile.h"

#include <algorithm>

namespace {

int NumberOf(const GridRow& cells) { return SequenceNumber(cells[colNumber]).value_or(0); }

}  // namespace

const EntryStep* StepThatRan(const QUndoStack& stack, int before, int index) {
    // The step undone sits at the new index, the one done or redone just below it.
    if (index == before + 1) return dynamic_cast<const EntryStep*>(stack.command(before));
    // With the index going from 2 to 3, command 2 was done; going from 3 to 2, command 2 was
    // undone. The cast gives null for a command that is not an EntryStep.
    if (index == before - 1) return dynamic_cast<const EntryStep*>(stack.command(index));
    return nullptr;
}

QString EntryLabel(const GridRow& cells) { return EntryModel::DisplayText(cells[colMccMnc] + " " + cells[colName]); }

// ---------------------------------------------------------------------------

AddEntryStep::AddEntryStep(EntryModel& model, GridRow cells)
    : EntryStep(model), cells_(std::move(cells)), number_(model.RowCount()), row_(model.RowCount()) {
    // RowCount includes the header, so with 3 entries it is 4: both the next free number and the
    // new bottom row. Any number passed in the cells is overwritten.
    cells_[colNumber] = std::to_string(number_);
    SetName(QCoreApplication::translate("EntrySteps", "Add %1").arg(EntryLabel(cells_)));
}

void AddEntryStep::undo() {
    // The row is kept for redo, which puts the entry back where it stood at the undo, even if a
    // sort moved it.
    row_ = model_.RowOfNumber(number_);
    if (row_) model_.RemoveRows(row_, 1);
    focus_ = {{number_}, 0};  // gone: the selection stays where it is
}

void AddEntryStep::redo() {
    // A row_ of 0, left by an undo that found no entry, becomes 1, and a row past the end becomes
    // the bottom.
    const int at = std::clamp(row_, 1, model_.RowCount());
    model_.InsertRows(at, {cells_});
    focus_ = {{number_}, 0};
}

// ---------------------------------------------------------------------------

DeleteEntriesStep::DeleteEntriesStep(EntryModel& model, const std::vector<int>& rows) : EntryStep(model) {
    // Duplicates, the header and rows past the end drop out: {5, 2, 5, 0} becomes {2, 5}.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::erase_if(sorted, [&model](int row) { return row < 1 || row >= model.RowCount(); });
    for (int row : sorted) numbers_.push_back(model.EntryNumber(row).value_or(0));
    if (sorted.size() == 1)
        SetName(QCoreApplication::translate("EntrySteps", "Delete %1").arg(EntryLabel(model.Row(sorted.front()))));
    else SetName(QCoreApplication::translate("EntrySteps", "Delete %n entries", nullptr, int(sorted.size())));
}

void DeleteEntriesStep::redo() {
    // The rows come back in the order of numbers_, which need not be ascending once the grid was
    // sorted differently, so they are sorted again.
    std::vector<int> rows = model_.RowsOfNumbers(numbers_);
    std::sort(rows.begin(), rows.end());
    removed_ = RemoveEntries(model_, rows);
    // Deleting the last of 5 entries leaves RowCount at 5, so the focus rests on row 4; with no
    // entries left it is 0.
    focus_ = {{}, removed_.empty() ? 0 : std::min(removed_.front().row, model_.RowCount() - 1)};
}

void DeleteEntriesStep::undo() {
    RestoreEntries(model_, removed_);
    focus_ = {};
    // The numbers must be read before removed_ is cleared; the next redo fills it anew.
    for (const RemovedEntry& entry : removed_) focus_.numbers.push_back(NumberOf(entry.cells));
    removed_.clear();
}

// ---------------------------------------------------------------------------

RenameEntryStep::RenameEntryStep(EntryModel& model, int row, std::string name)
    : EntryStep(model),
      number_(model.EntryNumber(row).value_or(0)),
      beforeName_(model.Cells(colName, row)),
      afterName_(std::move(name)) {
    SetName(QCoreApplication::translate("EntrySteps", "Rename %1")
                .arg(EntryModel::DisplayText(model.Cells(colMccMnc, row))));
}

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
    SetName(QCoreApplication::translate("EntrySteps", "Move %1").arg(EntryLabel(model.Row(from))));
}

void MoveEntryStep::Renumber(int from, int to) {
    focus_ = {{to}, 0};
    const int rows = model_.RowCount();
    // Shown in file order, every row's number is its place: the row moves with its number.
    bool fileOrder = true;
    // This must be checked before the numbers are rewritten, as the rewrite breaks the match
    // between number and row.
    for (int row = 1; row < rows && fileOrder; ++row) fileOrder = model_.EntryNumber(row) == row;
    const int low = std::min(from, to), high = std::max(from, to), shift = from < to ? -1 : 1;
    // Moving 2 to 5 gives 2→5, 3→2, 4→3 and 5→4; undo calls this with 5 and 2, which shifts the
    // other way and restores each number.
    model_.RewriteNumbers(colNumber, [=](int number) -> std::optional<int> {
        if (number == from) return to;
        if (number >= low && number <= high) return number + shift;
        return std::nullopt;
    });
    if (fileOrder && from >= 1 && from < rows && to >= 1 && to < rows) model_.MoveRow(from, to);
}

void MoveEntryStep::undo() { Renumber(to_, from_); }
void MoveEntryStep::redo() { Renumber(from_, to_); }

// ---------------------------------------------------------------------------

EditEntryStep::EditEntryStep(EntryModel& model, int row, const GridRow& cells)
    : EntryStep(model), number_(model.EntryNumber(row).value_or(0)), before_(model.Row(row)), after_(cells) {
    after_[colNumber] = before_[colNumber];
    SetName(QCoreApplication::translate("EntrySteps", "Edit %1").arg(EntryLabel(before_)));
}

void EditEntryStep::Apply(const GridRow& cells) {
    focus_ = {{number_}, 0};
    const int row = model_.RowOfNumber(number_);
    if (!row) return;
    for (int col : {colName, colMccMnc, colBand, colHexCode}) model_.SetCells(col, row, cells[col]);
}

void EditEntryStep::undo() { Apply(before_); }
void EditEntryStep::redo() { Apply(after_); }

// ---------------------------------------------------------------------------

ReplaceTableStep::ReplaceTableStep(EntryModel& model, std::vector<TableRecord> records) : EntryStep(model) {
    // The imported rows are made in a model of their own and taken out of it
    // as loaded, as an opened table's are.
    EntryModel imported;
    imported.Load(SerializeTable(records));
    imported.SwapRows(other_);
    SetName(records.size() == 1
                ? QCoreApplication::translate("EntrySteps", "Import 1 entry")
                : QCoreApplication::translate("EntrySteps", "Import %n entries", nullptr, int(records.size())));
}

void ReplaceTableStep::SwapRows() {
    // An exchange is its own inverse, so undo and redo share it: other_ holds the imported rows
    // before the first redo and the former rows after it.
    model_.SwapRows(other_);
    focus_ = {{}, model_.RowCount() > 1 ? 1 : 0};
}

void ReplaceTableStep::undo() { SwapRows(); }
void ReplaceTableStep::redo() { SwapRows(); }
