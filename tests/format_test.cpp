#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// Each nibble n becomes the character '0' + n, low nibble first. The first byte holds MCC digits 1
// and 2, the low half of the second MCC digit 3, the third byte MNC digits 1 and 2. MNC digit 3
// sits in the high half of the second byte, where 15 means there is none: 0x13 0x00 0x62 reads 3,
// 1, 0, then 2, 6 and the 0 from the middle byte.
TEST(PlmnToText, ExamplesAndOddNibbles) {
    struct Case {
        std::uint8_t b0, b1, b2;
        const char* text;
    };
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
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const std::string text = ByteToHex(static_cast<std::uint8_t>(b));
        // The fixed width of four lets other code cut groups out of a longer text by position.
        ASSERT_EQ(text.size(), 4u);
        EXPECT_TRUE(IsByteText(text));
        EXPECT_EQ(HexToByte(text), b) << text;
    }
}

TEST(HexToByte, ReadsOnlyCharactersThreeAndFour) {
    EXPECT_EQ(HexToByte("zzF0"), 0xF0);                                    // the leading "0x" is not checked
    // 'a' is 97, and 97 - 55 gives 42, so the result is 0x2A and not 0x0A; only capitals give the
    // digit they stand for.
    EXPECT_EQ(HexToByte("0x0a"), (0 * 16 + ('a' - 55)) & 0xFF);            // small letters follow the plain rule
    // Each NUL counts as 0 - 48, so the sum is 17 * -48 = -816, whose low byte is 0xD0.
    EXPECT_EQ(HexToByte("0x"), ((16u * (0u - 48u)) + (0u - 48u)) & 0xFF);  // missing characters count as NUL
}

// Packs digits in the order PlmnToText unpacks them. For 001-999 the middle byte is 0x91: MNC
// digit 3 in the high half, MCC digit 3 in the low half. A two-digit MNC puts F there instead, as
// in 0xF9 for 999-01.
TEST(MccMncToHex, AgreesWithPlmnToText) {
    struct Case {
        const char* mcc;
        const char* mnc;
        const char* groups;
        const char* text;
    };
    const Case cases[] = {
        {"250", "01", "0x52 0xF0 0x10", "250-01"},
        {"310", "260", "0x13 0x00 0x62", "310-260"},
        {"999", "01", "0x99 0xF9 0x10", "999-01"},
        {"001", "999", "0x00 0x91 0x99", "001-999"},
    };
    for (const Case& c : cases) {
        const std::string groups = MccMncToHex(c.mcc, c.mnc);
        EXPECT_EQ(groups, c.groups);
        // Three groups of four and two separators make 14. This has to stop the test on failure,
        // since substr(10, 4) throws on a text shorter than 10.
        ASSERT_EQ(groups.size(), 14u);
        EXPECT_EQ(
            PlmnToText(HexToByte(groups.substr(0, 4)), HexToByte(groups.substr(5, 4)), HexToByte(groups.substr(10, 4))),
            c.text);
    }
}

TEST(HexCodeText, FormsAndStrictReading) {
    const std::array<std::uint8_t, 5> bytes{0x52, 0xF0, 0x10, 0x01, 0x03};
    EXPECT_EQ(HexCodeText(bytes), "0x52 0xF0 0x10 0x01 0x03");
    EXPECT_EQ(ParseHexCodeText("0x52 0xF0 0x10 0x01 0x03"), bytes);
    // In order: a digit short, a trailing space, small letters, a wrong separator, a wrong prefix,
    // a letter past F, and nothing at all. HexToByte would turn several of these into a number
    // without complaint, so the strict reader has to do the checking itself.
    for (const char* bad : {"0x52 0xF0 0x10 0x01 0x0", "0x52 0xF0 0x10 0x01 0x03 ", "0x52 0xf0 0x10 0x01 0x03",
                            "0x52_0xF0 0x10 0x01 0x03", "1x52 0xF0 0x10 0x01 0x03", "0x52 0xF0 0x10 0x0G 0x03", ""})
        EXPECT_FALSE(ParseHexCodeText(bad)) << bad;
}

