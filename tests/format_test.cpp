#include "format/CodePage.h"
#include "format/PlmnFormat.h"

#include <gtest/gtest.h>

TEST(PlmnToText, ExamplesAndOddNibbles) {
    struct Case { std::uint8_t b0, b1, b2; const char* text; };
    const Case cases[] = {
        {0x52, 0xF0, 0x10, "250-01"},   // two-digit MNC
        {0x13, 0x00, 0x62, "310-260"},  // three-digit MNC
        {0xA2, 0xF0, 0x10, "2:0-01"},   // nibble 10 shows as a colon
        {0xFB, 0xFC, 0xED, ";?<-=>"},   // nibbles 11..15, filler hides MNC digit 3
        {0x00, 0x00, 0x00, "000-000"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlmnToText(c.b0, c.b1, c.b2), c.text) << c.text;
}

TEST(ByteText, EveryByteRoundTripsInCapitals) {
    EXPECT_EQ(ByteToHex(1), "0x01");
    EXPECT_EQ(ByteToHex(10), "0x0A");
    EXPECT_EQ(ByteToHex(255), "0xFF");
    EXPECT_EQ(ByteToHex(0xF0), "0xF0");
    for (int b = 0; b < 256; ++b) {
        const std::string text = ByteToHex(static_cast<std::uint8_t>(b));
        ASSERT_EQ(text.size(), 4u);
        EXPECT_TRUE(IsByteText(text));
        EXPECT_EQ(HexToByte(text), b) << text;
    }
}

TEST(HexToByte, ReadsOnlyCharactersThreeAndFour) {
    EXPECT_EQ(HexToByte("zzF0"), 0xF0);  // the leading "0x" is not checked
    EXPECT_EQ(HexToByte("0x0a"), (0 * 16 + ('a' - 55)) & 0xFF);  // small letters follow the plain rule
    EXPECT_EQ(HexToByte("0x"), ((16u * (0u - 48u)) + (0u - 48u)) & 0xFF);  // missing characters count as NUL
}

TEST(MccMncToHex, AgreesWithPlmnToText) {
    struct Case { const char* mcc; const char* mnc; const char* groups; const char* text; };
    const Case cases[] = {
        {"250", "01", "0x52 0xF0 0x10", "250-01"},
        {"310", "260", "0x13 0x00 0x62", "310-260"},
        {"999", "01", "0x99 0xF9 0x10", "999-01"},
        {"001", "999", "0x00 0x91 0x99", "001-999"},
    };
    for (const Case& c : cases) {
        const std::string groups = MccMncToHex(c.mcc, c.mnc);
        EXPECT_EQ(groups, c.groups);
        ASSERT_EQ(groups.size(), 14u);
        EXPECT_EQ(PlmnToText(HexToByte(groups.substr(0, 4)), HexToByte(groups.substr(5, 4)),
                             HexToByte(groups.substr(10, 4))),
                  c.text);
    }
}

TEST(HexCodeText, FormsAndStrictReading) {
    const std::array<std::uint8_t, 5> bytes{0x52, 0xF0, 0x10, 0x01, 0x03};
    EXPECT_EQ(HexCodeText(bytes), "0x52 0xF0 0x10 0x01 0x03");
    EXPECT_EQ(ParseHexCodeText("0x52 0xF0 0x10 0x01 0x03"), bytes);
    for (const char* bad : {"0x52 0xF0 0x10 0x01 0x0", "0x52 0xF0 0x10 0x01 0x03 ", "0x52 0xf0 0x10 0x01 0x03",
                            "0x52_0xF0 0x10 0x01 0x03", "1x52 0xF0 0x10 0x01 0x03", "0x52 0xF0 0x10 0x0G 0x03", ""})
        EXPECT_FALSE(ParseHexCodeText(bad)) << bad;
}

TEST(ParseTable, SplitsRecordsAndReportsCutOffs) {
    const std::string one = std::string("\x52\xF0\x10\x01\x03", 5) + "ABC";
    const std::string empty_name("\x13\x00\x62\x0C\x00", 5);
    auto parsed = ParseTable(one + empty_name);
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[0].name, "ABC");
    EXPECT_EQ(parsed.records[1].name, "");
    EXPECT_EQ(SerializeTable(parsed.records), one + empty_name);

    EXPECT_TRUE(ParseTable("").records.empty());
    EXPECT_FALSE(ParseTable("").error);

    struct Cut { std::size_t length; std::size_t record; std::size_t offset; };
    for (const Cut& c : {Cut{2, 1, 0}, Cut{6, 1, 0}, Cut{10, 2, 8}, Cut{12, 2, 8}}) {
        auto cut = ParseTable(std::string_view(one + empty_name).substr(0, c.length));
        ASSERT_TRUE(cut.error) << c.length;
        EXPECT_EQ(cut.error->record, c.record);
        EXPECT_EQ(cut.error->offset, c.offset);
        EXPECT_TRUE(cut.records.empty());
    }
}

TEST(CodePage, EveryByteIsItsOwnCharacter) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string text = DecodeCodePage(all);
    for (int b = 0; b < 256; ++b)
        for (int c = b + 1; c < 256; ++c) ASSERT_NE(text[b], text[c]) << b << " " << c;
    EXPECT_EQ(EncodeCodePage(text), all);
    EXPECT_EQ(ByteToUnicode(0xB9), u'\u2116');  // numero sign
    EXPECT_EQ(ByteToUnicode(0xC0), u'\u0410');
    EXPECT_EQ(ByteToUnicode(0xFF), u'\u044F');
    EXPECT_EQ(ByteToUnicode(0x88), u'\u20AC');
    EXPECT_FALSE(EncodeCodePage(u"\u00E9"));  // e-acute has no byte in this code page
}
