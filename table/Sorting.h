// Sorting the entry rows: by operator name, by MCC-MNC text, or back into
// sequence-number order.
#pragma once

#include "table/EntryModel.h"

#include <functional>
#include <vector>

// The sort choices, in the order of the "Sort as..." group's items.
enum SortChoice : int {
    sortByName = 0,
    sortByMccMnc = 1,
    sortUnsorted = 2,
};

// Puts the entry rows (1..RowCount-1) in order of the chosen key, stably: rows
// with equal keys keep their relative order, so the result is the same as
// moving each row up past every row with a strictly greater key.
//
// Names and MCC-MNC texts are compared as text, through the code page, with
// a collator of the user's locale (QLocale()) that tells case apart.
// "Unsorted" orders by sequence number. With fewer than two entries no key
// is read.
//
// The grid hears one layout change per call (ApplyRowOrder), and its current
// row stays with its entry. `progress` is told positions from 0 up to 100 as
// the work goes on. An itemIndex other than the three choices does nothing.
void SortEntries(EntryModel& grid, int itemIndex, const std::function<void(int position)>& progress = {});

// The grid rows in sequence-number order, given each entry row's number
// (numbers[0] for grid row 1): numbers that are 1..N each once, as the
// commands keep them however the rows were sorted, put each row straight
// into its place; any others are sorted, equal numbers keeping their order.
std::vector<int> NumberOrder(const std::vector<int>& numbers);

// The column a sort choice orders by (the number column for "Unsorted"), and
// the choice a column orders by: -1 for a choice or a column there is none for.
int SortColumnOf(int itemIndex);
int SortChoiceOfColumn(int column);
