#include "table/CsvTable.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "format/CodePage.h"
#include "format/Csv.h"
#include "platform/RtlFile.h"
#include "table/Editing.h"
#include "table/EntrySteps.h"
#include "table/EntryTable.h"
#include "table/Saving.h"

#include <QFile>
#include <QFileInfo>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>
#include <optional>

namespace {

enum CsvColumn { csvNumber, csvMcc, csvMnc, csvBand, csvName, kCsvColumns };
constexpr std::array<std::string_view, kCsvColumns> kColumnNames = {"number", "mcc", "mnc", "band", "name"};
constexpr std::string_view kHeaderText = "number,mcc,mnc,band,name";

// Collects problems: keeps the first kMaxCsvProblems and counts them all.
class Problems {
public:
    void Add(std::size_t line, const QString& what) {
        if (result_.problems.size() < static_cast<qsizetype>(kMaxCsvProblems))
            result_.problems.push_back(QCoreApplication::translate("CsvTable", "Line %1: %2").arg(line).arg(what));
        ++result_.problemCount;
    }
    bool Any() const { return result_.problemCount > 0; }
    CsvImport Take() { return std::move(result_); }

private:
    CsvImport result_;
};

CsvImport Refused(std::size_t line, const QString& what) {
    Problems problems;
    problems.Add(line, what);
    return problems.Take();
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The CSV reader's messages (format/Csv.cpp, which has no Qt) in the user's language.
QString ReaderErrorText(const std::string& what) {
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("CsvReader", "a field in quotes is not closed: the file ends inside it"),
        QT_TRANSLATE_NOOP("CsvReader", "text follows the closing quote of a field (a quote inside quotes is written twice)"),
        QT_TRANSLATE_NOOP("CsvReader",
                          "a quote inside a field that does not start with one (put the field in quotes and write the "
                          "quote twice)"),
        QT_TRANSLATE_NOOP("CsvReader", "a carriage return (CR) without a line feed (LF) after it"),
    };
    for (const char* text : kTexts)
        if (what == text) return QCoreApplication::translate("CsvReader", text);
    static const QRegularExpression notUtf8(
        QStringLiteral("^the file is not UTF-8 text: byte (\\S+) \\(byte (\\d+) of the line\\) is no UTF-8 character$"));
    if (const QRegularExpressionMatch m = notUtf8.match(Utf8(what)); m.hasMatch()) {
        return QCoreApplication::translate("CsvReader",
                                           "the file is not UTF-8 text: byte %1 (byte %2 of the line) is no UTF-8 "
                                           "character")
            .arg(m.captured(1), m.captured(2));
    }
    return Utf8(what);
}

QString NoHeaderText() {
    return QCoreApplication::translate("CsvTable", "no header; the first line must name the columns %1")
        .arg(Utf8(kHeaderText));
}

std::string Folded(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Where each named column is in the header row, or the problem with it.
struct Header {
    std::array<std::optional<std::size_t>, kCsvColumns> at;
    std::optional<QString> problem;
};

Header ReadHeader(const CsvRow& row) {
    Header header;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        const std::string name = Folded(row.fields[i]);
        for (int c = 0; c < kCsvColumns; ++c) {
            if (name != kColumnNames[c]) continue;
            if (header.at[c]) {
                header.problem = QCoreApplication::translate("CsvTable", "the header names the column \"%1\" twice").arg(Utf8(name));
                return header;
            }
            header.at[c] = i;
        }
    }
    QStringList missing;
    for (int c = csvMcc; c < kCsvColumns; ++c)
        if (!header.at[c]) missing.push_back(Utf8(kColumnNames[c]));
    if (missing.size() == kCsvColumns - 1) header.problem = NoHeaderText();
    else if (!missing.isEmpty())
        header.problem = QCoreApplication::translate("CsvTable", "the header has no column %1; the first line must name the columns %2")
                             .arg(missing.join(QStringLiteral(", ")), Utf8(kHeaderText));
    return header;
}

// The band byte of "0x" and two hex digits of either case.
std::optional<std::uint8_t> BandByte(std::string_view text) {
    if (!IsByteText(text)) return std::nullopt;
    const auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    return static_cast<std::uint8_t>(digit(text[2]) * 16 + digit(text[3]));
}

// The name bytes of a UTF-8 text in the active page, or nullopt when some
// character has no byte there or the name is too long. The text is valid UTF-8.
std::optional<std::string> NameBytes(std::string_view text, CodePageId page) {
    std::string bytes;
    bytes.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = s[i];
        std::size_t length = 1;
        if (c >= 0xF0) c = c & 0x07, length = 4;
        else if (c >= 0xE0) c = c & 0x0F, length = 3;
        else if (c >= 0xC0) c = c & 0x1F, length = 2;
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (s[i + k] & 0x3F);
        i += length;
        if (c > 0xFFFF) return std::nullopt;
        const auto b = UnicodeToByte(static_cast<char16_t>(c), page);
        if (!b) return std::nullopt;
        bytes += static_cast<char>(*b);
    }
    if (bytes.size() > kMaxNameLength) return std::nullopt;
    return bytes;
}

