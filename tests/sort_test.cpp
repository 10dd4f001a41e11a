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

struct Entry {
    std::string number, name, mccMnc;
};

void Fill(EntryModel& grid, const std::vector<Entry>& entries) {
    std::vector<GridRow> rows;
    for (const Entry& e : entries) rows.push_back({e.number, e.name, e.mccMnc, "0x01", "hex " + e.number});
    grid.AssignRows(std::move(rows));
}

std::vector<GridRow> Rows(const EntryModel& grid) {
    std::vector<GridRow> rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows.push_back(grid.Row(r));
    return rows;
}

std::vector<std::string> Numbers(const EntryModel& grid) {
    std::vector<std::string> numbers;
    for (int r = 1; r < grid.RowCount(); ++r) numbers.push_back(grid.Cells(colNumber, r));
    return numbers;
}

// Entries numbered 1, 2, ... in the given order, keyed by name or by MCC-MNC.
std::vector<Entry> Named(const std::vector<std::string>& names) {
    std::vector<Entry> entries;
    for (const std::string& n : names) entries.push_back({std::to_string(entries.size() + 1), n, "250-01"});
    return entries;
}
std::vector<Entry> Coded(const std::vector<std::string>& codes) {
    std::vector<Entry> entries;
    for (const std::string& c : codes) entries.push_back({std::to_string(entries.size() + 1), "Op", c});
    return entries;
}

// Sorts one grid with SortEntries and a copy with the reference, and checks
// that both give the same rows and that the view heard a single layout change.
std::vector<GridRow> SortBothWays(const std::vector<Entry>& entries, int itemIndex, const std::string& what) {
    EntryModel grid, reference;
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
        std::vector<Entry> entries;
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
         {{"10", "a", ""}, {"9", "b", ""}, {"2", "c", ""}, {"11", "d", ""}, {"1", "e", ""}},
         {"1", "2", "9", "10", "11"}},
        {"one entry", sortByName, Named({"only"}), {"1"}},
        {"no entries", sortByName, {}, {}},
        {"no entries, unsorted", sortUnsorted, {}, {}},
    };
    for (const Case& c : cases) {
        const auto rows = SortBothWays(c.entries, c.itemIndex, c.what);
        V numbers;
        for (const GridRow& row : rows) numbers.push_back(row[colNumber]);
        EXPECT_EQ(numbers, c.order) << c.what;
    }
}

TEST_F(SortEntriesTest, RandomTablesAgreeWithTheReferenceInSeveralLocales) {
    // Short names from a small alphabet give many ties, case pairs, control
    // characters (NUL among them) and Cyrillic letters.
    const std::string alphabet("aAbB -\0\x01\xC0\xE0\xB8", 11);
    const char* const codes[] = {"250-01", "250-1", "250-99", "310-030", "310-26", "310-260", "25:-01"};
    std::mt19937 random(20240611);
    std::vector<Entry> entries;
    for (int i = 1; i <= 300; ++i) {
        std::string name(random() % 4, ' ');
        for (char& ch : name) ch = alphabet[random() % alphabet.size()];
        entries.push_back({std::to_string(i), name, codes[random() % std::size(codes)]});
    }
    std::shuffle(entries.begin(), entries.end(), random);

    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (int itemIndex : {sortByName, sortByMccMnc, sortUnsorted})
            SortBothWays(entries, itemIndex, locale.name().toStdString() + " " + std::to_string(itemIndex));
    }
}

TEST_F(SortEntriesTest, NamesCompareAsTheActiveCodePageShowsThem) {
    // 0xC7 0xD7: Windows-1251 "З", "Ч"; KOI8-R "г", "в"; Windows-1252 "Ç", "×".
    // 0xE1: Windows-1251 "б", KOI8-R "А", Windows-1252 "á".
    ActivePageScope scope;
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
            SetActiveCodePage(c.page);
            const std::string what = std::string(CodePageName(c.page)) + " " + locale.name().toStdString();
            std::vector<std::string> numbers;
            for (const GridRow& row : SortBothWays(entries, sortByName, what)) numbers.push_back(row[colNumber]);
            if (locale.language() == QLocale::C) {  // character codes
                std::vector<std::pair<std::u16string, std::string>> byCode;
                for (const Entry& e : entries) byCode.push_back({DecodeCodePage(e.name), e.number});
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
    const std::vector<GridRow> added = {{"5", "aardvark", "250-02", "0x01", "hex 5"},
                                        {"6", "echo", "250-03", "0x01", "hex 6"}};
    for (const GridRow& row : added) {
        const int r = grid.RowCount();
        grid.SetRowCount(r + 1);
        for (int c = 0; c < kEntryColumns; ++c) grid.SetCells(c, r, row[c]);
    }
    SortEntries(grid, sortUnsorted);
    auto expected = loaded;
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(Rows(grid), expected);
}

TEST_F(SortEntriesTest, ASequenceNumberThatIsNotANumberStopsTheSortBeforeAnyRowMoves) {
    for (const std::string bad : {"x", "", "12a", " 3", "99999999999"}) {
        EntryModel grid;
        Fill(grid, {{"3", "c", ""}, {bad, "b", ""}, {"1", "a", ""}});
        const auto before = Rows(grid);
        QSignalSpy layout(&grid, &QAbstractItemModel::layoutChanged);
        try {
            SortEntries(grid, sortUnsorted);
            ADD_FAILURE() << "\"" << bad << "\" sorted";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode, kInvalidNumericInput);
            EXPECT_EQ(std::string(e.what()),
                      "Invalid numeric input. The sequence number \"" + bad + "\" in row 2 is not a whole number");
        }
        EXPECT_EQ(Rows(grid), before) << bad;
        EXPECT_EQ(layout.count(), 0) << bad;
        // The names can still be sorted.
        SortEntries(grid, sortByName);
        EXPECT_EQ(grid.Cells(colName, 1), "a");
    }
}

