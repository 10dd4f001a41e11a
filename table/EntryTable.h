// Reading a table file for the entry model, and the limits a table keeps.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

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

// Puts the records into the model as rows 1..N, replacing every entry row.
// The rows keep their records' bytes, and make their texts from them when
// asked, until a cell other than the number is written.
void ShowTable(EntryModel& grid, const std::vector<TableRecord>& records);
