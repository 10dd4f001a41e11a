#include "table/CsvTable.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "format/CodePage.h"
#include "format/Csv.h"
#include "platform/RtlFile.h"
#include "table/Editing.h"
#include "table/FileKind.h"
#include "table/EntrySteps.h"
#include "table/Sorting.h"
#include "table/TableFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace {

enum CsvColumn { csvNumber, csvMcc, csvMnc, csvBand, csvName, csvPlmn, kCsvColumns };
constexpr std::array<std::string_view, kCsvColumns> kColumnNames = {"number", "mcc", "mnc", "band", "name", "plmn"};
// The columns a file must have, and those export writes.
constexpr std::string_view kHeaderText = "number,mcc,mnc,band,name";
constexpr std::string_view kExportHeader = "number,mcc,mnc,band,name,plmn";

// Collects problems: keeps the first kMaxCsvProblems and counts them all.
// Problems come in line order, except those found only once the whole file
// was read (Late), which take their places among them.
class Problems {
public:
    void Add(std::size_t line, const QString& what) {
        if (first_.size() < kMaxCsvProblems) first_.emplace_back(line, what);
        ++count_;
    }
    void Late(std::size_t line, const QString& what) {
        if (late_.size() < kMaxCsvProblems) late_.emplace_back(line, what);
        ++count_;
    }
    void Count(std::size_t more) { count_ += more; }  // problems that are not listed
    bool Any() const { return count_ > 0; }
    std::size_t Total() const { return count_; }
    CsvImport Take() {
        std::vector<std::pair<std::size_t, QString>> all;
        std::merge(first_.begin(), first_.end(), late_.begin(), late_.end(), std::back_inserter(all),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
        CsvImport result;
        for (std::size_t i = 0; i < all.size() && i < kMaxCsvProblems; ++i)
            result.problems.push_back(
                QCoreApplication::translate("CsvTable", "Line %1: %2").arg(all[i].first).arg(all[i].second));
        result.problemCount = count_;
        return result;
    }

private:
    std::vector<std::pair<std::size_t, QString>> first_, late_;  // each in line order
    std::size_t count_ = 0;
};

CsvImport Refused(std::size_t line, const QString& what) {
    Problems problems;
    problems.Add(line, what);
    return problems.Take();
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A field's characters, every one of them: QString::fromUtf8 drops a byte
// order mark at the start, which would make "\uFEFF250" pass as "250".
QString FieldText(std::string_view text) {
    QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// True for a character that shows as nothing or as a plain blank: controls,
// format characters (the byte order mark U+FEFF, zero-width spaces) and
// blanks other than the space.
bool Unseen(QChar c) {
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    case QChar::Separator_Space: return c != u' ';
    default: return false;
    }
}

// A text as a message shows it, characters that do not show as <U+XXXX>;
// `first` gets the first of these, or stays empty.
QString ShowUnseen(const QString& text, QString* first = nullptr) {
    QString shown;
    for (QChar c : text) {
        if (!Unseen(c)) {
            shown += c;
            continue;
        }
        const QString name =
            QStringLiteral("<U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'>';
        if (first && first->isEmpty()) *first = name;
        shown += name;
    }
    return shown;
}

// Why a field that was not taken can't be: the check's words on the field's
// every character, those that do not show named (with a word on them when
// `noteUnseen`). Never empty: every refused field gets a reason.
template <class Check>
QString FieldProblem(Check check, std::string_view field, const QString& what, bool noteUnseen) {
    const QString text = FieldText(field);
    QString unseen;
    ShowUnseen(text, &unseen);
    QString problem = ShowUnseen(check(text).value_or(
        QCoreApplication::translate("CsvImport", "%1 error: \"%2\" can't be taken.").arg(what, text)));
    if (noteUnseen && !unseen.isEmpty())
        problem += u' ' + QCoreApplication::translate("CsvImport", "%1 is a character that does not show.").arg(unseen);
    return problem;
}

// The CSV reader's messages (format/Csv.cpp, which has no Qt) in the user's language.
QString ReaderErrorText(const CsvError& error) {
    switch (error.kind) {
    case CsvError::NotUtf8:
        return QCoreApplication::translate("CsvReader",
                                           "the file is not UTF-8 text: byte %1 (byte %2 of the line) is no UTF-8 "
                                           "character")
            .arg(QString::fromStdString(ByteToHex(error.byte)))
            .arg(error.column);
    case CsvError::QuoteNotClosed:
        return QCoreApplication::translate("CsvReader", "a field in quotes is not closed: the file ends inside it");
    case CsvError::TextAfterQuote:
        return QCoreApplication::translate(
            "CsvReader", "text follows the closing quote of a field (a quote inside quotes is written twice)");
    case CsvError::QuoteInField:
        return QCoreApplication::translate("CsvReader",
                                           "a quote inside a field that does not start with one (put the field in "
                                           "quotes and write the quote twice)");
    case CsvError::LoneCarriageReturn:
        return QCoreApplication::translate("CsvReader", "a carriage return (CR) without a line feed (LF) after it");
    case CsvError::FieldTooLong: break;
    }
    return Utf8(error.what);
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
                header.problem =
                    QCoreApplication::translate("CsvTable", "the header names the column \"%1\" twice").arg(Utf8(name));
                return header;
            }
            header.at[c] = i;
        }
    }
    QStringList missing;
    for (int c = csvMcc; c <= csvName; ++c)
        if (!header.at[c]) missing.push_back(Utf8(kColumnNames[c]));
    if (missing.size() == csvName) header.problem = NoHeaderText();
    else if (!missing.isEmpty())
        header.problem = QCoreApplication::translate(
                             "CsvTable", "the header has no column %1; the first line must name the columns %2")
                             .arg(missing.join(QStringLiteral(", ")), Utf8(kHeaderText));
    return header;
}

