// Byte layout of the operator-name table (plmn_text_table.bin) and the text
// forms the editor keeps a record's bytes in.
//
// A table is a plain run of records from offset 0 to the end of the file:
//   0..2  PLMN identity, BCD (MCC digits 1-3, MNC digits 1-2, optional MNC digit 3)
//   3     net band byte
//   4     name length n
//   5..   n name bytes, single-byte code page, no terminator
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TableRecord {
    std::array<std::uint8_t, 3> plmn{};
    std::uint8_t band = 0;
    std::string name;  // raw name bytes, never converted; at most 255 bytes
};

// MCC-MNC text of three PLMN bytes, e.g. 0x52 0xF0 0x10 -> "250-01".
// Each nibble becomes the character 0x30 + nibble (10..15 give ":;<=>?").
std::string PlmnToText(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

// True for the characters PlmnToText gives a nibble: '0'..'9' and ":;<=>?" (10..15).
inline bool IsNibbleChar(char c) { return c >= '0' && c <= '?'; }

// The PLMN bytes of an MCC text (three nibble characters) and an MNC text
// (two, or three when digit 3 is not the filler), as PlmnToText writes them:
// PlmnFromText of the two halves of PlmnToText(b0, b1, b2) gives b0 b1 b2
// back for every byte triple. A third MNC character '?' is the filler, as
// when it is missing. Any other text gives nullopt.
std::optional<std::array<std::uint8_t, 3>> PlmnFromText(std::string_view mcc, std::string_view mnc);

// "0x" and two capital hex digits, e.g. 10 -> "0x0A".
std::string ByteToHex(std::uint8_t b);

// The byte of a four-character group: only characters 3 and 4 are read;
// a character below 'A' counts c - 48, any other c - 55, taken modulo 256.
// Characters missing from a short group count as NUL.
std::uint8_t HexToByte(std::string_view group);

// The first three hex code groups built from the MCC and MNC digit texts,
// joined by blanks (14 characters). Needs an MCC of at least 3 characters and
// an MNC of at least 2; missing characters are taken as '0'.
std::string MccMncToHex(std::string_view mcc, std::string_view mnc);

// The five fixed bytes of a record as "0xHH 0xHH 0xHH 0xHH 0xHH" (24 characters).
std::string HexCodeText(const std::array<std::uint8_t, 5>& bytes);
std::array<std::uint8_t, 5> FixedBytes(const TableRecord& record);

// Reads a hex code text strictly: exactly five groups of "0x" + two capital
// hex digits joined by single blanks. Anything else gives nullopt.
std::optional<std::array<std::uint8_t, 5>> ParseHexCodeText(std::string_view text);

// The value of a hex digit of either case, or -1 for any other character.
int HexDigitValue(char c);
// The byte of "0x" followed by two hex digits of either case ("0x1a" and
// "0x1A" give 26), or nullopt for any other text.
std::optional<std::uint8_t> ByteFromText(std::string_view text);
inline bool IsByteText(std::string_view text) { return ByteFromText(text).has_value(); }

inline constexpr std::size_t kHexCodeTextLength = 24;
inline constexpr std::size_t kFixedPartSize = 5;
inline constexpr std::size_t kMaxNameLength = 255;

struct TableParseError {
    std::size_t record = 0;  // 1-based number of the record that is cut off
    std::size_t offset = 0;  // byte offset where that record starts
    std::size_t fileSize = 0;
};

struct TableParseResult {
    std::vector<TableRecord> records;
    std::optional<TableParseError> error;  // set when the data ends inside a record
};

// The length of the record that starts `rest` (which holds at least its five
// fixed bytes), name included.
inline std::size_t RecordLength(std::string_view rest) { return kFixedPartSize + static_cast<unsigned char>(rest[4]); }

// The record that is cut off at the end of a table file, or nullopt when the
// file holds whole records only.
std::optional<TableParseError> FindCutOffRecord(std::string_view bytes);

// How many records a table file of whole records holds.
std::size_t CountRecords(std::string_view bytes);

// Splits a whole table file into records. An empty input is a table of no
// records. Data that ends inside a record gives an error and no records.
TableParseResult ParseTable(std::string_view bytes);

std::string SerializeTable(const std::vector<TableRecord>& records);
// Appends one record's bytes: its five fixed bytes, the name length being
// the name's (at most kMaxNameLength), then the name.
void AppendRecord(const TableRecord& record, std::string& bytes);
// A record's bytes as AppendRecord writes them, each as two capital hex
// digits, the five fixed bytes apart from the name's: "52 F0 10 01 03 | F7 C5 CC".
// A name of no bytes leaves the bar out. NULs and other control bytes show
// as any other byte does.
std::string RecordBytesText(const TableRecord& record);

// Net band classes 1..5 (0: no class) of a band value, and of a band text
// that is exactly one of "0x01" ... "0x0F".
int BandClass(int band);
int BandClassOfText(std::string_view text);
