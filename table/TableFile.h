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
// Returns the file's bytes as read.
std::shared_ptr<const std::string> LoadTableFile(EntryModel& model, const QString& path,
                                                 const std::function<void()>& read = {});

// ---------------------------------------------------------------------------
// Saving

// An entry that can't be saved (a name longer than a record holds). The
// message names the entry by its number and row and says what is wrong, in UTF-8.
class ETableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the table file of the entries in grid order to path: every entry
// is checked first (ETableError), then the records go out in pieces. The
// target is replaced only once every byte is written; on any failure
// (ETableError, EInOutError) it is untouched. Returns the ContentDigest of
// the bytes written.
QByteArray SaveTable(const EntryModel& model, const QString& path);