// The name bytes of a UTF-8 text in a page, or nullopt when some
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

using PlmnBytes = std::array<std::uint8_t, 3>;

// The plmn column's text of a code: its three bytes as the file holds them,
// "0x" and six hex digits ("0x52F010"). A spreadsheet keeps it as text.
std::string PlmnBytesText(const PlmnBytes& plmn) {
    std::string text = "0x";
    for (std::uint8_t b : plmn) text += ByteToHex(b).substr(2);
    return text;
}

std::optional<PlmnBytes> PlmnBytesOf(std::string_view text) {
    if (text.size() != 8 || text[0] != '0' || text[1] != 'x') return std::nullopt;
    const auto digit = HexDigitValue;
    PlmnBytes plmn;
    for (std::size_t k = 0; k < 3; ++k) {
        const int hi = digit(text[2 + 2 * k]), lo = digit(text[3 + 2 * k]);
        if (hi < 0 || lo < 0) return std::nullopt;
        plmn[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return plmn;
}

// A number as a spreadsheet writes a cell it read as one: decimal digits,
// perhaps a fraction of zeros (pandas writes "1.0" for a column with gaps).
bool IsNumberText(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (point == std::string_view::npos) return true;
    const std::string_view fraction = text.substr(point + 1);
    return !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
}

// The digits of a number text without its leading zeros and its fraction.
std::string_view NumberValue(std::string_view text) {
    text = text.substr(0, text.find('.'));
    while (!text.empty() && text.front() == '0') text.remove_prefix(1);
    return text;
}

// True when `field` is the decimal code text `code` as a spreadsheet writes
// it when it reads it as a number: its leading zeros gone (or some of them
// put back), or with a fraction. A field longer than the code is a change.
bool ZerosLost(std::string_view field, std::string_view code) {
    if (!IsNumberText(field) || !IsNumberText(code) || code.find('.') != std::string_view::npos) return false;
    const std::string_view whole = field.substr(0, field.find('.'));
    return NumberValue(field) == NumberValue(code) && (whole.size() < code.size() || whole.size() < field.size());
}

// True when an MCC and an MNC are the exported code, one of them or both as
// ZerosLost tells, neither changed otherwise.
bool ZerosLost(std::string_view mcc, std::string_view mnc, const PlmnBytes& exported) {
    const std::string text = PlmnToText(exported[0], exported[1], exported[2]);
    const std::string_view exportedMcc = std::string_view(text).substr(0, 3);
    const std::string_view exportedMnc = std::string_view(text).substr(4);
    return (mcc == exportedMcc || ZerosLost(mcc, exportedMcc)) && (mnc == exportedMnc || ZerosLost(mnc, exportedMnc)) &&
           (mcc != exportedMcc || mnc != exportedMnc);
}

// A number that can't be an MCC or MNC as it stands but may be one that lost
// its leading zeros: shorter than `length` digits, or with a fraction.
bool ShortNumber(std::string_view field, std::size_t length) {
    return IsNumberText(field) && (field.size() < length || field.find('.') != std::string_view::npos);
}

// "01 or 001": the codes of `minLength` to 3 digits a short number may have been.
QString Padded(std::string_view field, std::size_t minLength) {
    const std::string value(NumberValue(field));
    QStringList codes;
    for (std::size_t length = std::max(minLength, value.size()); length <= 3; ++length)
        codes.push_back(Utf8(std::string(length - value.size(), '0') + value));
    return codes.join(QCoreApplication::translate("CsvImport", " or "));
}

// The entry rows (grid rows) in sequence-number order.
std::vector<int> RowsInFileOrder(const EntryModel& grid) {
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(grid.EntryCount()));
    for (const Entry& entry : grid.Entries()) numbers.push_back(entry.number);
    return NumberOrder(numbers);
}

QString SpreadsheetCause() {
    return QCoreApplication::translate(
        "CsvImport",
        "A spreadsheet dropped the leading zeros of MCC and MNC codes (01 became 1): open the CSV with the mcc "
        "and mnc columns as text (LibreOffice Calc: Column type Text in the Text Import dialog; pandas: "
        "dtype=str, keep_default_na=False).");
}

// Whether text that is not UTF-8 reads as text of `page`: every byte above
// 0x7F a letter there or a mark a text uses (quotes, dashes, the numero
// sign, a no-break space, the trade mark and copyright signs), no control
// byte but tab, CR and LF.
bool ReadsAsPageText(std::string_view bytes, CodePageId page) {
    static const std::u16string_view kMarks =
        u"\u00A0\u00A7\u00A9\u00AB\u00AE\u00B0\u00B1\u00B7\u00BB\u2013\u2014\u2018\u2019\u201A\u201C\u201D"
        u"\u201E\u2022\u2026\u2039\u203A\u2116\u20AC\u2122";
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
        if (b < 0x80) continue;
        const char16_t u = ByteToUnicode(b, page);
        if (!QChar(u).isLetter() && kMarks.find(u) == std::u16string_view::npos) return false;
    }
    return true;
}