// The entry rows (grid rows) in sequence-number order.
std::vector<int> RowsInFileOrder(const TStringGridModel& grid) {
    const int entries = grid.RowCount() - 1;
    std::vector<int> numbers(entries);
    for (int row = 1; row <= entries; ++row) {
        const auto number = EntryNumber(grid, row);
        if (!number) {
            throw ETableError(QCoreApplication::translate("CsvTable",
                                                          "Row %1 can't be exported: its sequence number \"%2\" is "
                                                          "not a whole number.")
                                  .arg(row)
                                  .arg(TStringGridModel::DisplayText(grid.Cells(colNumber, row)))
                                  .toStdString());
        }
        numbers[row - 1] = *number;
    }
    // The numbers are 1..N as the commands keep them: each row goes to its place.
    std::vector<int> rows(entries, 0);
    bool placed = true;
    for (int row = 1; row <= entries && placed; ++row) {
        const int n = numbers[row - 1];
        placed = n >= 1 && n <= entries && rows[n - 1] == 0;
        if (placed) rows[n - 1] = row;
    }
    if (!placed) {  // else by number, rows of equal numbers in grid order
        std::iota(rows.begin(), rows.end(), 1);
        std::stable_sort(rows.begin(), rows.end(),
                         [&numbers](int a, int b) { return numbers[a - 1] < numbers[b - 1]; });
    }
    return rows;
}

}  // namespace

std::string ExportCsv(const TStringGridModel& grid) {
    // The bytes Save would write: the hex code's five bytes, the name up to its length byte.
    const auto fixed = CheckedFixedParts(grid);
    const std::vector<int> rows = RowsInFileOrder(grid);
    const CodePageId page = ActiveCodePage();
    std::size_t estimate = kHeaderText.size() + 2;
    for (int row : rows) estimate += 24 + 2 * fixed[row - 1][4];
    std::string out;
    out.reserve(estimate);
    out += kHeaderText;
    out += "\r\n";
    std::string name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& bytes = fixed[rows[i] - 1];
        const std::string code = PlmnToText(bytes[0], bytes[1], bytes[2]);
        const std::string_view codeView(code);
        name.clear();
        const std::string cell = grid.Cells(colName, rows[i]);
        for (char b : std::string_view(cell).substr(0, bytes[4]))
            AppendUtf8(name, ByteToUnicode(static_cast<unsigned char>(b), page));
        AppendCsvRow(out,
                     {std::to_string(i + 1), codeView.substr(0, 3), codeView.substr(4), ByteToHex(bytes[3]), name});
    }
    return out;
}

