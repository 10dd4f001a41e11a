/*
 * Moves the current cell, the selection and the scroll position of the grid, counting entry rows
 * from 1. After each change of the undo stack's index, FollowSteps looks up the step that ran and
 * ShowStepFocus selects the entries it names or rests on a row.
 */
#include "ui/GridSelection.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <utility>

void SelectNameCell(TStringGrid& grid) {
    grid.SetOptions(kEntryEditOptions);
    if (grid.Row() >= 1) grid.SetCurrent(colName, grid.Row());
}

void SelectWholeRows(TStringGrid& grid) { grid.SetOptions(kEntryGridOptions); }

// Only the first row is checked against the grid's range; it becomes the current one.
void SelectEntryRows(TStringGrid& grid, const std::vector<int>& rows) {
    if (rows.empty() || rows.front() < 1 || rows.front() >= grid.RowCount()) return;
    grid.SetCurrent(colName, rows.front());
    const QItemSelection selection = grid.RowsSelection(rows);
    // Comes after SetCurrent, so that the full set of rows is what stays selected.
    grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (const QModelIndex at = grid.ViewIndex(colName, rows.front()); at.isValid()) grid.scrollTo(at);
}

void ScrollToNewRow(TStringGrid& grid, int row) {
    const int rowHeight = std::max(grid.DefaultRowHeight(), 1);
    // With 200 pixels of height and rows of 20, row 30 gives top row 24; row 3 would give -3 and
    // is held at 1.
    grid.SetTopRow(std::max(row - grid.height() / rowHeight + 4, 1));
}

void RestSelection(TStringGrid& grid, int r) {
    if (r < 1) return;
    const int col = std::max(grid.Col(), static_cast<int>(colName));
    int target = std::min(r, grid.RowCount() - 1);
    if (grid.Filtered() && target >= 1 && !grid.ViewIndex(col, target).isValid()) {
        const std::vector<int> shown = grid.ShownRows();
        // Takes the next shown row, else the last: with 2, 5 and 9 shown, 6 goes to 9 and so does
        // 10; with none shown, 0 clears the selection.
        const auto next = std::lower_bound(shown.begin(), shown.end(), target);
        target = next != shown.end() ? *next : shown.empty() ? 0 : shown.back();
    }
    if (target >= 1) grid.SetCurrent(col, target);
    else grid.SetSelection({});

    if (r < grid.RowCount() - grid.VisibleRowCount()) grid.SetTopRow(r - 1);
    if (r < grid.VisibleRowCount()) grid.SetTopRow(1);
}

void ShowStepFocus(EntryGrid& grid, const StepFocus& focus) {
    if (!focus.numbers.empty()) {
        std::vector<int> rows = grid.Model().RowsOfNumbers(focus.numbers);
        std::sort(rows.begin(), rows.end());
        SelectEntryRows(grid, rows);
    } else if (focus.restRow) {
        RestSelection(grid, focus.restRow);
    }
}

void FollowSteps(QUndoStack& stack, EntryGrid& grid, std::function<bool()> hold) {
    auto last = std::make_shared<int>(stack.index());
    QObject::connect(&stack, &QUndoStack::indexChanged, &grid, [&stack, &grid, hold, last](int index) {
        // Recorded even when `hold` then skips the step, or the next change would be measured from
        // an outdated index.
        const int before = std::exchange(*last, index);
        if (hold && hold()) return;
        if (const EntryStep* step = StepThatRan(stack, before, index)) ShowStepFocus(grid, step->Focus());
    });
}