TEST(RecordBytesText, EveryByteOfTheRecordShows) {
    struct Case {
        TableRecord record;
        const char* text;
    };
    const Case cases[] = {
        {{{0x52, 0xF0, 0x10}, 0x01, "\xF7\xC5\xCC"}, "52 F0 10 01 03 | F7 C5 CC"},
        {{{0x13, 0x00, 0x62}, 0x0C, ""}, "13 00 62 0C 00"},  // no name: no bar
        {{{0x00, 0x00, 0x00}, 0x00, std::string("A\0\x01\x7F\xFF", 5)}, "00 00 00 00 05 | 41 00 01 7F FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordBytesText(c.record), c.text) << c.text;
    EXPECT_EQ(RecordBytesText({{0x52, 0xF0, 0x10}, 0x01, std::string(255, 'x')}).size(),
              260u * 3 - 1 + 2);  // the bar and its blank
}

TEST(RecordBytesText, ReadsBackAsTheRealTableBytes) {
    const QString path = testsupport::FixturePath();
    if (!QFile::exists(path)) GTEST_SKIP() << "fixture not present";
    const std::string file = testsupport::ReadAll(path);
    const auto parsed = ParseTable(file);
    ASSERT_FALSE(parsed.error);
    std::string again;
    for (const TableRecord& record : parsed.records) {
        std::string text = RecordBytesText(record);
        if (const auto bar = text.find(" |"); bar != std::string::npos) text.erase(bar, 2);
        for (std::size_t k = 0; k < text.size(); k += 3)
            again += static_cast<char>(std::stoi(text.substr(k, 2), nullptr, 16));
    }
    EXPECT_EQ(again, file);
}

// A record is five bytes and then the name; the fifth byte is the name's length. The two records
// here take 5 + 3 = 8 and 5 + 0 = 5 bytes, 13 together.
TEST(ParseTable, SplitsRecordsAndReportsCutOffs) {
    // The name is a separate literal because a hex escape takes as many hex digits as follow:
    // "\x03ABC" would be read as one escape.
    const std::string one = std::string("\x52\xF0\x10\x01\x03", 5) + "ABC";
    // The explicit length keeps the NUL bytes; without it the string would end after 0x13.
    const std::string empty_name("\x13\x00\x62\x0C\x00", 5);
    auto parsed = ParseTable(one + empty_name);
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[0].name, "ABC");
    EXPECT_EQ(parsed.records[1].name, "");
    EXPECT_EQ(SerializeTable(parsed.records), one + empty_name);

    EXPECT_TRUE(ParseTable("").records.empty());
    EXPECT_FALSE(ParseTable("").error);

    struct Cut {
        std::size_t length;
        std::size_t record;
        std::size_t offset;
    };
    // Records count from 1, and the offset is where the cut record starts, not where the data
    // ends. Lengths 2, 10 and 12 end inside the five leading bytes, 6 inside the name "ABC". The
    // second record starts at 8, hence that offset for both 10 and 12.
    for (const Cut& c : {Cut{2, 1, 0}, Cut{6, 1, 0}, Cut{10, 2, 8}, Cut{12, 2, 8}}) {
        auto cut = ParseTable(std::string_view(one + empty_name).substr(0, c.length));
        ASSERT_TRUE(cut.error) << c.length;
        EXPECT_EQ(cut.error->record, c.record);
        EXPECT_EQ(cut.error->offset, c.offset);
        // Holds for lengths 10 and 12 too, where the first record is complete: an error leaves no
        // partial table.
        EXPECT_TRUE(cut.records.empty());
    }
}

TEST(CodePage, EveryByteIsItsOwnCharacter) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::u16string text = DecodeCodePage(all, kDefaultCodePage);
    for (int b = 0; b < 256; ++b)
        for (int c = b + 1; c < 256; ++c) ASSERT_NE(text[b], text[c]) << b << " " << c;
    EXPECT_EQ(EncodeCodePage(text, kDefaultCodePage), all);
    EXPECT_EQ(ByteToUnicode(0xB9, kDefaultCodePage), u'\u2116');  // numero sign
    EXPECT_EQ(ByteToUnicode(0xC0, kDefaultCodePage), u'\u0410');
    EXPECT_EQ(ByteToUnicode(0xFF, kDefaultCodePage), u'\u044F');
    EXPECT_EQ(ByteToUnicode(0x88, kDefaultCodePage), u'\u20AC');
    EXPECT_FALSE(EncodeCodePage(u"\u00E9", kDefaultCodePage));  // e-acute has no byte in this code page
}

