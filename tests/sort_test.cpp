#include "format/CodePage.h"
#include "platform/RtlFile.h"
#include "table/TableFile.h"
#include "table/Sorting.h"
#include "ReferenceSort.h"
#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace testsupport;

namespace {

struct Row {
    int number;
    std::string name, mccMnc;
};

// The PLMN bytes an MCC-MNC text stands for.
std::array<std::uint8_t, 3> Plmn(const std::string& code) {
    const auto dash = code.find('-');
    return *PlmnFromText(std::string_view(code).substr(0, dash), std::string_view(code).substr(dash + 1));
}

void Fill(EntryModel& grid, const std::vector<Row>& rows) {
    std::vector<Entry> entries;
    for (const Row& r : rows) entries.push_back({r.number, {Plmn(r.mccMnc), 0x01, r.name}});
    grid.AssignEntries(std::move(entries));
}

std::vector<CellRow> Rows(const EntryModel& grid) {
    std::vector<CellRow> rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows.push_back(RowCells(grid, r));
    return rows;
}

std::vector<std::string> Numbers(const EntryModel& grid) {
    std::vector<std::string> numbers;
    for (int r = 1; r < grid.RowCount(); ++r) numbers.push_back(grid.Cells(colNumber, r));
    return numbers;
}

// Entries numbered 1, 2, ... in the given order, keyed by name or by MCC-MNC.
std::vector<Row> Named(const std::vector<std::string>& names) {
    std::vector<Row> rows;
    for (const std::string& n : names) rows.push_back({static_cast<int>(rows.size()) + 1, n, "250-01"});
    return rows;
}
std::vector<Row> Coded(const std::vector<std::string>& codes) {
    std::vector<Row> rows;
    for (const std::string& c : codes) rows.push_back({static_cast<int>(rows.size()) + 1, "Op", c});
    return rows;
}

// Sorts one grid with SortEntries and a copy with the reference, and checks
// that both give the same rows and that the view heard a single layout change.
std::vector<CellRow> SortBothWays(const std::vector<Row>& entries, int itemIndex, const std::string& what,
                                  CodePageId page = kDefaultCodePage) {
    EntryModel grid, reference;
    grid.SetCodePage(page);
    reference.SetCodePage(page);
    Fill(grid, entries);
    Fill(reference, entries);
    QSignalSpy layout(&grid, &QAbstractItemModel::layoutChanged);
    QSignalSpy moved(&grid, &QAbstractItemModel::rowsMoved);
    SortEntries(grid, itemIndex);
    ReferenceBubbleSort(reference, itemIndex);
    EXPECT_EQ(Rows(grid), Rows(reference)) << what;
    EXPECT_EQ(layout.count(), 1) << what;
    EXPECT_EQ(moved.count(), 0) << what;
    return Rows(grid);
}

// The expected orders below are those of US English; the order of a
// collator depends on its locale.
class SortEntriesTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

}  // namespace

TEST_F(SortEntriesTest, CasesAgreeWithTheReference) {
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        int itemIndex;
        std::vector<Row> entries;
        V order;  // sequence numbers from top to bottom after the sort
    };
    const Case cases[] = {
        {"equal names keep their order", sortByName, Named({"B", "A", "B", "A", "A"}), {"2", "4", "5", "1", "3"}},
        {"names differing in case are different keys",
         sortByName,
         Named({"ABC", "abc", "Abc", "abc"}),
         {"2", "4", "3", "1"}},
        {"locale order, not byte order", sortByName, Named({"Banana", "apple", "cherry"}), {"2", "1", "3"}},
        // Cyrillic A (0xC0) and a (0xE0) come after the Latin letters; read
        // as Latin-1 they would be A and a with grave accents, before B.
        {"names are read through the code page", sortByName, Named({"\xC0", "B", "\xE0"}), {"2", "3", "1"}},
        {"an empty name first; names of ignorable characters tie",
         sortByName,
         Named({"\x02", "", "\x01"}),
         {"2", "1", "3"}},
        {"MCC-MNC compared as text, not as numbers",
         sortByMccMnc,
         Coded({"310-26", "310-030", "250-99", "250-01"}),
         {"4", "3", "2", "1"}},
        {"sequence numbers compared as integers",
         sortUnsorted,
         {{10, "a", "250-01"}, {9, "b", "250-01"}, {2, "c", "250-01"}, {11, "d", "250-01"}, {1, "e", "250-01"}},
         {"1", "2", "9", "10", "11"}},
        {"one entry", sortByName, Named({"only"}), {"1"}},
        {"no entries", sortByName, {}, {}},
        {"no entries, unsorted", sortUnsorted, {}, {}},
    };
    for (const Case& c : cases) {
        const auto rows = SortBothWays(c.entries, c.itemIndex, c.what);
        V numbers;
        for (const CellRow& row : rows) numbers.push_back(row[colNumber]);
#ifdef Q_OS_WIN
        // Windows' collation tells control characters apart, where ICU's
        // ignores them: the sort still agrees with the comparison.
        if (std::string_view(c.what).find("ignorable") != std::string_view::npos) continue;
#endif
        EXPECT_EQ(numbers, c.order) << c.what;
    }
}

