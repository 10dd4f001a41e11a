// Entries carried over the clipboard, within a table or from one table to
// another, and between the table and a spreadsheet.
//
// Copied entries are text in the CSV export's columns
// (number,mcc,mnc,band,name,plmn), under its header and in file order
// whatever the grid's sort: tab-separated, as a spreadsheet pastes it and
// puts its cells on the clipboard, and CSV as the export writes it.
//
// Pasted text is read as a CSV import reads a file, in the table's code
// page, except that the header may be left out (the rows then hold the
// export's columns in its order), and that each row stands alone: the rows
// that can't be taken are listed and the rest are pasted. A code the table
// holds already, or that comes twice in the text, is refused as Add refuses it.
#pragma once

#include "table/CsvTable.h"
#include "table/EntryModel.h"

#include <string>
#include <string_view>
#include <vector>

struct CopiedRows {
    std::string tabSeparated;  // text/plain, lines ended by LF
    std::string csv;           // text/csv, lines ended by CRLF
};

// The entries of the given grid rows, in the order of their numbers.
CopiedRows CopyRows(const EntryModel& table, const std::vector<int>& rows);

// The entries `text` holds for `table`: its records in the text's order, and
// the problems of the rows refused, each with its line. `csv` says the text
// is CSV (text/csv): its fields are split by commas, or by semicolons where
// its first line has them and not commas; other text is split by tabs, or
// as CSV where its first line is a CSV header or row and has no tabs.
CsvImport ReadPastedRows(std::string_view text, bool csv, const EntryModel& table);
