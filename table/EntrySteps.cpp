#include "table/EntrySteps.h"

#include <QCoreApplication>

#include "format/PlmnFormat.h"
#include "table/EntryTable.h"

#include <QItemSelection>
#include <QItemSelectionModel>

#include <algorithm>
#include <unordered_map>

namespace {

int NumberOf(const GridRow& cells) { return SequenceNumber(cells[colNumber]).value_or(0); }

}  // namespace

int RowOfNumber(const TStringGridModel& grid, int number) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (EntryNumber(grid, row) == number) return row;
    return 0;
}

std::vector<int> RowsOfNumbers(const TStringGridModel& grid, const std::vector<int>& numbers) {
    std::unordered_map<int, int> rowOf;  // number -> its first row
    rowOf.reserve(numbers.size());
    for (int number : numbers) rowOf.emplace(number, 0);
    std::size_t found = 0;
    for (int row = 1; row < grid.RowCount() && found < rowOf.size(); ++row) {
        const auto number = EntryNumber(grid, row);
        if (!number) continue;
        const auto at = rowOf.find(*number);
        if (at == rowOf.end() || at->second != 0) continue;
        at->second = row;
        ++found;
    }
    std::vector<int> rows;
    rows.reserve(numbers.size());
    for (int number : numbers)
        if (const int row = rowOf[number]) rows.push_back(row);
    return rows;
}

QString EntryLabel(const GridRow& cells) {
    return TStringGridModel::DisplayText(cells[colMccMnc] + " " + cells[colName]);
}

void SelectEntryRows(TStringGrid& grid, const std::vector<int>& rows) {
    if (rows.empty() || rows.front() < 1 || rows.front() >= grid.RowCount()) return;
    grid.SetCurrent(colName, rows.front());
    QItemSelection selection;
    const int last = grid.ColCount() - 1;
    for (int row : rows)
        if (row >= 1 && row < grid.RowCount())
            if (const QModelIndex first = grid.ViewIndex(1, row); first.isValid())
                selection.select(first, grid.ViewIndex(last, row));
    grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (const QModelIndex at = grid.ViewIndex(colName, rows.front()); at.isValid()) grid.scrollTo(at);
}

// ---------------------------------------------------------------------------

AddEntryStep::AddEntryStep(TStringGrid& grid, int row)
    : grid_(grid), cells_(grid.Model().Row(row)), number_(NumberOf(cells_)), row_(row) {
    setText(QCoreApplication::translate("EntrySteps", "Add %1").arg(EntryLabel(cells_)));
}

void AddEntryStep::undo() {
    row_ = RowOfNumber(grid_.Model(), number_);
    if (row_) grid_.Model().RemoveRows(row_, 1);
}

void AddEntryStep::redo() {
    if (std::exchange(shown_, false)) return;
    const int at = std::clamp(row_, 1, grid_.RowCount());
    grid_.Model().InsertRows(at, {cells_});
    SelectEntryRows(grid_, {at});
}

// ---------------------------------------------------------------------------

DeleteEntriesStep::DeleteEntriesStep(TStringGrid& grid, const std::vector<int>& rows) : grid_(grid), firstRows_(rows) {
    std::sort(firstRows_.begin(), firstRows_.end());
    firstRows_.erase(std::unique(firstRows_.begin(), firstRows_.end()), firstRows_.end());
    for (int row : firstRows_) numbers_.push_back(NumberOf(grid.Model().Row(row)));
    if (firstRows_.size() == 1) setText(QCoreApplication::translate("EntrySteps", "Delete %1").arg(EntryLabel(grid.Model().Row(firstRows_.front()))));
    else setText(QCoreApplication::translate("EntrySteps", "Delete %n entries", nullptr, int(firstRows_.size())));
}

void DeleteEntriesStep::redo() {
    std::vector<int> rows;
    if (!firstRows_.empty()) {
        rows = std::move(firstRows_);
        firstRows_.clear();
    } else {
        rows = RowsOfNumbers(grid_.Model(), numbers_);
    }
    removed_ = DeleteEntries(grid_, rows);
}

