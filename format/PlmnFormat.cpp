/*
 * Turns the bytes of an operator table into records and back, and a record's bytes into text and
 * back. ParseTable lets FindCutOffRecord walk the whole input before it builds any record, so a
 * table is taken whole or refused whole; SerializeTable goes the other way through AppendRecord
 * and FixedBytes. PlmnFromText, ParseHexCodeText and ByteFromText answer unfit text with nullopt,
 * while HexToByte computes a value from whatever it is given. Results depend on the arguments
 * alone, as no state is kept between calls.
 */
#include "format/PlmnFormat.h"

namespace {

// Masks to the low four bits, so callers can pass a whole byte for its low nibble.
char DigitChar(unsigned nibble) { return static_cast<char>(0x30 + (nibble & 0x0F)); }

// Positions start at 1; a 0 would pass the size test and index before the text.
char CharAt(std::string_view text, std::size_t oneBased, char missing) {
    return oneBased <= text.size() ? text[oneBased - 1] : missing;
}

unsigned HexDigitValue(unsigned char c) { return c < 'A' ? c - 48u : c - 55u; }

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

// Each byte holds its earlier digit in the low nibble: 0x52 gives '2', then '5'.
std::string PlmnToText(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
    std::string text;
    text.reserve(7);
    text += DigitChar(b0);
    text += DigitChar(b0 >> 4);
    text += DigitChar(b1);
    text += '-';
    text += DigitChar(b2);
    text += DigitChar(b2 >> 4);
    // MNC digit 3 shares the middle byte with MCC digit 3; 0x0F there means a two-digit MNC.
    if ((b1 >> 4) != 0x0F) text += DigitChar(b1 >> 4);
    return text;
}

std::optional<std::array<std::uint8_t, 3>> PlmnFromText(std::string_view mcc, std::string_view mnc) {
    if (mcc.size() != 3 || mnc.size() < 2 || mnc.size() > 3) return std::nullopt;
    for (std::string_view part : {mcc, mnc})
        for (char c : part)
            if (!IsNibbleChar(c)) return std::nullopt;
    const auto nibble = [](char c) { return static_cast<unsigned>(c - '0'); };
    // A '?' here also gives 15 ('?' is 0x3F), so it packs to the same byte as a missing digit.
    const unsigned mncDigit3 = mnc.size() == 3 ? nibble(mnc[2]) : 0x0F;
    // "250" and "01" pack to 0x52, 0xF0, 0x10.
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(nibble(mcc[1]) << 4 | nibble(mcc[0])),
                                       static_cast<std::uint8_t>(mncDigit3 << 4 | nibble(mcc[2])),
                                       static_cast<std::uint8_t>(nibble(mnc[1]) << 4 | nibble(mnc[0]))};
}

std::string ByteToHex(std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {'0', 'x', kDigits[b >> 4], kDigits[b & 0x0F]};
}

std::uint8_t HexToByte(std::string_view group) {
    // The unsigned char type selects the unchecked HexDigitValue above, not the one that returns
    // -1. With it "0x1a" gives 16 + 42 = 58, where ByteFromText gives 26.
    const auto hi = static_cast<unsigned char>(CharAt(group, 3, '\0'));
    const auto lo = static_cast<unsigned char>(CharAt(group, 4, '\0'));
    return static_cast<std::uint8_t>((16u * HexDigitValue(hi) + HexDigitValue(lo)) & 0xFFu);
}

// Copies characters in swapped nibble order without checking that they are hex digits: "250" and
// "01" give "0x52 0xF0 0x10".
std::string MccMncToHex(std::string_view mcc, std::string_view mnc) {
    std::string text = "0x";
    text += CharAt(mcc, 2, '0');
    text += CharAt(mcc, 1, '0');
    text += " 0x";
    text += mnc.size() < 3 ? 'F' : mnc[2];
    text += CharAt(mcc, 3, '0');
    text += " 0x";
    text += CharAt(mnc, 2, '0');
    text += CharAt(mnc, 1, '0');
    return text;
}

std::string HexCodeText(const std::array<std::uint8_t, 5>& bytes) {
    std::string text;
    text.reserve(kHexCodeTextLength);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k) text += ' ';
        text += ByteToHex(bytes[k]);
    }
    return text;
}

std::array<std::uint8_t, 5> FixedBytes(const TableRecord& record) {
    // The cast keeps the low eight bits, so a name over 255 bytes would get a length byte that
    // disagrees with the bytes AppendRecord writes.
    return {record.plmn[0], record.plmn[1], record.plmn[2], record.band, static_cast<std::uint8_t>(record.name.size())};
}

