#include "ui/EntryGrid.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts below the header, so element i of the result belongs to grid row i + 1.
std::vector<std::string> Column(const EntryGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
    return out;
}

// Entries 1..N named n1..nN, with the codes 250-01, 250-02, ...
void Fill(EntryGrid& g, int entries) {
    std::vector<TableRecord> records;
    for (int r = 1; r <= entries; ++r)
        records.push_back(
            {{0x52, 0xF0, static_cast<std::uint8_t>(r << 4)}, 0x01, std::string("n").append(std::to_string(r))});
    g.Model().Load(SerializeTable(records));
}

}  // namespace

TEST(StringGrid, StartsWithTheHeaderRowOnly) {
    EntryGrid g;
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Model().rowCount(), 0);
    EXPECT_EQ(g.Cells(1, 1), "");
    EXPECT_EQ(g.Cells(7, 99), "");  // never written, never an error
    EXPECT_EQ(g.DefaultRowHeight(), 14);
    EXPECT_EQ(g.HeaderRowHeight(), 24);
    g.SetDefaultRowHeight(16);
    EXPECT_EQ(g.HeaderRowHeight(), 16);
}

TEST(StringGrid, AnEntryCellTakesOnlyATextItsFieldsCanHold) {
    struct Case {
        int col;
        std::string text;
        std::vector<std::string> after;  // the row's cells afterwards, number to hex code
    };
    const std::vector<std::string> before{"1", "n1", "250-01", "0x01", "0x52 0xF0 0x10 0x01 0x02"};
    const Case cases[] = {
        {colNumber, "7", {"7", "n1", "250-01", "0x01", "0x52 0xF0 0x10 0x01 0x02"}},
        {colNumber, "seven", before},
        {colName, "MTS", {"1", "MTS", "250-01", "0x01", "0x52 0xF0 0x10 0x01 0x03"}},
        {colMccMnc, "310-260", {"1", "n1", "310-260", "0x01", "0x13 0x00 0x62 0x01 0x02"}},
        {colMccMnc, "25001", before},
        {colBand, "0x0C", {"1", "n1", "250-01", "0x0C", "0x52 0xF0 0x10 0x0C 0x02"}},
        {colBand, "12", before},
        {colHexCode, "0x13 0x00 0x62 0x0C 0x09", {"1", "n1", "310-260", "0x0C", "0x13 0x00 0x62 0x0C 0x02"}},
        {colHexCode, "0x52 0xF0 0x10 0x01", before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EntryGrid g;
        Fill(g, 1);
        g.SetCells(c.col, 1, c.text);
        std::vector<std::string> after;
        for (int col = 0; col < kEntryColumns; ++col) after.push_back(g.Cells(col, 1));
        EXPECT_EQ(after, c.after);
    }
}

TEST(StringGrid, HeaderRowIsNotAnEntry) {
    EntryGrid g;
    g.SetCells(1, 0, "Operator name");
    EXPECT_EQ(g.Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Operator name");
    EXPECT_EQ(g.Model().rowCount(), 0);
    EXPECT_EQ(g.RowCount(), 1);  // the header row is not an entry
}

TEST(StringGrid, MoveRowShiftsTheRowsBetween) {
    struct Case {
        int from, to;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {1, 4, {"2", "3", "4", "1", "5"}},
        {5, 2, {"1", "5", "2", "3", "4"}},
        {3, 3, {"1", "2", "3", "4", "5"}},
    };
    for (const Case& c : cases) {
        EntryGrid g;
        Fill(g, 5);
        QSignalSpy moved(&g.Model(), &QAbstractItemModel::rowsMoved);
        g.MoveRow(c.from, c.to);
        EXPECT_EQ(Column(g, 0), c.order);
        EXPECT_EQ(Column(g, 1)[c.to - 1], std::string("n").append(std::to_string(c.from)));
        EXPECT_EQ(moved.count(), c.from == c.to ? 0 : 1);
    }
}

TEST(StringGrid, NewRowOrderIsOneLayoutChangeAndTheCurrentRowTravels) {
    EntryGrid g;
    Fill(g, 4);
    g.SetCurrent(1, 2);
    QSignalSpy layout(&g.Model(), &QAbstractItemModel::layoutChanged);
    QSignalSpy moved(&g.Model(), &QAbstractItemModel::rowsMoved);
    // Place i of the list names the old row that goes to row i, counted from 1. Row 2 stays put
    // here, so the current row does too.
    g.Model().ApplyRowOrder({4, 2, 1, 3});
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"4", "2", "1", "3"}));
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(g.Row(), 2);
    // The numbers refer to the rows as they now stand, 4 2 1 3, so the result is 1 3 2 4.
    g.Model().ApplyRowOrder({3, 4, 2, 1});  // row 2 ("2") becomes row 3
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(0, g.Row()), "2");
}

TEST(StringGrid, CellsKeepEveryByteAndShowTheCodePage) {
    EntryGrid g;
    Fill(g, 1);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    g.SetCells(1, 1, all);
    EXPECT_EQ(g.Cells(1, 1), all);
    const QModelIndex at = g.Model().index(0, 1);
    const QString edit = g.Model().data(at, Qt::EditRole).toString();
    ASSERT_EQ(edit.size(), 256);
    EXPECT_EQ(edit[0xB9], QChar(0x2116));
    EXPECT_TRUE(g.Model().setData(at, edit, Qt::EditRole));
    EXPECT_EQ(g.Cells(1, 1), all);
    EXPECT_FALSE(g.Model().setData(at, QString(QChar(0x00E9)), Qt::EditRole));  // no byte for it
    EXPECT_EQ(g.Cells(1, 1), all);
    const QString shown = g.Model().data(at, Qt::DisplayRole).toString();
    EXPECT_EQ(shown[0], QChar(0x2400));  // NUL is shown as a visible sign
}

TEST(StringGrid, CellChangeSignalsOnlyThatCell) {
    EntryGrid g;
    Fill(g, 3);
    QSignalSpy changed(&g.Model(), &QAbstractItemModel::dataChanged);
    g.SetCells(colName, 2, "n9");  // as long as before: the hex code text stays
    ASSERT_EQ(changed.count(), 1);
    const auto tl = changed[0][0].value<QModelIndex>();
    const auto br = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(tl, br);
    EXPECT_EQ(tl.row(), 1);
    EXPECT_EQ(tl.column(), colName);
}

TEST(StringGrid, LoadingATableSetsTheHeaderTheWidthsAndTheRowHeight) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plmn_text_table.bin");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x52\xF0\x10\x01\x03MTS", 8);
    }
    EntryGrid g;
    EXPECT_EQ(g.DefaultRowHeight(), 14);
    LoadTable(g, path);
    const char* headers[] = {"\u2116", "Operator name", "MCC-MNC", "Net band", "Hex code"};
    const int widths[] = {30, 110, 60, 50, 135};
    for (int c = 0; c < kEntryColumns; ++c) {
        EXPECT_EQ(g.Cells(c, 0), headers[c]);
        EXPECT_EQ(g.ColWidths(c), widths[c]);
    }
    EXPECT_EQ(g.DefaultRowHeight(), 16);
    EXPECT_EQ(g.Row(), 1);  // the first entry is current
}
