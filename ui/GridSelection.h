// Selecting and scrolling in the entry grid: whole rows or the name cell,
// the rows a step touched, where the selection rests after a delete, and
// where a new row scrolls to.
#pragma once

#include "platform/StringGrid.h"
#include "table/EntrySteps.h"
#include "ui/EntryGrid.h"

#include <functional>
#include <vector>

class QUndoStack;

// Whole-row selection: the grid's usual options.
inline constexpr TGridOptions kEntryGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                                                  goRangeSelect | goColSizing | goRowMoving | goEditing | goRowSelect;
// Single-cell selection, so that the name cell can be edited in place.
inline constexpr TGridOptions kEntryEditOptions = kEntryGridOptions & ~TGridOptions{goRowSelect};

// Single-cell selection on the name cell of the current row, ready for the
// in-place editor (typing, Enter or F2 opens it).
void SelectNameCell(TStringGrid& grid);
// Whole-row selection again; the current column goes back to the name.
void SelectWholeRows(TStringGrid& grid);

// Makes `rows` the selected rows, the first of them current, and scrolls it into view.
void SelectEntryRows(TStringGrid& grid, const std::vector<int>& rows);

// Scrolls so that a newly added bottom row stands a few rows above the
// grid's lower edge (or shows the top of the table when it is short).
void ScrollToNewRow(TStringGrid& grid, int row);

// After rows from grid row `row` on were taken out: the selection rests on
// the entry that moved up into that row, or on the new last entry (while a
// find shows some rows only, the nearest shown row); an empty table has
// nothing selected. The view scrolls to keep the place in sight.
void RestSelection(TStringGrid& grid, int row);

// Selects what a step touched (StepFocus) and scrolls to it.
void ShowStepFocus(EntryGrid& grid, const StepFocus& focus);
// Keeps the grid's selection on what each step of `stack` touched as it is
// done, undone or redone; while `hold` (when given) says so, the selection
// stays put.
void FollowSteps(QUndoStack& stack, EntryGrid& grid, std::function<bool()> hold = {});
