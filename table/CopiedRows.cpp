/*
 * Writes chosen grid rows as tab-separated text and as CSV, and reads pasted text back as entries.
 * CopyRows puts the same header and fields into both forms. ReadPastedRows picks the separator
 * from the first line that isn't empty and leaves the parsing to ImportCsv.
 */
#include "table/CopiedRows.h"

#include "format/CodePage.h"
#include "format/Csv.h"

#include <algorithm>

namespace {

// The first line of `text` that is not empty, without its line end.
std::string_view FirstLine(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) return line;
        // Without this, npos + 1 wraps to 0, nothing is removed and the loop never ends, for
        // instance on a lone "\r".
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace

CopiedRows CopyRows(const EntryModel& table, const std::vector<int>& rows) {
    std::vector<int> numbers;
    for (int row : rows)
        if (table.IsEntryRow(row)) numbers.push_back(table.At(row).number);
    // Sorting by number keeps the order in which the rows were picked out of the copied text.
    std::sort(numbers.begin(), numbers.end());
    const std::vector<int> ordered = table.RowsOfNumbers(numbers);

    static constexpr std::string_view kColumns[] = {"number", "mcc", "mnc", "band", "name", "plmn"};
    CopiedRows copied;
    std::string& tabs = copied.tabSeparated;
    for (std::string_view column : kColumns) {
        if (column != kColumns[0]) tabs += '\t';
        tabs += column;
    }
    tabs += '\n';
    AppendCsvRow(copied.csv, {kColumns[0], kColumns[1], kColumns[2], kColumns[3], kColumns[4], kColumns[5]});
    std::string name;
    for (int row : ordered) {
        const Entry& entry = table.At(row);
        const TableRecord& record = entry.record;
        const std::string code = entry.Code();
        const std::string_view codeView(code);
        name.clear();
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        for (char b : record.name) AppendUtf8(name, ByteToUnicode(static_cast<unsigned char>(b), table.CodePage()));
        std::string plmn = "0x";
        // Each byte's own "0x" is dropped, so 0x13, 0x00, 0x62 become 0x130062.
        for (std::uint8_t b : record.plmn) plmn += ByteToHex(b).substr(2);
        const std::string number = std::to_string(entry.number);
        const std::string band = ByteToHex(record.band);
        // Splits the code around its dash: "250-01" gives "250" and "01", leading zero kept.
        const std::string_view fields[] = {number, codeView.substr(0, 3), codeView.substr(4), band, name, plmn};
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            if (i) tabs += '\t';
            AppendCsvField(tabs, fields[i], '\t');  // as a spreadsheet writes tab-separated text
        }
        tabs += '\n';
        AppendCsvRow(copied.csv, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    }
    return copied;
}

CsvImport ReadPastedRows(std::string_view text, bool csv, const EntryModel& table) {
    const std::string_view first = FirstLine(text);
    const auto has = [first](char c) { return first.find(c) != std::string_view::npos; };
    CsvImportOptions options;
    options.keepGoodRows = true;
    options.headerOptional = true;
    options.refuseCodesOf = &table;
    // A table already over the limit gives room 0, not a negative number turned into a huge size.
    options.room = static_cast<std::size_t>(std::max(0, kMaxTableEntries - table.EntryCount()));
    // A tab wins unless the text is known to be CSV. A semicolon counts only when the line has no
    // comma, so a line with both is read as comma-separated.
    if (!csv && has('\t')) options.separator = '\t';
    else if (has(';') && !has(',')) options.separator = ';';
    else if (!csv && !has(',')) options.separator = '\t';  // one column, or nothing
    else options.separator = ',';
    return ImportCsv(text, table.CodePage(), options);
}