TEST_F(SortEntriesTest, RandomTablesAgreeWithTheReferenceInSeveralLocales) {
    // Short names from a small alphabet give many ties, case pairs, control
    // characters (NUL among them) and Cyrillic letters.
    const std::string alphabet("aAbB -\0\x01\xC0\xE0\xB8", 11);
    const char* const codes[] = {"250-01", "250-99", "310-030", "310-26", "310-260", "25:-01", "250-0?"};
    std::mt19937 random(20240611);
    std::vector<Row> entries;
    for (int i = 1; i <= 300; ++i) {
        std::string name(random() % 4, ' ');
        for (char& ch : name) ch = alphabet[random() % alphabet.size()];
        entries.push_back({i, name, codes[random() % std::size(codes)]});
    }
    std::shuffle(entries.begin(), entries.end(), random);

    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (int itemIndex : {sortByName, sortByMccMnc, sortUnsorted})
            SortBothWays(entries, itemIndex, locale.name().toStdString() + " " + std::to_string(itemIndex));
    }
}

TEST_F(SortEntriesTest, NamesCompareAsTheTablesCodePageShowsThem) {
    // 0xC7 0xD7: Windows-1251 "З", "Ч"; KOI8-R "г", "в"; Windows-1252 "Ç", "×".
    // 0xE1: Windows-1251 "б", KOI8-R "А", Windows-1252 "á".
    const auto entries = Named({"\xD7", "\xC7", "\xE1"});
    struct Case {
        CodePageId page;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {CodePageId::Windows1251, {"3", "2", "1"}},  // б З Ч
        {CodePageId::Koi8R, {"3", "1", "2"}},        // А в г
        {CodePageId::Windows1252, {"1", "3", "2"}},  // × á Ç: a sign before the letters
    };
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            const std::string what = std::string(CodePageName(c.page)) + " " + locale.name().toStdString();
            std::vector<std::string> numbers;
            for (const CellRow& row : SortBothWays(entries, sortByName, what, c.page))
                numbers.push_back(row[colNumber]);
            if (locale.language() == QLocale::C) {  // character codes
                std::vector<std::pair<std::u16string, std::string>> byCode;
                for (const Row& e : entries)
                    byCode.push_back({DecodeCodePage(e.name, c.page), std::to_string(e.number)});
                std::sort(byCode.begin(), byCode.end());
                std::vector<std::string> expected;
                for (const auto& [text, number] : byCode) expected.push_back(number);
                EXPECT_EQ(numbers, expected) << what;
            } else {
                EXPECT_EQ(numbers, c.order) << what;
            }
        }
    }
}

TEST_F(SortEntriesTest, ProgressRunsFromZeroToAHundred) {
    for (int count : {0, 1, 7, 300}) {
        EntryModel grid;
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(std::to_string(count - i));
        Fill(grid, Named(names));
        std::vector<int> positions;
        SortEntries(grid, sortByName, [&](int position) { positions.push_back(position); });
        ASSERT_GE(positions.size(), 2u) << count;
        EXPECT_EQ(positions.front(), 0) << count;
        EXPECT_EQ(positions.back(), 100) << count;
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << count;
        EXPECT_LE(positions.size(), 20u) << count;
    }
}