// The text of `bytes` in `page`, as UTF-8.
std::string PageTextAsUtf8(std::string_view bytes, CodePageId page) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (char c : bytes) AppendUtf8(text, ByteToUnicode(static_cast<unsigned char>(c), page));
    return text;
}

QString PageName(CodePageId page) { return Utf8(CodePageName(page)); }

QString SaveAsUtf8Text() {
    return QCoreApplication::translate(
        "CsvTable",
        "save the CSV as UTF-8 (LibreOffice Calc: File > Save As, Text CSV, Edit filter "
        "settings, Character set \"Unicode (UTF-8)\"; Excel: Save as type \"CSV UTF-8\")");
}

// What a file that is no CSV table is, where its bytes show it: an operator
// table, a picture, a document; empty when they show nothing of the kind.
QString NotCsvText(std::string_view bytes) {
    const FileKind kind = SniffFileKind(bytes, true);
    if (kind == FileKind::Table)
        return QCoreApplication::translate("CsvTable",
                                           "this is an operator table file, not a CSV file: open it as a table (File > "
                                           "Open; quennel export makes a CSV of it)");
    if (kind == FileKind::Spreadsheet)
        return QCoreApplication::translate("CsvTable",
                                           "the file is %1, not a CSV file: save the sheet as CSV in the spreadsheet "
                                           "(File > Save As, Text CSV)")
            .arg(FileKindText(kind));
    if (kind == FileKind::Unknown || kind == FileKind::Text) return {};
    return QCoreApplication::translate("CsvTable", "the file is %1, not a CSV file").arg(FileKindText(kind));
}

// A row as a list of problems names it: its MCC-MNC and name ("250-02
// MegaFon"), or its fields one after another when it has too few or too many.
QString RowLabel(const CsvRow& row, const Header& header, std::size_t fieldCount) {
    constexpr qsizetype kLongest = 60;
    QString label;
    if (row.fields.size() == fieldCount) {
        label = FieldText(row.fields[*header.at[csvMcc]]) + u'-' + FieldText(row.fields[*header.at[csvMnc]]) + u' ' +
                FieldText(row.fields[*header.at[csvName]]);
    } else {
        for (const std::string& field : row.fields)
            label += (label.isEmpty() ? QString() : QStringLiteral(" ")) + FieldText(field);
    }
    label = label.trimmed();
    if (label.size() > kLongest) label = label.left(kLongest) + QStringLiteral("...");
    return ShowUnseen(label);
}

}  // namespace