void DeleteEntriesStep::undo() {
    RestoreEntries(grid_.Model(), removed_);
    std::vector<int> rows;
    for (const RemovedEntry& entry : removed_) rows.push_back(entry.row);
    removed_.clear();
    SelectEntryRows(grid_, rows);
}

// ---------------------------------------------------------------------------

RenameEntryStep::RenameEntryStep(TStringGrid& grid, int row, const std::string& before)
    : grid_(grid),
      number_(NumberOf(grid.Model().Row(row))),
      beforeName_(before),
      afterName_(grid.Cells(colName, row)),
      afterHex_(grid.Cells(colHexCode, row)) {
    // Before the edit the length group counted the old name, as every edit keeps it.
    beforeHex_ = afterHex_.substr(0, 20) + ByteToHex(static_cast<std::uint8_t>(before.size() % 256));
    setText(QCoreApplication::translate("EntrySteps", "Rename %1").arg(TStringGridModel::DisplayText(grid.Cells(colMccMnc, row))));
}

void RenameEntryStep::Apply(const std::string& name, const std::string& hexCode) {
    const int row = RowOfNumber(grid_.Model(), number_);
    if (!row) return;
    grid_.SetCells(colName, row, name);
    grid_.SetCells(colHexCode, row, hexCode);
    SelectEntryRows(grid_, {row});
}

void RenameEntryStep::undo() { Apply(beforeName_, beforeHex_); }

void RenameEntryStep::redo() {
    if (std::exchange(shown_, false)) return;
    Apply(afterName_, afterHex_);
}

// ---------------------------------------------------------------------------

MoveEntryStep::MoveEntryStep(TStringGrid& grid, int from, int to)
    : grid_(grid), number_(NumberOf(grid.Model().Row(to))), from_(from), to_(to) {
    setText(QCoreApplication::translate("EntrySteps", "Move %1").arg(EntryLabel(grid.Model().Row(to))));
}

void MoveEntryStep::MoveTo(int row) {
    const int now = RowOfNumber(grid_.Model(), number_);
    if (!now) return;
    row = std::clamp(row, 1, grid_.RowCount() - 1);
    grid_.MoveRow(now, row);
    SelectEntryRows(grid_, {row});
}

void MoveEntryStep::undo() { MoveTo(from_); }

void MoveEntryStep::redo() {
    if (std::exchange(shown_, false)) return;
    MoveTo(to_);
}

// ---------------------------------------------------------------------------

EditEntryStep::EditEntryStep(TStringGrid& grid, int row, const GridRow& cells)
    : grid_(grid), number_(NumberOf(grid.Model().Row(row))), before_(grid.Model().Row(row)), after_(cells) {
    after_[colNumber] = before_[colNumber];
    setText(QCoreApplication::translate("EntrySteps", "Edit %1").arg(EntryLabel(before_)));
}

void EditEntryStep::Apply(const GridRow& cells) {
    const int row = RowOfNumber(grid_.Model(), number_);
    if (!row) return;
    for (int col : {colName, colMccMnc, colBand, colHexCode}) grid_.SetCells(col, row, cells[col]);
    SelectEntryRows(grid_, {row});
}

void EditEntryStep::undo() { Apply(before_); }
void EditEntryStep::redo() { Apply(after_); }

// ---------------------------------------------------------------------------

ReplaceTableStep::ReplaceTableStep(TStringGrid& grid, std::vector<TableRecord> records) : grid_(grid) {
    // The imported rows are made in a grid of their own and taken out of it
    // packed, as a loaded table's are.
    TStringGridModel imported(grid.ColCount());
    ShowTableBytes(imported, SerializeTable(records));
    imported.SwapRows(other_);
    setText(records.size() == 1 ? QCoreApplication::translate("EntrySteps", "Import 1 entry")
                                : QCoreApplication::translate("EntrySteps", "Import %n entries", nullptr, int(records.size())));
}

void ReplaceTableStep::SwapRows() {
    grid_.Model().SwapRows(other_);
    if (grid_.RowCount() > 1) grid_.SetCurrent(colName, 1);
    else grid_.SetSelection({});
}

void ReplaceTableStep::undo() { SwapRows(); }

void ReplaceTableStep::redo() { SwapRows(); }
