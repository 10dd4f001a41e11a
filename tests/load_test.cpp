#include "platform/RtlFile.h"
#include "table/TableFile.h"
#include "TestSupport.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace testsupport;

TEST(LoadTable, GeneratedTableFillsNumberedRows) {
    QTemporaryDir dir;
    const auto recs = GeneratedTable(40);
    const QString path = WriteTemp(dir, "plmn_text_table.bin", Encode(recs));
    EntryModel g;
    LoadTableFile(g, path);

    ASSERT_EQ(g.RowCount(), 41);
    for (int r = 1; r <= 40; ++r) {
        const Rec& rec = recs[r - 1];
        EXPECT_EQ(g.Cells(colNumber, r), std::to_string(r));
        EXPECT_EQ(g.Cells(colName, r), rec.name);
        EXPECT_EQ(g.Cells(colMccMnc, r), PlmnToText(rec.b0, rec.b1, rec.b2));
        EXPECT_EQ(g.Cells(colBand, r), ByteToHex(rec.band));
        EXPECT_EQ(g.Cells(colHexCode, r),
                  HexCodeText({rec.b0, rec.b1, rec.b2, rec.band, static_cast<std::uint8_t>(rec.name.size())}));
    }
    EXPECT_EQ(g.Cells(colHexCode, 1).substr(20), "0x00");  // name of length 0
    EXPECT_EQ(g.Cells(colHexCode, 2).substr(20), "0xFF");  // name of length 255
    EXPECT_EQ(ModelBytes(g), Encode(recs));
}

TEST(LoadTable, OneRecordAndEmptyFile) {
    QTemporaryDir dir;
    EntryModel g;
    LoadTableFile(g, WriteTemp(dir, "one.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "ABC"}})));
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(colMccMnc, 1), "250-01");
    EXPECT_EQ(g.Cells(colHexCode, 1), "0x52 0xF0 0x10 0x01 0x03");

    LoadTableFile(g, WriteTemp(dir, "empty.bin", ""));
    EXPECT_EQ(g.RowCount(), 1);  // a table of no entries: header only
    EXPECT_EQ(ModelBytes(g), "");
}

TEST(LoadTable, FailuresLeaveTheGridAsItWas) {
    QTemporaryDir dir;
    const std::string good = Encode({{0x52, 0xF0, 0x10, 0x01, "ABC"}, {0x13, 0x00, 0x62, 0x0C, "XY"}});
    struct Case {
        const char* what;
        QString path;
        std::string message;
    };
    const Case cases[] = {
        {"missing", dir.filePath("missing.bin"), "File not found"},
        {"folder", dir.path(), "File access denied"},
        {"cut in the fixed part", WriteTemp(dir, "cut1.bin", good.substr(0, 11)),
         "Read beyond end of file. Record 2, which starts at byte offset 8, is cut off"},
        {"cut in the name", WriteTemp(dir, "cut2.bin", good.substr(0, good.size() - 1)),
         "Read beyond end of file. Record 2, which starts at byte offset 8, is cut off"},
        {"cut in the first record", WriteTemp(dir, "cut3.bin", good.substr(0, 3)),
         "Read beyond end of file. Record 1, which starts at byte offset 0, is cut off"},
    };
    for (const Case& c : cases) {
        EntryModel g;
        LoadTableFile(g, WriteTemp(dir, "before.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "before"}})));
        const auto before = Snapshot(g);
        try {
            LoadTableFile(g, c.path);
            ADD_FAILURE() << c.what << " loaded";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
        EXPECT_EQ(Snapshot(g), before) << c.what;
    }
}

TEST(LoadTable, RealTableRoundTrips) {
    const QString path = FixturePath();
    if (!QFile::exists(path)) GTEST_SKIP() << "fixture not present";
    EntryModel g;
    LoadTableFile(g, path);
    EXPECT_EQ(g.RowCount(), 985);
    EXPECT_EQ(g.Cells(colNumber, 984), "984");
    EXPECT_EQ(ModelBytes(g), ReadAll(path));
}
