// The entry table: the loaded operator table held as texts in the entry grid,
// and the commands that read it from a file and change it.
#pragma once

#include "format/PlmnFormat.h"
#include "platform/StringGrid.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

enum EntryColumn : int {
    colNumber = 0,   // sequence number 1..N
    colName = 1,     // name bytes
    colMccMnc = 2,   // MCC-MNC text
    colBand = 3,     // band byte text
    colHexCode = 4,  // hex code text of the five fixed bytes
    kEntryColumns = 5,
};

// The grid row for a record loaded as entry `number`.
GridRow EntryRow(int number, const TableRecord& record);
// The same, taking the record's name instead of copying it.
GridRow EntryRow(int number, TableRecord&& record);

// The value of a sequence-number text, or nullopt when it is not a whole number.
std::optional<int> SequenceNumber(const std::string& text);
// The sequence number of grid row `row`: the value of its number cell, read
// without making a text where the row is still as loaded.
std::optional<int> EntryNumber(const TStringGridModel& grid, int row);

// Header texts, column widths and row height of a loaded table.
void PrepareEntryGrid(TStringGrid& grid);

// The most entries a table may hold, whether opened, imported, compared
// with or added to: real tables hold about 1,000.
inline constexpr int kMaxTableEntries = 65536;
// The largest file taken for a table: kMaxTableEntries records with names of
// 255 bytes.
inline constexpr qint64 kMaxTableFileSize = qint64{kMaxTableEntries} * (kFixedPartSize + kMaxNameLength);
// What a refusal past kMaxTableEntries says of `what` (a file's name, "the
// CSV file", "the table"): "<what> holds more than 65536 entries, the most an
// operator table may have."
QString TooManyEntriesText(const QString& what);

// Reads a table file whole and checks that it holds whole records. Raises EInOutError when the file can't be
// read, is not a regular file ("<file name> is not a regular file.") or ends
// inside a record (the message then names the cut-off record), and
// std::runtime_error for a file too large to be a table or holding more than
// kMaxTableEntries records (TooManyEntriesText). Never reads more
// than kMaxTableFileSize + 1 bytes, and never waits for a FIFO's writer.
std::string ReadTableBytes(const QString& path);
// The same, split into records.
std::vector<TableRecord> ReadTable(const QString& path);

// Puts the records into the grid as rows 1..N, replacing every entry row.
// The rows keep their records' bytes, and make their texts from them when
// asked, until a cell other than the number is written.
void ShowTable(TStringGrid& grid, const std::vector<TableRecord>& records);
// The same for a whole table file's bytes, which must hold whole records.
void ShowTableBytes(TStringGridModel& grid, std::string bytes);

// The load command as it acts on the grid: read the whole file first, and
// only when that succeeded prepare the grid and show the records, with the
// first entry as the current, selected row. A failure leaves the grid as it was.
void LoadTable(TStringGrid& grid, const QString& path);
