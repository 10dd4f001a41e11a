#include "ui/EntryGrid.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Column(const EntryGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
    return out;
}

void Fill(EntryGrid& g, int entries) {
    g.SetRowCount(entries + 1);
    for (int r = 1; r <= entries; ++r) {
        g.SetCells(0, r, std::to_string(r));
        g.SetCells(1, r, std::string("n").append(std::to_string(r)));
    }
}

}  // namespace

TEST(StringGrid, StartsWithHeaderAndOneEmptyRow) {
    EntryGrid g;
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(1, 1), "");
    EXPECT_EQ(g.Cells(7, 99), "");  // never written, never an error
    EXPECT_EQ(g.DefaultRowHeight(), 14);
    EXPECT_EQ(g.HeaderRowHeight(), 24);
    g.SetDefaultRowHeight(16);
    EXPECT_EQ(g.HeaderRowHeight(), 16);
}

TEST(StringGrid, CellsWrittenBeyondRowCountAppearWhenItGrows) {
    EntryGrid g;
    g.SetCells(1, 3, "later");
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Model().rowCount(), 1);
    g.SetRowCount(4);
    EXPECT_EQ(g.Cells(1, 3), "later");
    g.SetRowCount(2);
    g.SetRowCount(4);
    EXPECT_EQ(g.Cells(1, 3), "");  // removed rows do not come back
}

TEST(StringGrid, HeaderRowIsNotAnEntry) {
    EntryGrid g;
    g.SetCells(1, 0, "Operator name");
    EXPECT_EQ(g.Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Operator name");
    EXPECT_EQ(g.Model().rowCount(), 1);
    g.SetRowCount(0);
    EXPECT_EQ(g.RowCount(), 1);  // the header row always stays
    EXPECT_EQ(g.Model().rowCount(), 0);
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
    g.Model().ApplyRowOrder({4, 2, 1, 3});
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"4", "2", "1", "3"}));
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(g.Row(), 2);
    g.Model().ApplyRowOrder({3, 4, 2, 1});  // row 2 ("2") becomes row 3
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Cells(0, g.Row()), "2");
}

TEST(StringGrid, CellsKeepEveryByteAndShowTheCodePage) {
    EntryGrid g;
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
    g.SetCells(4, 2, "0x01");
    ASSERT_EQ(changed.count(), 1);
    const auto tl = changed[0][0].value<QModelIndex>();
    const auto br = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(tl, br);
    EXPECT_EQ(tl.row(), 1);
    EXPECT_EQ(tl.column(), 4);
}