TEST_F(SortEntriesTest, UnsortedAfterANameSortPutsAddedRowsLast) {
    EntryModel grid;
    Fill(grid, Named({"delta", "alpha", "charlie", "bravo"}));
    const auto loaded = Rows(grid);
    SortEntries(grid, sortByName);
    EXPECT_EQ(Numbers(grid), (std::vector<std::string>{"2", "4", "3", "1"}));

    // Entries added after the sort go to the bottom with the next numbers.
    const std::vector<Entry> added = {{5, {Plmn("250-02"), 0x01, "aardvark"}}, {6, {Plmn("250-03"), 0x01, "echo"}}};
    grid.InsertRows(grid.RowCount(), added);
    SortEntries(grid, sortUnsorted);
    auto expected = loaded;
    for (const Entry& entry : added) expected.push_back(RowCells(grid, entry.number));
    EXPECT_EQ(Rows(grid), expected);
}

// The model keeps its keys from one sort to the next and makes keys only for
// the rows written since: after names and codes written, rows added,
// removed, moved and swapped out and back, and the locale or the code page
// changed, a sort must still give the order the plain comparison gives (a
// stable sort with QCollator::compare), for a table small enough to have its
// keys made by the sort and for one large enough to have them made as it loads.
TEST_F(SortEntriesTest, SortsBetweenEditsAgreeWithAFreshModel) {
    const std::string alphabet("aAbB -\0\x01\xC0\xE0", 10);
    std::mt19937 random(20240613);
    const auto name = [&] {
        std::string text(random() % 4, ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        return text;
    };
    const auto code = [&] { return "25" + std::to_string(random() % 2) + "-0" + std::to_string(random() % 3); };
    for (int count : {40, 5050}) {
        std::vector<TableRecord> records(count);
        for (TableRecord& r : records) {
            r.plmn = {0x52, static_cast<std::uint8_t>(0xF0 | random() % 2), static_cast<std::uint8_t>(random() % 3)};
            r.band = 0x01;
            r.name = name();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("plmn_text_table.bin");
        WriteFileBytes(path, SerializeTable(records));
        EntryModel loaded;
        LoadTableFile(loaded, path);
        EntryModel& grid = loaded;
        int added = count;
        for (int step = 0; step < 120; ++step) {
            const int row = 1 + static_cast<int>(random() % (grid.RowCount() - 1));
            const std::string what = std::to_string(count) + " rows, step " + std::to_string(step);
            switch (random() % 8) {
            case 0: grid.SetName(row, name()); break;
            case 1: grid.SetCells(colMccMnc, row, code()); break;
            case 2: grid.SetCells(colBand, row, "0x02"); break;
            case 3: grid.InsertRows(row, {Entry{++added, {Plmn(code()), 0x01, name()}}}); break;
            case 4:
                if (grid.RowCount() > 3) grid.RemoveRows(row, 1);
                break;
            case 5: grid.MoveRow(row, 1 + static_cast<int>(random() % (grid.RowCount() - 1))); break;
            case 6: {
                std::vector<Entry> aside;
                grid.SwapEntries(aside);
                if (random() % 4 == 0) QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
                if (random() % 4 == 0) grid.SetCodePage(random() % 2 ? CodePageId::Koi8R : kDefaultCodePage);
                grid.SwapEntries(aside);
                break;
            }
            default: {
                const int itemIndex = static_cast<int>(random() % 3);
                EntryModel fresh;
                fresh.SetCodePage(grid.CodePage());
                fresh.AssignEntries(grid.Entries());
                SortEntries(grid, itemIndex);
                ReferenceStableSort(fresh, itemIndex);
                ASSERT_EQ(Rows(grid), Rows(fresh)) << what << " sort " << itemIndex;
                break;
            }
            }
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
}
