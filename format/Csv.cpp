/*
 * Writes CSV fields and rows, reads CSV strictly, and guesses the separator of a CSV file from its
 * header line. ReadCsv makes sure the whole input is UTF-8 before it parses anything, then hands
 * rows one at a time to a callback; ParseCsv is the same reader with a callback that collects
 * them. Errors are returned as values with a line number, and reading stops at the first one. The
 * UTF-8 helpers work on bytes alone and serve both the check and the writing of single characters.
 */
#include "format/Csv.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

bool NeedsQuotes(std::string_view field, char separator) {
    // Has to come first, as front() and back() are undefined on an empty view.
    if (field.empty()) return false;
    // Blanks at either end would be legal without quotes, but quotes keep them from being lost in
    // programs that trim fields.
    if (field.front() == ' ' || field.front() == '\t' || field.back() == ' ' || field.back() == '\t') return true;
    for (char c : field)
        if (c == separator || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

std::string ByteText(unsigned char b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t available) {
    const unsigned char b = s[0];
    if (b < 0x80) return 1;
    std::size_t length;
    // A second byte is narrowed where the first allows too much: after 0xE0 it starts at 0xA0 and
    // after 0xF0 at 0x90, which refuses characters written longer than needed. 0xC0 and 0xC1 could
    // only begin such forms and fall through to 0.
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, lo = 0xA0;
    else if (b == 0xED) length = 3, hi = 0x9F;  // no surrogates
    else if (b >= 0xE1 && b <= 0xEF) length = 3;
    else if (b == 0xF0) length = 4, lo = 0x90;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else if (b == 0xF4) length = 4, hi = 0x8F;  // nothing above U+10FFFF
    else return 0;
    // The length is tested first, so a sequence cut off by the end of the input gives 0 without
    // reading past it.
    if (available < length || s[1] < lo || s[1] > hi) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (s[k] < 0x80 || s[k] > 0xBF) return 0;
    return length;
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field, char separator) {
    if (!NeedsQuotes(field, separator)) {
        out += field;
        return;
    }
    // The field goes between quotes with each quote in it doubled: a"b is written as "a""b", which
    // ReadCsv turns back into a"b.
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvRow(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        // exchange() gives the old value and clears the flag, so a comma goes before each field
        // but the first.
        if (!std::exchange(first, false)) out += ',';
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    while (pos < n) {
        if (s[pos] < 0x80) {  // runs of ASCII, the usual case
            ++pos;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(s + pos, n - pos);
        // `pos` is the first byte of the broken sequence, not the byte inside it that breaks the
        // rule.
        if (!length) return pos;
        pos += length;
    }
    return std::nullopt;
}

// Splits the character into groups of six bits from the low end: U+20AC gives E2 82 AC. The value
// is not checked, so the caller has to pass a real character, neither a surrogate nor anything
// above U+10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Calls `take` once for each line that is not blank, as soon as the line is read. Rows taken
// before an error have already been delivered, so a caller that wants all or nothing has to
// discard them itself. Nullopt means the end was reached or `take` asked to stop.
std::optional<CsvError> ReadCsv(std::string_view bytes, const std::function<bool(const CsvRow& row)>& take,
                                std::size_t maxFieldBytes, char separator) {
    const auto tooLong = [maxFieldBytes](std::size_t line) {
        CsvError error{line, CsvError::FieldTooLong,
                       "a field holds more than " + std::to_string(maxFieldBytes) + " bytes"};
        error.maxBytes = maxFieldBytes;
        return error;
    };
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (const auto bad = FirstInvalidUtf8(bytes)) {
        const std::string_view before = bytes.substr(0, *bad);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lastLf = before.rfind('\n');
        const std::size_t lineStart = lastLf == std::string_view::npos ? 0 : lastLf + 1;
        CsvError error{line, CsvError::NotUtf8,
                       "the file is not UTF-8 text: byte " + ByteText(static_cast<unsigned char>(bytes[*bad])) +
                           " (byte " + std::to_string(*bad - lineStart + 1) + " of the line) is no UTF-8 character"};
        error.byte = static_cast<unsigned char>(bytes[*bad]);
        error.column = *bad - lineStart + 1;
        return error;
    }

    const char* const b = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    std::size_t line = 1;
    // One row object serves the whole file, so its strings keep their memory from line to line.
    // `take` gets a reference to it and has to copy what it wants to keep.
    CsvRow row;
    while (pos < n) {
        if (b[pos] == '\n' || (b[pos] == '\r' && pos + 1 < n && b[pos + 1] == '\n')) {  // a line with nothing on it
            pos += b[pos] == '\r' ? 2 : 1;
            ++line;
            continue;
        }
        // The line on which the row starts; a field in quotes may carry `line` further before the
        // row ends.
        row.line = line;
        std::size_t count = 0;
        for (;;) {
            if (count == row.fields.size()) row.fields.emplace_back();
            std::string& field = row.fields[count++];
            field.clear();
            if (pos < n && b[pos] == '"') {
                // Errors of size and a missing closing quote name this line, where the field
                // began, since by then the search may have run far below it.
                const std::size_t opened = line;
                ++pos;
                for (;;) {
                    const std::size_t quote = bytes.find('"', pos);
                    if (quote == std::string_view::npos)
                        return CsvError{opened, CsvError::QuoteNotClosed,
                                        "a field in quotes is not closed: the file ends inside it"};
                    // Written as a subtraction so that no sum can overflow. The field never holds
                    // more than maxFieldBytes, so the right side can't wrap below zero.
                    if (quote - pos > maxFieldBytes - field.size()) return tooLong(opened);
                    line += static_cast<std::size_t>(std::count(b + pos, b + quote, '\n'));
                    field.append(b + pos, quote - pos);
                    pos = quote + 1;
                    if (pos < n && b[pos] == '"') {  // a doubled quote stands for one
                        if (field.size() == maxFieldBytes) return tooLong(opened);
                        field += '"';
                        ++pos;
                        continue;
                    }
                    break;
                }
                // A CR passes here and is judged further down, where it has to be followed by an
                // LF.
                if (pos < n && b[pos] != separator && b[pos] != '\n' && b[pos] != '\r')
                    return CsvError{line, CsvError::TextAfterQuote,
                                    "text follows the closing quote of a field (a quote inside quotes is "
                                    "written twice)"};
            } else {
                std::size_t end = pos;
                while (end < n && b[end] != separator && b[end] != '\n' && b[end] != '\r' && b[end] != '"') {
                    if (end - pos == maxFieldBytes) return tooLong(line);
                    ++end;
                }
                if (end < n && b[end] == '"')
                    return CsvError{line, CsvError::QuoteInField,
                                    "a quote inside a field that does not start with one (put the field in "
                                    "quotes and write the quote twice)"};
                field.assign(b + pos, end - pos);
                pos = end;
            }
            // The last line needs no line end. After a separator at the very end the loop comes
            // round once more and adds an empty field, so "a," has two fields.
            if (pos >= n) break;
            if (b[pos] == separator) {
                ++pos;
                continue;
            }
            if (b[pos] == '\r') {
                if (pos + 1 >= n || b[pos + 1] != '\n')
                    return CsvError{line, CsvError::LoneCarriageReturn,
                                    "a carriage return (CR) without a line feed (LF) after it"};
                ++pos;
            }
            ++pos;  // the LF
            ++line;
            break;
        }
        // Removes fields left over from an earlier, longer row, which the reuse of `row` would
        // otherwise pass on as part of this one.
        row.fields.resize(count);
        if (!take(row)) break;
    }
    return std::nullopt;
}

CsvParseResult ParseCsv(std::string_view bytes) {
    CsvParseResult result;
    result.error = ReadCsv(bytes, [&result](const CsvRow& row) {
        result.rows.push_back(row);
        return true;
    });
    // Rows read before the error are dropped, so the result holds either the whole file or an
    // error and no rows.
    if (result.error) result.rows.clear();
    return result;
}

// Looks at the first line that is not blank and picks the separator that splits it into the most
// known names. For "number;mcc;mnc" the comma finds one unknown field and counts 0, the semicolon
// counts 3. The entries of `names` have to be lower case without blanks or quotes, as the fields
// are brought to that form before comparing.
char CsvSeparatorOf(std::string_view bytes, const std::vector<std::string_view>& names) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    std::string_view line;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) break;
    }
    const auto named = [&](char separator) {
        int count = 0;
        // Runs while `start` is at most the size, so that an empty field after a trailing
        // separator is visited too; the step to end + 1 then ends the loop.
        for (std::size_t start = 0; start <= line.size();) {
            std::size_t end = line.find(separator, start);
            if (end == std::string_view::npos) end = line.size();
            std::string field(line.substr(start, end - start));
            std::erase_if(field, [](char c) { return c == '"' || c == ' ' || c == '\t'; });
            for (char& c : field)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            count += static_cast<int>(std::count(names.begin(), names.end(), field));
            start = end + 1;
        }
        return count;
    };
    char best = ',';
    int most = named(',');
    // Only a higher count replaces the choice, so the comma wins a tie, also when no name is
    // recognised at all.
    for (char separator : {';', '\t'})
        if (const int count = named(separator); count > most) best = separator, most = count;
    return best;
}
