#include "table/EntryTable.h"

#include "platform/RtlFile.h"
#include "table/Sorting.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <stdexcept>

GridRow EntryRow(int number, const TableRecord& record) { return EntryRow(number, TableRecord(record)); }

GridRow EntryRow(int number, TableRecord&& record) {
    GridRow row(kEntryColumns);
    row[colNumber] = std::to_string(number);
    row[colMccMnc] = PlmnToText(record.plmn[0], record.plmn[1], record.plmn[2]);
    row[colBand] = ByteToHex(record.band);
    row[colHexCode] = HexCodeText(FixedBytes(record));
    row[colName] = std::move(record.name);
    return row;
}

namespace {

// An entry row kept as its record's bytes: the texts of its cells are made
// from the record when they are asked for.
std::string RecordText(std::string_view record, int col) {
    const auto byte = [record](std::size_t i) { return static_cast<std::uint8_t>(record[i]); };
    switch (col) {
    case colName: return std::string(record.substr(kFixedPartSize));
    case colMccMnc: return PlmnToText(byte(0), byte(1), byte(2));
    case colBand: return ByteToHex(byte(3));
    case colHexCode: return HexCodeText({byte(0), byte(1), byte(2), byte(3), byte(4)});
    default: return {};
    }
}

constexpr TPackedRowFormat kRecordRows{RecordLength, RecordText};

}  // namespace

void ShowTableBytes(TStringGridModel& grid, std::string bytes) {
    grid.AssignPackedRows(std::make_shared<const std::string>(std::move(bytes)), kRecordRows);
}

std::optional<int> SequenceNumber(const std::string& text) {
    // Plain digits are the numbers the commands write; they are read without
    // the general parser, which matters when a delete renumbers every row.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int digits = 0;
        for (const char c : text) digits = digits * 10 + (c - '0');
        return digits;
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<int> EntryNumber(const TStringGridModel& grid, int row) {
    if (const auto packed = grid.PackedNumber(row)) return *packed;
    return SequenceNumber(grid.Cells(colNumber, row));
}

void PrepareEntryGrid(TStringGrid& grid) {
    grid.SetDefaultRowHeight(16);
    // The headers are the program's own texts (UTF-8), not name bytes: no code page changes them.
    static const char* const kHeaders[kEntryColumns] = {"\u2116", QT_TRANSLATE_NOOP("EntryGrid", "Operator name"),
                                                         QT_TRANSLATE_NOOP("EntryGrid", "MCC-MNC"),
                                                         QT_TRANSLATE_NOOP("EntryGrid", "Net band"),
                                                         QT_TRANSLATE_NOOP("EntryGrid", "Hex code")};
    static const int kWidths[kEntryColumns] = {30, 110, 60, 50, 135};
    for (int c = 0; c < kEntryColumns; ++c) {
        grid.SetCells(c, 0, kHeaders[c]);
        grid.SetColWidths(c, kWidths[c]);
    }
}

std::string ReadTableBytes(const QString& path) {
    TByteFile file(path);
    file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
    if (file.TooLarge()) {
        // A file that grew past the limit while it was read, or whose size the
        // system does not tell, may not say how long it is.
        const QString length = file.FileSize() > static_cast<std::uint64_t>(kMaxTableFileSize)
                                   ? QCoreApplication::translate("EntryTable", "%1 bytes").arg(file.FileSize())
                                   : QCoreApplication::translate("EntryTable", "more than %1 bytes").arg(kMaxTableFileSize);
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

void ShowTable(TStringGrid& grid, const std::vector<TableRecord>& records) {
    ShowTableBytes(grid.Model(), SerializeTable(records));
}

void LoadTable(TStringGrid& grid, const QString& path) {
    std::string bytes = ReadTableBytes(path);
    PrepareEntryGrid(grid);
    ShowTableBytes(grid.Model(), std::move(bytes));
    // The first entry is the current, selected row, ready for Delete or F2.
    grid.SetCurrent(colName, 1);
    PrepareSortOrders(grid.Model());
}
