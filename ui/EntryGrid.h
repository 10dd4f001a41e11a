// The grid of entries: a string grid over an entry model of its own.
#pragma once

#include "platform/StringGrid.h"
#include "table/EntryModel.h"

class EntryGrid : public TStringGrid {
    Q_OBJECT
public:
    explicit EntryGrid(QWidget* parent = nullptr) : TStringGrid(parent, new EntryModel) {}

    // Shows the entries of `model` (a document's), which the grid does not own.
    void ShowModel(EntryModel& model) { SetCellStore(model); }
    EntryModel& Model() { return static_cast<EntryModel&>(CellStore()); }
    const EntryModel& Model() const { return static_cast<const EntryModel&>(CellStore()); }
};

// Header texts, column widths and row height of a loaded table.
void PrepareEntryGrid(TStringGrid& grid);

// The load command as it acts on the grid: read the whole file first, and
// only when that succeeded prepare the grid and show the records, with the
// first entry as the current, selected row. A failure leaves the grid as it was.
void LoadTable(EntryGrid& grid, const QString& path);

// A grid tool tip `tip` with a line more: the whole record of grid row `row`
// as bytes ("Bytes: 52 F0 10 01 03 | F7 C5 CC"), so that a name's odd bytes
// can be seen.
QString WithRecordBytes(const QString& tip, const EntryModel& model, int row);