std::string ExportCsv(const EntryModel& grid) {
    const std::vector<int> rows = RowsInFileOrder(grid);
    const CodePageId page = grid.CodePage();
    std::size_t estimate = kExportHeader.size() + 2;
    for (int row : rows) estimate += 33 + 2 * grid.At(row).record.name.size();
    std::string out;
    out.reserve(estimate);
    out += kExportHeader;
    out += "\r\n";
    std::string name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TableRecord& record = grid.At(rows[i]).record;
        const std::string code = PlmnToText(record.plmn[0], record.plmn[1], record.plmn[2]);
        const std::string_view codeView(code);
        name.clear();
        for (char b : record.name) AppendUtf8(name, ByteToUnicode(static_cast<unsigned char>(b), page));
        AppendCsvRow(out, {std::to_string(i + 1), codeView.substr(0, 3), codeView.substr(4), ByteToHex(record.band),
                           name, PlmnBytesText(record.plmn)});
    }
    return out;
}

CsvImport ImportCsv(std::string_view bytes, CodePageId page, const CsvImportOptions& options) {
    if (bytes.size() > kMaxCsvFileSize) {
        const std::string_view allowed = bytes.substr(0, kMaxCsvFileSize);
        const auto line = 1 + std::count(allowed.begin(), allowed.end(), '\n');
        return Refused(static_cast<std::size_t>(line),
                       QCoreApplication::translate(
                           "CsvTable", "the file passes %1 bytes (64 MiB) here, more than a CSV table may have")
                           .arg(kMaxCsvFileSize));
    }
    // A file that is not UTF-8 is read through the table's code page when it
    // reads as its text (a spreadsheet saved it in the system's page).
    std::string converted;
    QString note;
    bool notPageText = false;
    {
        std::string_view text = bytes;
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        if (FirstInvalidUtf8(text)) {
            if (const QString notCsv = NotCsvText(bytes); !notCsv.isEmpty()) return Refused(1, notCsv);
            if (ReadsAsPageText(text, page)) {
                converted = PageTextAsUtf8(text, page);
                bytes = converted;
                note = QCoreApplication::translate("CsvTable", "The file is not UTF-8: it was read as %1 text.")
                           .arg(PageName(page));
            } else {
                notPageText = true;  // the reader says where it is not UTF-8
            }
        }
    }
    const char separator =
        options.separator ? options.separator : CsvSeparatorOf(bytes, {kColumnNames.begin(), kColumnNames.end()});
    std::optional<Header> header;
    std::size_t fieldCount = 0;
    std::optional<CsvImport> refused;
    Problems problems;
    std::vector<TableRecord> records;
    std::vector<std::size_t> recordLines;  // the line of each record
    // The codes Add would refuse: those of the entries, and those of the rows taken so far (with their lines).
    std::unordered_map<std::uint32_t, int> takenRows;
    std::unordered_map<std::uint32_t, std::size_t> pastedLines;
    const auto key = [](const PlmnBytes& plmn) {
        return static_cast<std::uint32_t>(plmn[0]) << 16 | static_cast<std::uint32_t>(plmn[1]) << 8 | plmn[2];
    };
    if (options.refuseCodesOf)
        for (int row = 1; row < options.refuseCodesOf->RowCount(); ++row)
            takenRows.emplace(key(options.refuseCodesOf->At(row).record.plmn), row);
    // Codes a spreadsheet read as numbers, and the new or changed codes that
    // may have lost a leading zero so too (the first of them, and how many).
    bool zerosLost = false, zeroProblems = false;
    std::vector<std::pair<std::size_t, std::string>> unsure;
    std::size_t unsureCount = 0;
    std::vector<std::size_t> unsureLines;  // with keepGoodRows: every one of them
    std::vector<QString> unsureLabels;     // the rows' labels (RowLabel), for those listed

    const auto takeRow = [&](const CsvRow& row) {
        if (!header) {
            header = ReadHeader(row);
            fieldCount = row.fields.size();
            const bool headerless =
                options.headerOptional && std::none_of(header->at.begin() + csvMcc, header->at.begin() + csvPlmn,
                                                       [](const auto& at) { return at.has_value(); });
            if (headerless) {
                // No header: the line is a row, in the export's columns.
                header = Header();
                fieldCount = row.fields.size() > csvPlmn ? kCsvColumns : csvPlmn;
                for (std::size_t c = 0; c < fieldCount; ++c) header->at[c] = c;
            } else if (header->problem) {
                const QString notCsv = NotCsvText(bytes);
                refused = Refused(row.line, notCsv.isEmpty() ? *header->problem : notCsv);
            }
            if (!headerless) return !refused;
        }
        if (options.keepGoodRows && std::all_of(row.fields.begin(), row.fields.end(),
                                                [](const std::string& field) { return Folded(field).empty(); }))
            return true;  // a spreadsheet's row of empty cells
        const std::size_t problemsBefore = problems.Total();
        // Text that is no file names each refused row by what it holds.
        const QString label = options.keepGoodRows ? RowLabel(row, *header, fieldCount) : QString();
        const auto addProblem = [&](const QString& what) {
            problems.Add(row.line, label.isEmpty() ? what : label + QStringLiteral(": ") + what);
        };
        if (row.fields.size() != fieldCount) {
            addProblem(row.fields.size() == 1
                           ? QCoreApplication::translate("CsvTable", "1 field, but the header has %1").arg(fieldCount)
                           : QCoreApplication::translate("CsvTable", "%n fields, but the header has %1", nullptr,
                                                         int(row.fields.size()))
                                 .arg(fieldCount));
            return true;
        }
        const auto field = [&](CsvColumn c) -> const std::string& { return row.fields[*header->at[c]]; };
        TableRecord record;
        const std::string& mcc = field(csvMcc);
        const std::string& mnc = field(csvMnc);
        std::optional<PlmnBytes> exported;  // the plmn column: the code as exported, when given
        if (header->at[csvPlmn] && !field(csvPlmn).empty()) {
            exported = PlmnBytesOf(field(csvPlmn));
            if (!exported) {
                addProblem(
                    ShowUnseen(QCoreApplication::translate("CsvImport",
                                                           "PLMN error: \"%1\" is not the code's three bytes, e.g. "
                                                           "0x52F010 (leave it empty for a new entry).")
                                   .arg(FieldText(field(csvPlmn)))));
            }
        }
        const auto plmn = PlmnFromText(mcc, mnc);
        if (exported && (plmn == exported || ZerosLost(mcc, mnc, *exported))) {
            // Where a spreadsheet took the codes for numbers, the plmn column has them as exported.
            record.plmn = *exported;
            zerosLost = zerosLost || plmn != exported;
        } else if (plmn) {
            record.plmn = *plmn;
            // A new or changed code: "20" may be 020 in a file that lost zeros elsewhere.
            if (mnc.size() == 2 && IsNumberText(mnc) && mnc[0] != '0') {
                if (unsure.size() < kMaxCsvProblems) {
                    unsure.emplace_back(row.line, mnc);
                    unsureLabels.push_back(label);
                }
                ++unsureCount;
                if (options.keepGoodRows) unsureLines.push_back(row.line);
            }
        } else {
            // PlmnFromText takes each half on its own: one of them is bad.
            if (ShortNumber(mcc, 2)) {  // 001 comes back as 1; "25" is more likely a typo than 025
                addProblem(QCoreApplication::translate("CsvImport",
                                                       "MCC error: \"%1\" is a number that has lost its leading "
                                                       "zeros: %2?")
                               .arg(Utf8(mcc), Padded(mcc, 3)));
                zerosLost = zeroProblems = true;
            } else if (!PlmnFromText(mcc, "00")) {
                const auto check = [](const QString& text) { return MccProblem(text, PlmnDigits::AnyNibble); };
                addProblem(FieldProblem(check, mcc, QStringLiteral("MCC"), true));
            }
            if (ShortNumber(mnc, 2)) {
                addProblem(QCoreApplication::translate("CsvImport",
                                                       "MNC error: \"%1\" is a number that has lost its leading "
                                                       "zeros: %2?")
                               .arg(Utf8(mnc), Padded(mnc, 2)));
                zerosLost = zeroProblems = true;
            } else if (!PlmnFromText("000", mnc)) {
                const auto check = [](const QString& text) { return MncProblem(text, PlmnDigits::AnyNibble); };
                addProblem(FieldProblem(check, mnc, QStringLiteral("MNC"), true));
            }
        }
        if (const auto band = ByteFromText(field(csvBand))) record.band = *band;
        else addProblem(FieldProblem(BandProblem, field(csvBand), QStringLiteral("Net band"), true));
        if (auto name = NameBytes(field(csvName), page)) record.name = std::move(*name);
        else
            addProblem(FieldProblem([page](const QString& name) { return NameProblem(name, page); }, field(csvName),
                                    QStringLiteral("Operator name"), false));
        if (options.keepGoodRows ? problems.Total() > problemsBefore : problems.Any())
            return true;  // a file's records are not kept once a row failed; the rest are still checked
        if (options.refuseCodesOf) {
            if (const auto in = takenRows.find(key(record.plmn)); in != takenRows.end()) {
                const EntryModel& table = *options.refuseCodesOf;
                addProblem(
                    QCoreApplication::translate("Editing", "MCC-MNC code error: Found double at strign %1")
                        .arg(table.Shown(table.Cells(colNumber, in->second) + " " + table.At(in->second).record.name)));
                return true;
            }
            if (const auto [at, first] = pastedLines.emplace(key(record.plmn), row.line); !first) {
                addProblem(QCoreApplication::translate("CsvImport", "MCC-MNC code error: line %1 has this code too.")
                               .arg(at->second));
                return true;
            }
        }
        if (options.keepGoodRows && records.size() >= options.room) {
            addProblem(
                QCoreApplication::translate(
                    "CsvImport", "the table has no room for this entry: an operator table holds at most %1 entries.")
                    .arg(kMaxTableEntries));
            return true;
        }
        if (records.size() == static_cast<std::size_t>(kMaxTableEntries)) {
            refused = Refused(row.line, TooManyEntriesText(QCoreApplication::translate("CsvTable", "the CSV file")));
            return false;
        }
        records.push_back(std::move(record));
        recordLines.push_back(row.line);
        return true;
    };
    if (const auto error = ReadCsv(bytes, takeRow, kMaxCsvFieldBytes, separator)) {
        if (error->kind == CsvError::FieldTooLong)
            return Refused(error->line, QCoreApplication::translate("CsvReader",
                                                                    "a field holds more than %1 bytes, more than any "
                                                                    "column of an operator table (a name holds at most "
                                                                    "%2 characters)")
                                            .arg(kMaxCsvFieldBytes)
                                            .arg(kMaxNameLength));
        if (const QString notCsv = NotCsvText(bytes); !notCsv.isEmpty()) return Refused(1, notCsv);
        if (notPageText) {
            return Refused(error->line, QCoreApplication::translate("CsvTable", "%1, nor %2 text; %3")
                                            .arg(ReaderErrorText(*error), PageName(page), SaveAsUtf8Text()));
        }
        return Refused(error->line, ReaderErrorText(*error));
    }
    if (refused) return std::move(*refused);
    if (!header) return options.headerOptional ? CsvImport() : Refused(1, NoHeaderText());
    if (zerosLost && unsureCount) {
        for (std::size_t i = 0; i < unsure.size(); ++i) {
            const auto& [line, mnc] = unsure[i];
            const QString what = QCoreApplication::translate("CsvImport",
                                                             "MNC error: \"%1\" may be 0%1 that lost its leading zero, "
                                                             "as codes elsewhere in this file did.")
                                     .arg(Utf8(mnc));
            problems.Late(line, unsureLabels[i].isEmpty() ? what : unsureLabels[i] + QStringLiteral(": ") + what);
        }
        problems.Count(unsureCount - unsure.size());
        zeroProblems = true;
    }
    if (problems.Any()) {
        CsvImport result = problems.Take();
        if (zeroProblems) result.cause = SpreadsheetCause();
        if (options.keepGoodRows) {
            // The rows refused once every row was read go too.
            std::sort(unsureLines.begin(), unsureLines.end());
            const bool lateRefusals = zerosLost && unsureCount;
            for (std::size_t i = 0; i < records.size(); ++i)
                if (!lateRefusals || !std::binary_search(unsureLines.begin(), unsureLines.end(), recordLines[i]))
                    result.records.push_back(std::move(records[i]));
            result.note = note;
        }
        return result;
    }
    CsvImport result;
    result.records = std::move(records);
    result.note = note;
    return result;
}

QString CsvImport::MoreProblemsText() const {
    const auto listed = static_cast<std::size_t>(problems.size());
    if (problemCount <= listed) return {};
    return QCoreApplication::translate("CsvImport", "... and %n more problems.", nullptr, int(problemCount - listed));
}

CsvImport ImportCsvTable(EntryModel& grid, QUndoStack& steps, std::string_view bytes) {
    CsvImport result = ImportCsv(bytes, grid.CodePage());
    if (result.Ok()) steps.push(new ReplaceTableStep(grid, std::move(result.records)));
    return result;
}

void ExportCsvFile(const EntryModel& grid, const QString& path) { WriteFileBytes(path, ExportCsv(grid)); }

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