// A large loaded table is sorted by name and by MCC-MNC with orders worked
// out in the background; it must come out as the same rows given as texts,
// sort after sort (equal keys keep the order of the sort before), and also
// once a name was written, or the locale or the code page changed after the
// load.
TEST_F(SortEntriesTest, LoadedLargeTablesSortAsTheSameRowsGivenAsTexts) {
    const std::string alphabet("aAbB -\0\x01\xC0\xE0\xB8", 11);
    std::mt19937 random(20240612);
    std::vector<TableRecord> records(kPreparedSortRows + 100);
    for (TableRecord& r : records) {
        r.plmn = {static_cast<std::uint8_t>(0x52), static_cast<std::uint8_t>(0xF0 | random() % 3),
                  static_cast<std::uint8_t>(random() % 5)};
        r.band = 0x01;
        r.name.resize(random() % 4);
        for (char& ch : r.name) ch = alphabet[random() % alphabet.size()];
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("plmn_text_table.bin");
    WriteFileBytes(path, SerializeTable(records));

    enum Change { kNone, kNameWritten, kLocaleChanged, kCodePageChanged };
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()};
    for (const QLocale& locale : locales) {
        for (Change change : {kNone, kNameWritten, kLocaleChanged, kCodePageChanged}) {
            const std::string what = locale.name().toStdString() + " change " + std::to_string(change);
            QLocale::setDefault(locale);
            EntryGrid loaded;
            LoadTable(loaded, path);
            if (change == kNameWritten) loaded.SetCells(colName, 7, "B");
            if (change == kLocaleChanged) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            // KOI8-R shows 0xC0 and 0xE0 as other letters than the default page does.
            if (change == kCodePageChanged) SetActiveCodePage(CodePageId::Koi8R);
            EntryModel texts;
            texts.AssignRows(Rows(loaded.Model()));
            for (int itemIndex : {sortByName, sortByMccMnc, sortUnsorted, sortByMccMnc, sortByName}) {
                SortEntries(loaded.Model(), itemIndex);
                SortEntries(texts, itemIndex);
                ASSERT_EQ(Rows(loaded.Model()), Rows(texts)) << what << " sort " << itemIndex;
            }
            SetActiveCodePage(kDefaultCodePage);
        }
    }
}

// The model keeps its keys from one sort to the next and makes keys only for
// the rows written since: after names and codes written, rows added,
// removed, moved and swapped out and back, and the locale or the code page
// changed, a sort must still give the order a fresh model gives the same rows.
TEST_F(SortEntriesTest, SortsBetweenEditsAgreeWithAFreshModel) {
    ActivePageScope scope;
    const std::string alphabet("aAbB -\0\x01\xC0\xE0", 10);
    std::mt19937 random(20240613);
    const auto name = [&] {
        std::string text(random() % 4, ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        return text;
    };
    const auto code = [&] { return "25" + std::to_string(random() % 2) + "-0" + std::to_string(random() % 3); };
    for (int count : {40, kPreparedSortRows + 50}) {
        std::vector<TableRecord> records(count);
        for (TableRecord& r : records) {
            r.plmn = {0x52, static_cast<std::uint8_t>(0xF0 | random() % 2), static_cast<std::uint8_t>(random() % 3)};
            r.band = 0x01;
            r.name = name();
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("plmn_text_table.bin");
        WriteFileBytes(path, SerializeTable(records));
        EntryGrid loaded;
        LoadTable(loaded, path);
        EntryModel& grid = loaded.Model();
        int added = count;
        for (int step = 0; step < 120; ++step) {
            const int row = 1 + static_cast<int>(random() % (grid.RowCount() - 1));
            const std::string what = std::to_string(count) + " rows, step " + std::to_string(step);
            switch (random() % 8) {
            case 0: grid.SetName(row, name()); break;
            case 1: grid.SetCells(colMccMnc, row, code()); break;
            case 2: grid.SetBand(row, "0x02"); break;
            case 3: grid.InsertRows(row, {{std::to_string(++added), name(), code(), "0x01", "52 F0 00 01 00"}}); break;
            case 4:
                if (grid.RowCount() > 3) grid.RemoveRows(row, 1);
                break;
            case 5: grid.MoveRow(row, 1 + static_cast<int>(random() % (grid.RowCount() - 1))); break;
            case 6: {
                EntryModel::Rows aside;
                grid.SwapRows(aside);
                if (random() % 4 == 0) QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
                if (random() % 4 == 0) SetActiveCodePage(random() % 2 ? CodePageId::Koi8R : kDefaultCodePage);
                grid.SwapRows(aside);
                break;
            }
            default: {
                const int itemIndex = static_cast<int>(random() % 3);
                EntryModel fresh;
                fresh.AssignRows(Rows(grid));
                SortEntries(grid, itemIndex);
                SortEntries(fresh, itemIndex);
                ASSERT_EQ(Rows(grid), Rows(fresh)) << what << " sort " << itemIndex;
                break;
            }
            }
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetActiveCodePage(kDefaultCodePage);
    }
}