std::optional<std::array<std::uint8_t, 5>> ParseHexCodeText(std::string_view text) {
    // With the length fixed first, every index below is in range; the last group covers characters
    // 20 to 23.
    if (text.size() != kHexCodeTextLength) return std::nullopt;
    std::array<std::uint8_t, 5> bytes{};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string_view group = text.substr(5 * k, 4);
        if (group[0] != '0' || group[1] != 'x' || !IsUpperHexDigit(group[2]) || !IsUpperHexDigit(group[3]))
            return std::nullopt;
        // The fifth group ends the text, so no blank is looked for after it.
        if (k < 4 && text[5 * k + 4] != ' ') return std::nullopt;
        bytes[k] = HexToByte(group);
    }
    return bytes;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::uint8_t> ByteFromText(std::string_view text) {
    if (text.size() != 4 || text[0] != '0' || text[1] != 'x') return std::nullopt;
    // Plain char arguments select the overload that reports a bad digit as -1.
    const int high = HexDigitValue(text[2]), low = HexDigitValue(text[3]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

std::optional<TableParseError> FindCutOffRecord(std::string_view bytes) {
    std::size_t pos = 0, record = 0;
    while (pos < bytes.size()) {
        ++record;
        // The order matters: RecordLength reads the fifth byte, so five must be known to remain.
        // Eight bytes whose length byte is 5 need ten, giving record 1, offset 0, size 8.
        if (bytes.size() - pos < kFixedPartSize || bytes.size() - pos < RecordLength(bytes.substr(pos)))
            return TableParseError{record, pos, bytes.size()};
        pos += RecordLength(bytes.substr(pos));
    }
    return std::nullopt;
}

std::size_t CountRecords(std::string_view bytes) {
    std::size_t count = 0;
    // With whole records pos ends exactly at the size, so the unsigned difference reaches 0 and
    // the loop stops.
    for (std::size_t pos = 0; bytes.size() - pos >= kFixedPartSize; pos += RecordLength(bytes.substr(pos))) ++count;
    return count;
}

TableParseResult ParseTable(std::string_view bytes) {
    TableParseResult result;
    result.error = FindCutOffRecord(bytes);
    if (result.error) return result;
    // Needs no bounds checks, since the walk above proved that each record fits.
    for (std::size_t pos = 0; pos < bytes.size(); pos += RecordLength(bytes.substr(pos))) {
        TableRecord record;
        record.plmn = {static_cast<std::uint8_t>(bytes[pos]), static_cast<std::uint8_t>(bytes[pos + 1]),
                       static_cast<std::uint8_t>(bytes[pos + 2])};
        record.band = static_cast<std::uint8_t>(bytes[pos + 3]);
        record.name.assign(bytes.substr(pos + kFixedPartSize, RecordLength(bytes.substr(pos)) - kFixedPartSize));
        result.records.push_back(std::move(record));
    }
    return result;
}

std::string SerializeTable(const std::vector<TableRecord>& records) {
    std::string bytes;
    std::size_t total = 0;
    for (const auto& r : records) total += kFixedPartSize + r.name.size();
    bytes.reserve(total);
    for (const auto& r : records) AppendRecord(r, bytes);
    return bytes;
}

void AppendRecord(const TableRecord& record, std::string& bytes) {
    for (std::uint8_t b : FixedBytes(record)) bytes += static_cast<char>(b);
    bytes += record.name;
}

std::string RecordBytesText(const TableRecord& record) {
    std::string bytes;
    AppendRecord(record, bytes);
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3 + 2);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // Adds only the bar; the next line adds the blank after it.
        if (k == kFixedPartSize) text += " |";
        if (k) text += ' ';
        // Where char is signed, a byte from 0x80 up would otherwise give a negative index.
        const auto b = static_cast<unsigned char>(bytes[k]);
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

int BandClass(int band) {
    switch (band) {
    case 0x01:
    case 0x02: return 1;
    case 0x03: return 2;
    case 0x04:
    case 0x08: return 3;
    case 0x0C: return 4;
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0D:
    case 0x0E:
    case 0x0F: return 5;
    default: return 0;
    }
}

int BandClassOfText(std::string_view text) {
    // Compares with ByteToHex's own spelling, so case counts: "0x0C" gives 4, "0x0c" gives 0.
    for (int v = 0x01; v <= 0x0F; ++v)
        if (text == ByteToHex(static_cast<std::uint8_t>(v))) return BandClass(v);
    return 0;
}
