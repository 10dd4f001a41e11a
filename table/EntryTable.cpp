/*
 * Reads an operator table file into memory under fixed limits and passes records on to the entry
 * grid. The bytes go through three checks in turn, each ending in an exception: the file's size,
 * then a record that breaks off, then the number of records. Splitting into records comes only
 * after all three, so ReadTable works on bytes that passed them.
 */
#include "table/EntryTable.h"

#include "platform/RtlFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <stdexcept>

std::string ReadTableBytes(const QString& path) {
    TByteFile file(path);
    file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
    if (file.TooLarge()) {
        // A file that grew past the limit while it was read, or whose size the
        // system does not tell, may not say how long it is.
        const QString length = file.FileSize() > static_cast<std::uint64_t>(kMaxTableFileSize)
                                   ? QCoreApplication::translate("EntryTable", "%1 bytes").arg(file.FileSize())
                                   : QCoreApplication::translate("EntryTable", "more than %1 bytes").arg(kMaxTableFileSize);
        // One arg call fills all three places at once, so a file name that itself holds "%2" stays
        // as it is.
        throw std::runtime_error(QCoreApplication::translate("EntryTable", "%1 is %2 long, too large for an operator table (at most %3 bytes)")
                                     .arg(QFileInfo(path).fileName(), length, QString::number(kMaxTableFileSize))
                                     .toStdString());
    }
    std::string bytes = file.TakeAll();
    if (const auto cut = FindCutOffRecord(bytes)) {
        RaiseInOutError(kReadBeyondEof, QCoreApplication::translate("EntryTable", "Record %1, which starts at byte offset %2, is cut off")
                                            .arg(cut->record)
                                            .arg(cut->offset)
                                            .toStdString());
    }
    // Exactly 65536 records still pass; one more is refused.
    if (CountRecords(bytes) > static_cast<std::size_t>(kMaxTableEntries))
        throw std::runtime_error(TooManyEntriesText(QFileInfo(path).fileName()).toStdString());
    return bytes;
}

QString TooManyEntriesText(const QString& what) {
    return QCoreApplication::translate("EntryTable", "%1 holds more than %2 entries, the most an operator table may have.")
        .arg(what)
        .arg(kMaxTableEntries);
}

std::vector<TableRecord> ReadTable(const QString& path) { return ParseTable(ReadTableBytes(path)).records; }

// The records are joined back into bytes first, because Load takes the serialized form.
void ShowTable(EntryModel& grid, const std::vector<TableRecord>& records) { grid.Load(SerializeTable(records)); }
