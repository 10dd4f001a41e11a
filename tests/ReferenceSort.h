// The slow, literal way to sort the entry rows, kept as the yardstick that
// SortEntries is checked and measured against: passes of adjacent
// comparisons from the bottom up, where a row moves up one place (MoveRow)
// only when its key is strictly smaller than the key of the row above it.
// Names and MCC-MNC texts are compared with QCollator::compare, the numbers
// of column 0 as integers.
#pragma once

#include "format/CodePage.h"
#include "table/EntryModel.h"
#include "table/TableFile.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

inline void ReferenceBubbleSort(EntryModel& grid, int itemIndex) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    const int column = itemIndex == 0 ? colName : itemIndex == 1 ? colMccMnc : colNumber;
    const auto text = [&grid](const std::string& cell) {
        return QString::fromStdU16String(DecodeCodePage(cell, grid.CodePage()));
    };
    const auto less = [&](int a, int b) {  // key(row a) < key(row b)
        const std::string& x = grid.Cells(column, a);
        const std::string& y = grid.Cells(column, b);
        if (itemIndex == 2) return std::stoi(x) < std::stoi(y);
        return collator.compare(text(x), text(y)) < 0;
    };
    const int rowCount = grid.RowCount();
    for (int i = 2; i <= rowCount - 1; ++i)
        for (int b = rowCount - 1; b >= i; --b)
            if (less(b, b - 1)) grid.MoveRow(b, b - 1);
}

// The same order by a stable sort on the same comparison, for tables too
// large for the bubble sort.
inline void ReferenceStableSort(EntryModel& grid, int itemIndex) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    const int column = itemIndex == 0 ? colName : itemIndex == 1 ? colMccMnc : colNumber;
    std::vector<int> rows(grid.RowCount() - 1);
    std::vector<QString> texts(rows.size() + 1);
    for (int r = 1; r < grid.RowCount(); ++r) {
        rows[r - 1] = r;
        texts[r] = QString::fromStdU16String(DecodeCodePage(grid.Cells(column, r), grid.CodePage()));
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        if (itemIndex == 2) return grid.At(a).number < grid.At(b).number;
        return collator.compare(texts[a], texts[b]) < 0;
    });
    grid.ApplyRowOrder(rows);
}

}  // namespace testsupport
