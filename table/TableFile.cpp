/*
 * Moves a table between disk and model, with checks ahead of anything that would change either. On
 * loading, the size, a cut-off record and the record count are tested in turn, and a failed test
 * throws before the model is touched. On saving, name lengths are tested before the target is
 * opened; the records are then gathered into pieces that go both to the file and into the digest
 * handed back.
 */
#include "table/TableFile.h"

#include "platform/RtlFile.h"
#include "table/DiskGuard.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <stdexcept>

std::string ReadTableBytes(const QString& path) {
    TByteFile file(path);
    file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
    if (file.TooLarge()) {
        // A file that grew past the limit while it was read, or whose size the
        // system does not tell, may not say how long it is.
        const QString length =
            file.FileSize() > static_cast<std::uint64_t>(kMaxTableFileSize)
                ? QCoreApplication::translate("EntryTable", "%1 bytes").arg(file.FileSize())
                : QCoreApplication::translate("EntryTable", "more than %1 bytes").arg(kMaxTableFileSize);
        // All three texts go into one arg() call, so a file name that itself contains %2 or %3 is
        // not taken for a place marker.
        throw std::runtime_error(QCoreApplication::translate(
                                     "EntryTable", "%1 is %2 long, too large for an operator table (at most %3 bytes)")
                                     .arg(QFileInfo(path).fileName(), length, QString::number(kMaxTableFileSize))
                                     .toStdString());
    }
    std::string bytes = file.TakeAll();
    if (const auto cut = FindCutOffRecord(bytes)) {
        RaiseInOutError(kReadBeyondEof, QCoreApplication::translate(
                                            "EntryTable", "Record %1, which starts at byte offset %2, is cut off")
                                            .arg(cut->record)
                                            .arg(cut->offset)
                                            .toStdString());
    }
    // The size limit allows for names of 255 bytes, so a file of short names can pass it and still
    // hold more than 65536 records.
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

std::shared_ptr<const std::string> LoadTableFile(EntryModel& model, const QString& path,
                                                 const std::function<void()>& read) {
    auto bytes = std::make_shared<const std::string>(ReadTableBytes(path));
    // A throw from the callback also leaves the model as it was, since Load comes after it.
    if (read) read();
    model.Load(*bytes);
    return bytes;
}

// ---------------------------------------------------------------------------
// Saving

namespace {

// Checks that every entry can give its record.
void CheckEntries(const EntryModel& model) {
    // Row 0 is not an entry: with three entries RowCount() is 4, and rows 1 to 3 are checked.
    for (int row = 1; row < model.RowCount(); ++row) {
        const Entry& entry = model.At(row);
        if (entry.record.name.size() <= kMaxNameLength) continue;
        throw ETableError(
            QCoreApplication::translate("Saving", "Entry %1 (row %2) can't be saved: %3.")
                .arg(entry.number)
                .arg(row)
                .arg(QCoreApplication::translate("Saving", "its name is %1 bytes long; a name holds at most %2")
                         .arg(entry.record.name.size())
                         .arg(kMaxNameLength))
                .toStdString());
    }
}

}  // namespace

QByteArray SaveTable(const EntryModel& model, const QString& path) {
    CheckEntries(model);
    ContentDigest digest;
    // The records go out in pieces, so that a large table is never held
    // twice; the file is put in place only once every piece is written.
    constexpr std::size_t kPiece = 64 * 1024;
    TByteFile file(path);
    file.Rewrite();
    std::string piece;
    // A piece is below 65536 bytes before each append, so one more record, its name held to 255
    // bytes by CheckEntries, fits without the buffer growing.
    piece.reserve(kPiece + kFixedPartSize + kMaxNameLength);
    for (const Entry& entry : model.Entries()) {
        AppendRecord(entry.record, piece);
        if (piece.size() >= kPiece) {
            file.WriteBytes(piece);
            digest.Add(piece);
            piece.clear();
        }
    }
    // The rest, under kPiece bytes; it is empty when there are no entries or the last append
    // completed a piece.
    file.WriteBytes(piece);
    digest.Add(piece);
    file.Close();
    return digest.Result();
}
