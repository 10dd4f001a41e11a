#include "table/EntryTable.h"

#include "platform/RtlFile.h"
#include "table/Sorting.h"

#include <QFileInfo>

#include <charconv>
#include <stdexcept>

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

void ShowTableBytes(TStringGrid& grid, std::string bytes) {
    grid.Model().AssignPackedRows(std::make_shared<const std::string>(std::move(bytes)), kRecordRows);
}

}  // namespace

std::optional<int> SequenceNumber(const std::string& text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void PrepareEntryGrid(TStringGrid& grid) {
    grid.SetDefaultRowHeight(16);
    static const char* const kHeaders[kEntryColumns] = {"\xB9", "Operator name", "MCC-MNC", "Net band", "Hex code"};
    static const int kWidths[kEntryColumns] = {30, 110, 60, 50, 135};
    for (int c = 0; c < kEntryColumns; ++c) {
        grid.SetCells(c, 0, kHeaders[c]);
        grid.SetColWidths(c, kWidths[c]);
    }
}

std::string ReadTable(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxTableFileSize) {
        throw std::runtime_error(QStringLiteral("%1 is %2 bytes long, too large for an operator table (at most %3 bytes)")
                                     .arg(info.fileName())
                                     .arg(info.size())
                                     .arg(kMaxTableFileSize)
                                     .toStdString());
    }
    std::string bytes = ReadFileBytes(path);
    if (const auto cut = FindCutOffRecord(bytes)) {
        RaiseInOutError(kReadBeyondEof, "Record " + std::to_string(cut->record) + ", which starts at byte offset " +
                                            std::to_string(cut->offset) + ", is cut off");
    }
    return bytes;
}

void ShowTable(TStringGrid& grid, const std::vector<TableRecord>& records) {
    ShowTableBytes(grid, SerializeTable(records));
}

void LoadTable(TStringGrid& grid, const QString& path) {
    std::string bytes = ReadTable(path);
    PrepareEntryGrid(grid);
    ShowTableBytes(grid, std::move(bytes));
    // The first entry is the current, selected row, ready for Delete or F2.
    grid.SetCurrent(colName, 1);
    PrepareSortOrders(grid.Model());
}