CsvImport ImportCsv(std::string_view bytes) {
    if (bytes.size() > kMaxCsvFileSize) {
        const std::string_view allowed = bytes.substr(0, kMaxCsvFileSize);
        const auto line = 1 + std::count(allowed.begin(), allowed.end(), '\n');
        return Refused(static_cast<std::size_t>(line),
                       QCoreApplication::translate("CsvTable", "the file passes %1 bytes (64 MiB) here, more than a CSV table may have")
                           .arg(kMaxCsvFileSize));
    }
    const CodePageId page = ActiveCodePage();
    std::optional<Header> header;
    std::size_t fieldCount = 0;
    std::optional<CsvImport> refused;
    Problems problems;
    std::vector<TableRecord> records;

    const auto takeRow = [&](const CsvRow& row) {
        if (!header) {
            header = ReadHeader(row);
            fieldCount = row.fields.size();
            if (header->problem) refused = Refused(row.line, *header->problem);
            return !refused;
        }
        if (row.fields.size() != fieldCount) {
            problems.Add(row.line, row.fields.size() == 1
                                       ? QCoreApplication::translate("CsvTable", "1 field, but the header has %1").arg(fieldCount)
                                       : QCoreApplication::translate("CsvTable", "%n fields, but the header has %1", nullptr,
                                                                     int(row.fields.size()))
                                             .arg(fieldCount));
            return true;
        }
        const auto field = [&](CsvColumn c) -> const std::string& { return row.fields[*header->at[c]]; };
        TableRecord record;
        if (const auto plmn = PlmnFromText(field(csvMcc), field(csvMnc))) {
            record.plmn = *plmn;
        } else {
            for (const auto& problem : {MccProblem(Utf8(field(csvMcc)), PlmnDigits::AnyNibble),
                                        MncProblem(Utf8(field(csvMnc)), PlmnDigits::AnyNibble)})
                if (problem) problems.Add(row.line, *problem);
        }
        if (const auto band = BandByte(field(csvBand))) record.band = *band;
        else problems.Add(row.line, BandProblem(Utf8(field(csvBand))).value_or(QString()));
        if (auto name = NameBytes(field(csvName), page)) record.name = std::move(*name);
        else problems.Add(row.line, NameProblem(Utf8(field(csvName))).value_or(QString()));
        if (problems.Any()) return true;  // no records are kept once a row failed; the rest are still checked

        if (records.size() == static_cast<std::size_t>(kMaxTableEntries)) {
            refused = Refused(row.line, TooManyEntriesText(QCoreApplication::translate("CsvTable", "the CSV file")));
            return false;
        }
        records.push_back(std::move(record));
        return true;
    };
    if (const auto error = ReadCsv(bytes, takeRow)) return Refused(error->line, ReaderErrorText(error->what));
    if (refused) return std::move(*refused);
    if (!header)
        return Refused(1, NoHeaderText());
    if (problems.Any()) return problems.Take();
    CsvImport result;
    result.records = std::move(records);
    return result;
}

CsvImport ImportCsvTable(TStringGrid& grid, QUndoStack& steps, std::string_view bytes) {
    CsvImport result = ImportCsv(bytes);
    if (result.Ok()) steps.push(new ReplaceTableStep(grid, std::move(result.records)));
    return result;
}

void ExportCsvFile(const TStringGridModel& grid, const QString& path) { WriteFileBytes(path, ExportCsv(grid)); }

std::string ReadCsvFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= static_cast<qint64>(kMaxCsvFileSize)) return ReadFileBytes(path);
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) RaiseInOutError(IoCodeFromErrno(errno ? errno : ENOENT, false));
    const QByteArray head = file.read(static_cast<qint64>(kMaxCsvFileSize) + 1);
    if (file.error() != QFileDevice::NoError) RaiseInOutError(IoCodeFromErrno(errno ? errno : EIO, false));
    return std::string(head.constData(), static_cast<std::size_t>(head.size()));
}
