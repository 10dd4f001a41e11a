// Benchmark tables shown as rows of texts, as rows are once a command has
// written them (a loaded table's rows stay packed until then).
#pragma once

#include "format/PlmnFormat.h"
#include "ui/EntryGrid.h"
#include "table/TableFile.h"

#include <vector>

inline void ShowAsTexts(EntryModel& grid, const std::vector<TableRecord>& records) {
    std::vector<GridRow> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) rows.push_back(EntryRow(static_cast<int>(i + 1), records[i]));
    grid.AssignRows(std::move(rows));
}
