// The changes to the entry table as undoable steps, for one QUndoStack per
// table. A step finds its entries by their sequence numbers, not by their
// grid rows, so that undo and redo still act on the right entries after the
// rows were sorted; undoing puts an entry back at its number and its row, so
// that saving gives the file as it was before the step.
//
// Steps made from a change the grid has already shown (an add, a finished
// in-place edit, a dragged row) skip their first redo.
#pragma once

#include "format/PlmnFormat.h"
#include "platform/StringGrid.h"
#include "table/Editing.h"

#include <QUndoCommand>

#include <string>
#include <vector>

// The grid row of the entry numbered `number`, or 0 when there is none.
int RowOfNumber(const TStringGridModel& grid, int number);
// The grid rows of several entries in one pass over the grid, in the order
// of `numbers`; a number no row holds is left out.
std::vector<int> RowsOfNumbers(const TStringGridModel& grid, const std::vector<int>& numbers);

// How steps name an entry: its MCC-MNC text and name, e.g. "250-01 MTS".
QString EntryLabel(const GridRow& cells);

// Makes `rows` the selected rows, the first of them current, and scrolls it into view.
void SelectEntryRows(TStringGrid& grid, const std::vector<int>& rows);

// The entry just added as grid row `row`: "Add 999-01 ???".
class AddEntryStep : public QUndoCommand {
public:
    AddEntryStep(TStringGrid& grid, int row);
    void undo() override;
    void redo() override;

private:
    TStringGrid& grid_;
    GridRow cells_;
    int number_;
    int row_;
    bool shown_ = true;
};

// Deletes the given grid rows: "Delete 250-01 MTS", or "Delete N entries".
class DeleteEntriesStep : public QUndoCommand {
public:
    DeleteEntriesStep(TStringGrid& grid, const std::vector<int>& rows);
    void undo() override;
    void redo() override;

private:
    TStringGrid& grid_;
    std::vector<int> numbers_;
    std::vector<int> firstRows_;  // the rows given, for the first redo
    std::vector<RemovedEntry> removed_;
};

// A name edited in place and finished with another text: "Rename 250-01".
class RenameEntryStep : public QUndoCommand {
public:
    RenameEntryStep(TStringGrid& grid, int row, const std::string& before);
    void undo() override;
    void redo() override;

private:
    void Apply(const std::string& name, const std::string& hexCode);
    TStringGrid& grid_;
    int number_;
    std::string beforeName_, beforeHex_, afterName_, afterHex_;
    bool shown_ = true;
};

// A row dragged from grid row `from` to `to`: "Move 250-01 MTS".
class MoveEntryStep : public QUndoCommand {
public:
    MoveEntryStep(TStringGrid& grid, int from, int to);
    void undo() override;
    void redo() override;

private:
    void MoveTo(int row);
    TStringGrid& grid_;
    int number_;
    int from_, to_;
    bool shown_ = true;
};

// An entry changed as a whole in its own row: name, MCC-MNC, band and hex
// code take `cells` (number and row kept): "Edit 250-01 MTS".
class EditEntryStep : public QUndoCommand {
public:
    EditEntryStep(TStringGrid& grid, int row, const GridRow& cells);
    void undo() override;
    void redo() override;

private:
    void Apply(const GridRow& cells);
    TStringGrid& grid_;
    int number_;
    GridRow before_, after_;
};

// Every entry row replaced by the given records, numbered 1..N in their
// order, as an import gives them: "Import N entries". Undo brings back the
// rows as they were, in their grid order, every cell as it was. The step
// keeps the rows that are not shown; undo and redo exchange them with the
// grid's whatever their number. After either the first entry is current.
class ReplaceTableStep : public QUndoCommand {
public:
    ReplaceTableStep(TStringGrid& grid, std::vector<TableRecord> records);
    void undo() override;
    void redo() override;

private:
    void SwapRows();
    TStringGrid& grid_;
    TStringGridModel::Rows other_;  // the rows the grid does not show now
};
