/*
 * Checks a table file's bytes before anything is made of them, and turns an entry model back into
 * such bytes. Loading tests the size, then looks for a cut-off record, then counts the records,
 * and only after that hands the bytes on. Saving asks of each row whether it is still packed: if
 * so, its loaded bytes are copied as they are, otherwise the record is rebuilt from the hex code
 * and name cells. Rows are checked in a pass of their own before the first is appended, because
 * AppendRecord relies on that check.
 */
#include "table/TableFile.h"

#include "platform/RtlFile.h"
#include "table/DiskGuard.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <stdexcept>

std::string ReadTableBytes(const QString& path) {
    TByteFile file(path);
    // The limit is 65536 * (5 + 255) = 17,039,360 bytes. It goes in with Reset, so that TooLarge
    // can be asked before TakeAll hands the content over.
    file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
    if (file.TooLarge()) {
        // A file that grew past the limit while it was read, or whose size the
        // system does not tell, may not say how long it is.
        const QString length =
            file.FileSize() > static_cast<std::uint64_t>(kMaxTableFileSize)
                ? QCoreApplication::translate("EntryTable", "%1 bytes").arg(file.FileSize())
                : QCoreApplication::translate("EntryTable", "more than %1 bytes").arg(kMaxTableFileSize);
        throw std::runtime_error(QCoreApplication::translate(
                                     "EntryTable", "%1 is %2 long, too large for an operator table (at most %3 bytes)")
                                     .arg(QFileInfo(path).fileName(), length, QString::number(kMaxTableFileSize))
                                     .toStdString());
    }
    std::string bytes = file.TakeAll();
    // Comes before the count and the parser, so that both work on whole records.
    if (const auto cut = FindCutOffRecord(bytes)) {
        RaiseInOutError(kReadBeyondEof, QCoreApplication::translate(
                                            "EntryTable", "Record %1, which starts at byte offset %2, is cut off")
                                            .arg(cut->record)
                                            .arg(cut->offset)
                                            .toStdString());
    }
    // The size limit does not bound the count: a record with an empty name takes 5 bytes, so
    // 3,407,872 of them would fit into the largest file allowed.
    if (CountRecords(bytes) > static_cast<std::size_t>(kMaxTableEntries))
        throw std::runtime_error(TooManyEntriesText(QFileInfo(path).fileName()).toStdString());
    return bytes;
}

QString TooManyEntriesText(const QString& what) {
    return QCoreApplication::translate("EntryTable",
                                       "%1 holds more than %2 entries, the most an operator table may have.")
        .arg(what)
        .arg(kMaxTableEntries);
}

std::vector<TableRecord> ReadTable(const QString& path) { return ParseTable(ReadTableBytes(path)).records; }

// The records go back into file form first, so the model takes them by the same Load as a file's
// bytes.
void ShowTable(EntryModel& grid, const std::vector<TableRecord>& records) { grid.Load(SerializeTable(records)); }

std::shared_ptr<const std::string> LoadTableFile(EntryModel& model, const QString& path,
                                                 const std::function<void()>& read) {
    std::string bytes = ReadTableBytes(path);
    // Calling an empty std::function throws, hence the test. If read itself throws, the model
    // still has its old entries, since Load comes after it.
    if (read) read();
    model.Load(std::move(bytes));
    return model.LoadedFile();
}

// ---------------------------------------------------------------------------
// Saving

