#include "table/EntryTable.h"

#include "platform/RtlFile.h"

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

void PrepareEntryGrid(TStringGrid& grid) {
    grid.SetDefaultRowHeight(16);
    static const char* const kHeaders[kEntryColumns] = {"\xB9", "Operator name", "MCC-MNC", "Net band", "Hex code"};
    static const int kWidths[kEntryColumns] = {30, 110, 60, 50, 135};
    for (int c = 0; c < kEntryColumns; ++c) {
        grid.SetCells(c, 0, kHeaders[c]);
        grid.SetColWidths(c, kWidths[c]);
    }
}

std::vector<TableRecord> ReadTable(const QString& path) {
    TByteFile file(path);
    file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
    if (file.TooLarge()) {
        // A file that grew past the limit while it was read, or whose size the
        // system does not tell, may not say how long it is.
        const QString length = file.FileSize() > static_cast<std::uint64_t>(kMaxTableFileSize)
                                   ? QStringLiteral("%1 bytes").arg(file.FileSize())
                                   : QStringLiteral("more than %1 bytes").arg(kMaxTableFileSize);
        throw std::runtime_error(QStringLiteral("%1 is %2 long, too large for an operator table (at most %3 bytes)")
                                     .arg(QFileInfo(path).fileName(), length, QString::number(kMaxTableFileSize))
                                     .toStdString());
    }
    const std::string bytes = file.ReadBytes(file.Size());
    file.Close();
    TableParseResult parsed = ParseTable(bytes);
    if (parsed.error) {
        RaiseInOutError(kReadBeyondEof, "Record " + std::to_string(parsed.error->record) +
                                            ", which starts at byte offset " +
                                            std::to_string(parsed.error->offset) + ", is cut off");
    }
    return std::move(parsed.records);
}

void ShowTable(TStringGrid& grid, const std::vector<TableRecord>& records) {
    std::vector<GridRow> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) rows.push_back(EntryRow(static_cast<int>(i + 1), records[i]));
    grid.Model().AssignRows(std::move(rows));
}

void LoadTable(TStringGrid& grid, const QString& path) {
    const std::vector<TableRecord> records = ReadTable(path);
    PrepareEntryGrid(grid);
    ShowTable(grid, records);
    // The first entry is the current, selected row, ready for Delete or F2.
    grid.SetCurrent(colName, 1);
}
