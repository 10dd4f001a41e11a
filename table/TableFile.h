// The table file: the one load (a file's bytes, checked, into an entry
// model) and the one save (an entry model, checked, to a file, written so
// that the target is replaced only once every byte is there), for the
// window and the command line alike; and the limits a table keeps.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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

// Reads a table file into `model`, replacing every entry, numbered 1..N in
// file order. The whole file is read and checked first (ReadTableBytes): a
// file that can't be loaded raises as that does and leaves the model as it
// was. `read`, when given, is called once the file is read and checked, just
// before the model takes its records (a view sets itself up for the table
// there, before it has rows to lay out).
// Returns the file's bytes as read, which the model shares.
std::shared_ptr<const std::string> LoadTableFile(EntryModel& model, const QString& path,
                                                 const std::function<void()>& read = {});

// Puts the records into the model as rows 1..N, replacing every entry row.
// The rows keep their records' bytes, and make their texts from them when
// asked, until a cell other than the number is written.
void ShowTable(EntryModel& grid, const std::vector<TableRecord>& records);

// ---------------------------------------------------------------------------
// Saving

// An entry row whose texts can't give a record. The message names the entry
// by its number and row and says what is wrong, in UTF-8.
class ETableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The five fixed bytes of every entry row (element r - 1 for grid row r),
// each row checked as EntriesToBytes checks it, with its ETableError.
std::vector<std::array<std::uint8_t, kFixedPartSize>> CheckedFixedParts(const EntryModel& grid);

// The table file for the entry rows 1..RowCount-1 in grid order: for each
// row the five bytes of its hex code text, then the first n bytes of its
// name, n being the fifth of those bytes. Every row is checked first: a hex
// code text that is not five byte texts ("0x" and two capital hex digits,
// separated by single blanks), or a name shorter than its length byte,
// raises ETableError for the first such row. No entries give no bytes.
std::string EntriesToBytes(const EntryModel& grid);

// Writes EntriesToBytes(grid) to path: every row is checked first, then the
// records go out in pieces, rows still as loaded straight from their bytes.
// The target is replaced only once every byte is written; on any failure
// (ETableError, EInOutError) it is untouched. Returns the ContentDigest of
// the bytes written.
QByteArray SaveTable(const EntryModel& grid, const QString& path);