TEST(CodePage, EveryByteRoundTripsThroughEveryPage) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (CodePageId page : kCodePages) {
        const std::string name(CodePageName(page));
        for (int b = 0; b < 256; ++b) {
            const char16_t c = ByteToUnicode(static_cast<unsigned char>(b), page);
            // The byte is written before std::hex so that it stays decimal, and the cast prints
            // the character as a number.
            EXPECT_EQ(UnicodeToByte(c, page), b) << name << " byte " << b << " U+" << std::hex << int(c);
        }
        const std::u16string text = DecodeCodePage(all, page);
        EXPECT_EQ(EncodeCodePage(text, page), all) << name;
        // Bytes 0 to 127 are compared with Windows-1252, whose lower half is ASCII.
        EXPECT_EQ(text.substr(0, 128), DecodeCodePage(all.substr(0, 128), CodePageId::Windows1252))
            << name << " keeps ASCII";
    }
}

TEST(CodePage, CharactersAsIconvGivesThem) {
    // iconv -f PAGE -t UTF-16BE; bytes iconv leaves unassigned as Windows maps them.
    struct Case {
        CodePageId page;
        unsigned char byte;
        char16_t c;
    };
    using P = CodePageId;
    // Unassigned bytes still need a character of their own, or the round trip over all 256 bytes
    // would lose them. Some become the control character of the same number, as 0x98 in
    // Windows-1251; others go to the private use area, as 0xAA in Windows-1253, which gives
    // U+F8F9.
    const Case cases[] = {
        {P::Windows1251, 0xB9, u'\u2116'}, {P::Windows1251, 0xC0, u'\u0410'}, {P::Windows1251, 0xFF, u'\u044F'},
        {P::Windows1251, 0x88, u'\u20AC'}, {P::Windows1251, 0x98, u'\u0098'}, {P::Windows1250, 0x8A, u'\u0160'},
        {P::Windows1250, 0xA5, u'\u0104'}, {P::Windows1250, 0x81, u'\u0081'}, {P::Windows1252, 0x80, u'\u20AC'},
        {P::Windows1252, 0x9F, u'\u0178'}, {P::Windows1252, 0x8D, u'\u008D'}, {P::Windows1253, 0xC1, u'\u0391'},
        {P::Windows1253, 0xA2, u'\u0386'}, {P::Windows1253, 0xAA, u'\uF8F9'}, {P::Windows1253, 0xD2, u'\uF8FA'},
        {P::Windows1253, 0xFF, u'\uF8FB'}, {P::Windows1254, 0xD0, u'\u011E'}, {P::Windows1254, 0xDD, u'\u0130'},
        {P::Windows1254, 0xFE, u'\u015F'}, {P::Windows1257, 0xC0, u'\u0104'}, {P::Windows1257, 0xFF, u'\u02D9'},
        {P::Windows1257, 0xA1, u'\uF8FC'}, {P::Windows1257, 0xA5, u'\uF8FD'}, {P::Iso8859_1, 0xA4, u'\u00A4'},
        {P::Iso8859_1, 0xE9, u'\u00E9'},   {P::Iso8859_1, 0x80, u'\u0080'},   {P::Iso8859_2, 0xA1, u'\u0104'},
        {P::Iso8859_2, 0xB9, u'\u0161'},   {P::Iso8859_2, 0xFF, u'\u02D9'},   {P::Iso8859_5, 0xB0, u'\u0410'},
        {P::Iso8859_5, 0xF0, u'\u2116'},   {P::Iso8859_5, 0xFF, u'\u045F'},   {P::Koi8R, 0xC1, u'\u0430'},
        {P::Koi8R, 0xE1, u'\u0410'},       {P::Koi8R, 0xB3, u'\u0401'},       {P::Koi8U, 0xA4, u'\u0454'},
        {P::Koi8U, 0xAD, u'\u0491'},       {P::Koi8U, 0xBD, u'\u0490'},       {P::Cp866, 0x80, u'\u0410'},
        {P::Cp866, 0xA0, u'\u0430'},       {P::Cp866, 0xFC, u'\u2116'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByteToUnicode(c.byte, c.page), c.c) << CodePageName(c.page) << " byte " << int(c.byte);
        EXPECT_EQ(UnicodeToByte(c.c, c.page), c.byte) << CodePageName(c.page) << " byte " << int(c.byte);
    }
    // Characters a page lacks have no byte.
    EXPECT_FALSE(UnicodeToByte(u'\u00E9', P::Windows1251));
    EXPECT_FALSE(UnicodeToByte(u'\u0410', P::Windows1252));
    // Windows-1251 does have a byte for U+0098, so the control characters must not be let through
    // for every page alike.
    EXPECT_FALSE(UnicodeToByte(u'\u0098', P::Koi8R));
    // Byte 0x80 is the euro sign in Windows-1252 but U+0080 here.
    EXPECT_FALSE(UnicodeToByte(u'\u20AC', P::Iso8859_1));
    // The largest char16_t value, so a lookup has to cope with the end of the range.
    EXPECT_FALSE(UnicodeToByte(u'\uFFFF', P::Cp866));
}

