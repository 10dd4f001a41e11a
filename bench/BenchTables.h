// Benchmark tables put into a model as the entries of a table.
#pragma once

#include "format/PlmnFormat.h"
#include "ui/EntryGrid.h"
#include "table/TableFile.h"

#include <vector>

inline void ShowAsTexts(EntryModel& grid, const std::vector<TableRecord>& records) {
    std::vector<Entry> entries;
    entries.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) entries.push_back({static_cast<int>(i + 1), records[i]});
    grid.AssignEntries(std::move(entries));
}