namespace {

// Being noreturn matters to CheckedFixedPart, which dereferences its parsed bytes after this call
// without a second test.
[[noreturn]] void RaiseEntryError(const EntryModel& grid, int row, const std::string& problem) {
    throw ETableError(QCoreApplication::translate("Saving", "Entry %1 (row %2) can't be saved: %3.")
                          .arg(EntryModel::DisplayText(grid.Cells(colNumber, row)))
                          .arg(row)
                          .arg(QString::fromStdString(problem))
                          .toStdString());
}

// The five fixed bytes of an entry row, checked against its name. A row
// still packed holds its record's bytes as they were loaded.
std::array<std::uint8_t, kFixedPartSize> CheckedFixedPart(const EntryModel& grid, int row) {
    if (const auto packed = grid.LoadedBytes(row)) {
        std::array<std::uint8_t, kFixedPartSize> fixed{};
        for (std::size_t i = 0; i < kFixedPartSize; ++i) fixed[i] = static_cast<std::uint8_t>((*packed)[i]);
        return fixed;
    }
    const std::string hex = grid.Cells(colHexCode, row);
    const auto bytes = ParseHexCodeText(hex);
    if (!bytes) {
        RaiseEntryError(grid, row,
                        QCoreApplication::translate("Saving",
                                                    "its hex code text \"%1\" is not five byte texts (\"0x\" and "
                                                    "two capital hex digits, separated by single blanks)")
                            .arg(EntryModel::DisplayText(hex))
                            .toStdString());
    }
    // A name may be longer than its length byte says, but not shorter: with a length of 3, "MTS-1"
    // passes and is saved as "MTS", while "MT" raises.
    const std::size_t length = (*bytes)[4];
    const std::size_t nameLength = grid.Cells(colName, row).size();
    if (nameLength < length) {
        RaiseEntryError(grid, row,
                        QCoreApplication::translate("Saving",
                                                    "its name has %1 characters, but its hex code text gives the "
                                                    "name length as %2")
                            .arg(nameLength)
                            .arg(length)
                            .toStdString());
    }
    return *bytes;
}

// Checks that every entry row can give a record; rows still packed need no check.
void CheckRows(const EntryModel& grid) {
    // Row 0 holds the headings, so entries start at 1. The returned bytes are dropped; the call is
    // made for its exception.
    for (int row = 1; row < grid.RowCount(); ++row)
        if (!grid.LoadedBytes(row)) CheckedFixedPart(grid, row);
}

// Appends the record of one checked entry row.
void AppendRecord(const EntryModel& grid, int row, std::string& bytes) {
    if (const auto packed = grid.LoadedBytes(row)) {
        bytes.append(*packed);
        return;
    }
    // Dereferenced without a test: the row must have passed CheckedFixedPart and must not have
    // been edited since.
    const auto fixed = *ParseHexCodeText(grid.Cells(colHexCode, row));
    bytes.append(fixed.begin(), fixed.end());
    // append stops at the end of the name without complaint, so an unchecked short name would give
    // a record whose length byte reaches into the next one.
    bytes.append(grid.Cells(colName, row), 0, fixed[4]);
}

}  // namespace

std::vector<std::array<std::uint8_t, kFixedPartSize>> CheckedFixedParts(const EntryModel& grid) {
    std::vector<std::array<std::uint8_t, kFixedPartSize>> fixed;
    // The heading row is left out of the count. RowCount() must be at least 1 here, as a negative
    // number would be cast to a huge size.
    fixed.reserve(static_cast<std::size_t>(grid.RowCount() - 1));
    for (int row = 1; row < grid.RowCount(); ++row) fixed.push_back(CheckedFixedPart(grid, row));
    return fixed;
}

std::string EntriesToBytes(const EntryModel& grid) {
    CheckRows(grid);
    std::string bytes;
    for (int row = 1; row < grid.RowCount(); ++row) AppendRecord(grid, row, bytes);
    return bytes;
}

QByteArray SaveTable(const EntryModel& grid, const QString& path) {
    // Done before the file is opened for writing, so a row that can't be saved raises while the
    // target is still as it was.
    CheckRows(grid);
    ContentDigest digest;
    // The records go out in pieces, so that a large table is never held
    // twice; the file is put in place only once every piece is written.
    constexpr std::size_t kPiece = 64 * 1024;
    TByteFile file(path);
    file.Rewrite();
    std::string piece;
    // A piece holds at most 65,535 bytes when a record is added, and a record at most 260, so this
    // reserve is enough for the whole loop.
    piece.reserve(kPiece + kFixedPartSize + kMaxNameLength);
    for (int row = 1; row < grid.RowCount(); ++row) {
        AppendRecord(grid, row, piece);
        if (piece.size() >= kPiece) {
            file.WriteBytes(piece);
            digest.Add(piece);
            piece.clear();
        }
    }
    // What is left below 64 KiB; for a table without entries this piece is empty.
    file.WriteBytes(piece);
    digest.Add(piece);
    // The digest is returned only after Close, so a caller never gets one for a save that raised.
    file.Close();
    return digest.Result();
}
