// Comma-separated values as RFC 4180 lays them out, in UTF-8.
//
// Writing: fields joined by commas, every row ended by CRLF. A field that
// holds a comma, a quote, CR or LF, or begins or ends with a blank or a tab,
// is put in quotes, its quotes doubled.
//
// Reading: fields are split by the separator given (a comma unless told),
// rows end in LF or CRLF; a UTF-8 byte order mark at the start is
// skipped; a field in quotes may hold commas, quotes (doubled), CR and LF.
// Lines with nothing on them are not rows. The whole input must be UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Appends one field, quoted when it needs it: when it holds the separator, a
// quote or a line end, or begins or ends with a blank or a tab (which a
// spreadsheet would drop).
void AppendCsvField(std::string& out, std::string_view field, char separator = ',');
// Appends the fields as one row, commas between, CRLF at the end.
void AppendCsvRow(std::string& out, std::initializer_list<std::string_view> fields);

struct CsvRow {
    std::size_t line = 0;  // 1-based line the row starts on
    std::vector<std::string> fields;
};

// Why an input can't be read: the line it happens on, what kind of fault it
// is (with the byte and its place in the line for NotUtf8, the limit for
// FieldTooLong), and what is wrong in plain English words ("the file is not
// UTF-8 text ..."); a user's language is the caller's to choose by `kind`.
struct CsvError {
    enum Kind { NotUtf8, QuoteNotClosed, TextAfterQuote, QuoteInField, LoneCarriageReturn, FieldTooLong };
    std::size_t line = 0;
    Kind kind = NotUtf8;
    std::string what;
    unsigned char byte = 0;    // NotUtf8: the byte
    std::size_t column = 0;    // NotUtf8: its place in the line, from 1
    std::size_t maxBytes = 0;  // FieldTooLong: the longest field taken
};

// No limit on a field's length.
inline constexpr std::size_t kNoCsvFieldLimit = static_cast<std::size_t>(-1);

struct CsvParseResult {
    std::vector<CsvRow> rows;
    std::optional<CsvError> error;  // when set, rows is empty
};

// Reads a whole CSV text row by row, handing each row to `take` (the same
// CsvRow object each time, its fields' storage reused) until `take` returns
// false, and stops at the first place it can't read. Fields are split by `separator`. Refused, with that place: bytes
// that are not UTF-8 (checked before any row is handed on); a quote inside a field that does not start with one;
// anything but the separator or the line end after a closing quote; a quoted field that the input ends inside; a CR not
// followed by LF outside quotes; a field of more than maxFieldBytes bytes
// (FieldTooLong), found as soon as the field passes that length.
std::optional<CsvError> ReadCsv(std::string_view bytes, const std::function<bool(const CsvRow& row)>& take,
                                std::size_t maxFieldBytes = kNoCsvFieldLimit, char separator = ',');

// The separator of a CSV text whose header names `names` (lower case): the
// one of ',', ';' and tab that splits its first line that is not empty into
// the most of them, ',' when none does. A spreadsheet in a locale whose
// decimal mark is the comma writes ';'.
char CsvSeparatorOf(std::string_view bytes, const std::vector<std::string_view>& names);

// The same, collecting the rows.
CsvParseResult ParseCsv(std::string_view bytes);

// The byte offset of the first byte that is not part of a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), or
// nullopt for valid UTF-8.
std::optional<std::size_t> FirstInvalidUtf8(std::string_view bytes);

// Appends a character (a code point, not a surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
