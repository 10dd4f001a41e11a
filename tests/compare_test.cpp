// Comparing two tables by MCC-MNC: each kind of difference, duplicates paired
// in file order, the same result whatever the grid's sort; copying the other
// table's entries over as one undo step; the diff text and its exit codes.
#include "TestSupport.h"
#include "table/Compare.h"
#include "table/Editing.h"
#include "table/TableFile.h"
#include "table/Sorting.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>

using namespace testsupport;

namespace {

// A record for an MCC and a two- or three-digit MNC, encoded by hand.
Rec R(const char* mcc, const char* mnc, const char* name, std::uint8_t band) {
    const auto d = [](char c) { return static_cast<std::uint8_t>(c - '0'); };
    const std::uint8_t mnc3 = mnc[2] ? d(mnc[2]) : 0x0F;
    return {static_cast<std::uint8_t>(d(mcc[1]) << 4 | d(mcc[0])), static_cast<std::uint8_t>(mnc3 << 4 | d(mcc[2])),
            static_cast<std::uint8_t>(d(mnc[1]) << 4 | d(mnc[0])), band, name};
}

const std::vector<Rec> kHere = {
    R("250", "01", "MTS", 0x01),        // 1  same there
    R("250", "02", "MegaFon", 0x01),    // 2  name differs
    R("250", "20", "Tele2", 0x03),      // 3  pairs with the first 250-20 there: same
    R("310", "260", "T-Mobile", 0x13),  // 4  same
    R("250", "20", "Tele2 B", 0x03),    // 5  pairs with the second 250-20 there: name and band differ
    R("250", "11", "Yota", 0x04),       // 6  band differs
    R("250", "99", "Beeline", 0x01),    // 7  same
    R("255", "01", "Kyivstar", 0x02),   // 8  only here
    R("250", "001", "Odd", 0x01),       // 9  only here: not 250-01
};
const std::vector<Rec> kThere = {
    R("250", "11", "Yota", 0x08),       // 1
    R("250", "02", "Megafon", 0x01),    // 2
    R("310", "260", "T-Mobile", 0x13),  // 3
    R("250", "20", "Tele2", 0x03),      // 4
    R("250", "01", "MTS", 0x01),        // 5
    R("250", "20", "Tele2 C", 0x05),    // 6
    R("250", "20", "Tele2 D", 0x03),    // 7  a third 250-20: only there
    R("250", "99", "Beeline", 0x01),    // 8
    R("260", "01", "Plus", 0x0C),       // 9  only there
    R("310", "26", "Two", 0x01),        // 10 only there: not 310-260
};

// The entries from the sixth on, then the first five: the two 250-20 keep their order.
std::vector<Rec> Rotated(std::vector<Rec> recs) {
    std::rotate(recs.begin(), recs.begin() + 5, recs.end());
    return recs;
}

// A line as "kind code here-number/there-number here-name|there-name".
std::vector<std::string> Lines(const TableComparison& c) {
    std::vector<std::string> out;
    for (const CompareLine& l : c.lines) {
        const char* kind = l.kind == CompareKind::OnlyHere ? "-" : l.kind == CompareKind::OnlyThere ? "+" : "~";
        out.push_back(std::string(kind) + " " + l.mccMnc + " " + std::to_string(l.number) + "/" +
                      std::to_string(l.otherNumber) + " " + l.here.name + "|" + l.there.name);
    }
    return out;
}

const std::vector<std::string> kExpectedLines = {
    "- 250-001 9/0 Odd|",    "~ 250-02 2/2 MegaFon|Megafon", "~ 250-11 6/1 Yota|Yota", "~ 250-20 5/6 Tele2 B|Tele2 C",
    "+ 250-20 0/7 |Tele2 D", "- 255-01 8/0 Kyivstar|",       "+ 260-01 0/9 |Plus",     "+ 310-26 0/10 |Two",
};

TEST(CompareTables, EachKindOfDifferenceGivesExactlyThoseLines) {
    const TableComparison c = CompareTables(Records(kHere), Records(kThere));
    EXPECT_EQ(Lines(c), kExpectedLines);
    EXPECT_EQ(c.onlyHere, 2);
    EXPECT_EQ(c.onlyThere, 3);
    EXPECT_EQ(c.differs, 3);
    EXPECT_EQ(c.hereCount, 9);
    EXPECT_EQ(c.thereCount, 10);
    EXPECT_FALSE(c.Equal());

    const CompareLine& band = c.lines[2];
    EXPECT_FALSE(band.NameDiffers());
    EXPECT_TRUE(band.BandDiffers());
    EXPECT_EQ(band.here.band, 0x04);
    EXPECT_EQ(band.there.band, 0x08);
    EXPECT_TRUE(c.lines[1].NameDiffers());
    EXPECT_FALSE(c.lines[1].BandDiffers());

    // The other way round, each side's lines change places.
    const TableComparison back = CompareTables(Records(kThere), Records(kHere));
    EXPECT_EQ(back.onlyHere, 3);
    EXPECT_EQ(back.onlyThere, 2);
    EXPECT_EQ(back.differs, 3);

    // The same entries in another order are equal, as long as the entries
    // of one code keep their order: duplicates pair in file order.
    EXPECT_TRUE(CompareTables(Records(kHere), Records(Rotated(kHere))).Equal());
    const std::vector<Rec> reversed(kHere.rbegin(), kHere.rend());
    EXPECT_EQ(Lines(CompareTables(Records(kHere), Records(reversed))),
              (std::vector<std::string>{"~ 250-20 3/5 Tele2|Tele2 B", "~ 250-20 5/7 Tele2 B|Tele2"}));
}

TEST(CompareTables, TheGridComparesInFileOrderWhateverItsSort) {
    EntryModel grid;
    LoadRecords(grid, Records(kHere));
    SortEntries(grid, sortByName);
    ASSERT_NE(grid.Cells(colNumber, 1), "1");
    EXPECT_EQ(Lines(CompareTables(grid, Records(kThere))), kExpectedLines);
}

class CopyFromOtherTest : public ::testing::Test {
public:
    EntryModel grid;
    QUndoStack stack;
    void SetUp() override { LoadRecords(grid, Records(kHere)); }
};

TEST_F(CopyFromOtherTest, CopiesAddsAndReplacesAsOneStepThatUndoes) {
    const std::string before = ModelBytes(grid);
    const auto rowsBefore = Snapshot(grid);
    const TableComparison c = CompareTables(grid, Records(kThere));

    auto* step = new CopyFromOtherStep(grid, c.lines);  // every line, those only here included
    EXPECT_EQ(step->Applied(), 5);
    EXPECT_EQ(step->Skipped(), 1);  // the third 250-20: the table holds that code already
    EXPECT_EQ(step->text(), "Copy 5 entries");
    stack.push(step);

    std::vector<Rec> expected = kHere;
    expected[1].name = "Megafon";
    expected[4] = R("250", "20", "Tele2 C", 0x05);
    expected[5].band = 0x08;
    expected.push_back(R("260", "01", "Plus", 0x0C));
    expected.push_back(R("310", "26", "Two", 0x01));
    const std::string after = Encode(expected);
    EXPECT_EQ(ModelBytes(grid), after);
    EXPECT_EQ(grid.Cells(colNumber, 11), "11");
    EXPECT_EQ(grid.Cells(colMccMnc, 11), "310-26");
    EXPECT_EQ(grid.Cells(colBand, 6), "0x08");
    EXPECT_TRUE(CompareTables(grid, Records(kThere)).lines.size() == 3u);  // 2 only here, 250-20 D

    stack.undo();
    EXPECT_EQ(Snapshot(grid), rowsBefore);
    stack.redo();
    EXPECT_EQ(ModelBytes(grid), after);

    // Found by number after a sort: undo, redo and undo again, then back to file order.
    SortEntries(grid, sortByName);
    stack.undo();
    stack.redo();
    SortEntries(grid, sortUnsorted);
    EXPECT_EQ(ModelBytes(grid), after);
    SortEntries(grid, sortByMccMnc);
    stack.undo();
    SortEntries(grid, sortUnsorted);
    EXPECT_EQ(ModelBytes(grid), before);
    EXPECT_EQ(grid.RowCount(), 10);
}

TEST_F(CopyFromOtherTest, OneLineNamesTheEntryAndStaleLinesAreLeftOut) {
    const TableComparison c = CompareTables(grid, Records(kThere));
    CopyFromOtherStep one(grid, {c.lines[1]});
    EXPECT_EQ(one.text(), "Copy 250-02 Megafon");

    // The table changed after the comparison: entry 2 deleted (the numbers
    // after it close up) and 260-01 added by hand.
    RemoveEntries(grid, {2});
    ASSERT_TRUE(AddNewEntry(grid, {"Plus", "260", "01", "0x0C"}).added);
    const auto rows = Snapshot(grid);
    auto* step = new CopyFromOtherStep(grid, {c.lines[1], c.lines[3], c.lines[6]});
    EXPECT_EQ(step->Applied(), 0);
    EXPECT_EQ(step->Skipped(), 3);
    stack.push(step);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(Snapshot(grid), rows);
}

TEST(CopyFromOther, NeverTakesTheTablePastTheMostEntriesATableMayHave) {
    // One entry short of the limit: of two new codes only the first is copied.
    std::vector<Rec> full;
    for (int i = 0; i < kMaxTableEntries - 1; ++i)
        full.push_back({0x52, 0xF0, 0x10, 0x01, std::to_string(i)});  // equal codes, as phones' tables may hold
    EntryModel model;
    model.Load(Encode(full));
    const TableComparison c =
        CompareTables(model, Records({R("260", "01", "Plus", 0x0C), R("260", "02", "Era", 0x0C)}));
    auto* step = new CopyFromOtherStep(model, c.lines);
    EXPECT_EQ(step->Applied(), 1);
    EXPECT_EQ(step->OverLimit(), 1);
    EXPECT_EQ(step->Skipped(), 0);
    QUndoStack stack;
    stack.push(step);
    EXPECT_EQ(model.EntryCount(), kMaxTableEntries);
    EXPECT_EQ(model.Cells(colMccMnc, kMaxTableEntries), "260-01");
}

TEST(DiffText, HeaderCountsAndOneLinePerDifference) {
    const std::vector<Rec> a = {R("250", "01", "\xCC\xD2\xD1", 0x13), R("310", "260", "T-Mobile", 0x13),
                                R("250", "02", "MegaFon", 0x01)};
    const std::vector<Rec> b = {R("250", "02", "MegaFon", 0x01), R("310", "260", "T-Mobile US", 0x13),
                                R("250", "99", "Beeline", 0x01)};
    const TableComparison c = CompareTables(Records(a), Records(b));
    EXPECT_EQ(DiffText(c, "a.bin", "b.bin", kDefaultCodePage),
              "a.bin: 3 entries, b.bin: 3 entries\n"
              "only in a.bin: 1, only in b.bin: 1, different: 1\n"
              "- 250-01   #1  \"\u041C\u0422\u0421\" 0x13\n"
              "+ 250-99   #3  \"Beeline\" 0x01\n"
              "~ 310-260  #2  \"T-Mobile\" 0x13  |  #2  \"T-Mobile US\" 0x13\n"
              "order: 1 entry moved\n");  // 250-02 went from last to first
    EXPECT_EQ(DiffExitCode(c), 1);
    const TableComparison same = CompareTables(Records(a), Records(a));
    EXPECT_EQ(DiffText(same, "a.bin", "c.bin", kDefaultCodePage),
              "a.bin: 3 entries, c.bin: 3 entries\nno differences\n");
    EXPECT_EQ(DiffExitCode(same), 0);

    // Order: a line of its own, and the exit status of a difference.
    const TableComparison swapped = CompareTables(Records(a), Records({a[1], a[0], a[2]}));
    EXPECT_EQ(DiffText(swapped, "a.bin", "d.bin", kDefaultCodePage),
              "a.bin: 3 entries, d.bin: 3 entries\nthe same entries in another order: 1 entry moved\n");
    EXPECT_EQ(DiffExitCode(swapped), 1);
}

TEST(CompareTables, CountsTheFewestEntriesThatMoved) {
    const auto moved = [](std::vector<std::size_t> order) {
        std::vector<Rec> there;
        for (std::size_t k : order) there.push_back(kHere[k]);
        return CompareTables(Records(kHere), Records(there)).moved;
    };
    EXPECT_EQ(moved({0, 1, 2, 3, 4, 5, 6, 7, 8}), 0);
    EXPECT_EQ(moved({1, 2, 3, 4, 5, 6, 7, 8, 0}), 1) << "the first to the end";
    EXPECT_EQ(moved({0, 1, 3, 2, 4, 5, 6, 7, 8}), 1) << "two neighbours swapped";
    EXPECT_EQ(moved({5, 6, 7, 8, 0, 1, 2, 3, 4}), 4) << "rotated: the shorter run moves";
    EXPECT_EQ(moved({8, 1, 2, 3, 4, 5, 6, 7}), 1) << "one gone, one moved: only pairs count";
    EXPECT_EQ(CompareTables(Records(kHere), Records(kThere)).moved, 3);
}

TEST(RunTableDiff, ExitCodesAndMessages) {
    QTemporaryDir dir;
    const QString here = WriteTemp(dir, "here.bin", Encode(kHere));
    const QString reordered = WriteTemp(dir, "reordered.bin", Encode(Rotated(kHere)));
    const QString there = WriteTemp(dir, "there.bin", Encode(kThere));
    const QString cut = WriteTemp(dir, "cut.bin", Encode(kHere).substr(0, 7));
    std::string out, err;
    EXPECT_EQ(RunTableDiff(here, here, kDefaultCodePage, out, err), 0);
    EXPECT_EQ(out, here.toStdString() + ": 9 entries, " + here.toStdString() + ": 9 entries\nno differences\n");
    EXPECT_EQ(err, "");

    // The same entries in another order are another file.
    out.clear();
    EXPECT_EQ(RunTableDiff(here, reordered, kDefaultCodePage, out, err), 1);
    EXPECT_EQ(out, here.toStdString() + ": 9 entries, " + reordered.toStdString() +
                       ": 9 entries\nthe same entries in another order: 4 entries moved\n");
    EXPECT_EQ(err, "");

    out.clear();
    EXPECT_EQ(RunTableDiff(here, there, kDefaultCodePage, out, err), 1);
    EXPECT_EQ(out, DiffText(CompareTables(Records(kHere), Records(kThere)), here, there, kDefaultCodePage));
    EXPECT_EQ(err, "");

    for (const QString& bad : {dir.filePath("missing.bin"), cut}) {
        out.clear();
        err.clear();
        EXPECT_EQ(RunTableDiff(here, bad, kDefaultCodePage, out, err), 2);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err.rfind("quennel diff: " + bad.toStdString() + ": ", 0), 0u) << err;
    }
    EXPECT_NE(err.find("cut off"), std::string::npos) << err;
}

}  // namespace