TEST(CodePage, NamesForMenusAndForUsers) {
    for (CodePageId page : kCodePages) EXPECT_EQ(CodePageFromName(CodePageName(page)), page) << CodePageName(page);
    EXPECT_EQ(CodePageName(CodePageId::Windows1251), "Windows-1251");
    EXPECT_EQ(CodePageName(CodePageId::Iso8859_5), "ISO-8859-5");
    EXPECT_EQ(CodePageName(CodePageId::Koi8U), "KOI8-U");
    EXPECT_EQ(CodePageName(CodePageId::Cp866), "CP866");
    using P = CodePageId;
    // Case does not matter, the separator may be '-', '_' or absent, and a Windows page may go by
    // its bare number.
    const std::pair<const char*, P> known[] = {
        {"windows-1251", P::Windows1251},
        {"1251", P::Windows1251},
        {"cp1251", P::Windows1251},
        {"CP-1250", P::Windows1250},
        {"Windows1257", P::Windows1257},
        {"koi8-r", P::Koi8R},
        {"KOI8_U", P::Koi8U},
        {"iso-8859-5", P::Iso8859_5},
        {"ISO8859-2", P::Iso8859_2},
        {"latin1", P::Iso8859_1},
        {"cp866", P::Cp866},
        {"IBM866", P::Cp866},
    };
    for (const auto& [name, page] : known) EXPECT_EQ(CodePageFromName(name), page) << name;
    // A name must match as a whole: a family without its number, a number outside the list and a
    // trailing letter all give no page.
    for (const char* unknown : {"", "utf-8", "1255", "windows-", "koi8", "iso-8859", "cp1251x"})
        EXPECT_FALSE(CodePageFromName(unknown)) << unknown;
}

TEST(PlmnFromText, EveryByteTripleComesBackFromItsText) {
    // Covers all 16,777,216 triples; v holds them as one number, so 0x52F010 stands for 0x52 0xF0
    // 0x10.
    for (std::uint32_t v = 0; v < (1u << 24); ++v) {
        const auto b0 = static_cast<std::uint8_t>(v >> 16), b1 = static_cast<std::uint8_t>(v >> 8),
                   b2 = static_cast<std::uint8_t>(v);
        const std::string text = PlmnToText(b0, b1, b2);
        const std::string_view view(text);
        // The MCC always fills three characters, so the dash is at index 3 and the MNC, two or
        // three long, starts at 4.
        const auto bytes = PlmnFromText(view.substr(0, 3), view.substr(4));
        // A plain test with an early return reports the first mismatch only; an expectation for
        // each triple could print millions of lines.
        if (!bytes || (*bytes)[0] != b0 || (*bytes)[1] != b1 || (*bytes)[2] != b2) {
            ADD_FAILURE() << text << " does not give back " << std::hex << v;
            return;
        }
    }
    // The texts agree with the hex code groups AddEntry writes.
    EXPECT_EQ(PlmnFromText("250", "01"), (std::array<std::uint8_t, 3>{0x52, 0xF0, 0x10}));
    EXPECT_EQ(PlmnFromText("310", "260"), (std::array<std::uint8_t, 3>{0x13, 0x00, 0x62}));
    EXPECT_EQ(PlmnFromText(";?<", "=>"), (std::array<std::uint8_t, 3>{0xFB, 0xFC, 0xED}));
    EXPECT_EQ(PlmnFromText("250", "01?"), PlmnFromText("250", "01"));  // '?' is the filler
    // The MCC must have three characters and the MNC two or three, each from '0' to '?'. '/' and
    // '@' are the direct neighbours of that range, so they catch a bound that is off by one.
    for (const auto& [mcc, mnc] : std::initializer_list<std::pair<const char*, const char*>>{{"25", "01"},
                                                                                             {"2500", "01"},
                                                                                             {"250", "1"},
                                                                                             {"250", "0123"},
                                                                                             {"25a", "01"},
                                                                                             {"250", "0@"},
                                                                                             {"250", "/1"},
                                                                                             {"", ""},
                                                                                             {"2 0", "01"}})
        EXPECT_FALSE(PlmnFromText(mcc, mnc)) << mcc << "-" << mnc;
}
