// Sorting by a click on the grid's header: the same sort as the "Sort as..."
// group's, whose choice follows the click, with the indicator on the sorted
// column; the band and hex code headers sort nothing.
#include "OpenWindow.h"
#include "table/Sorting.h"
#include "ui/Unit1.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Names, codes and numbers each in another order: 1 Tele2 255-01, 2 Beeline 250-99, 3 MTS 250-01, 4 Kyivstar 310-260.
const std::vector<Rec> kTable = {
    {0x52, 0xF5, 0x10, 0x02, "Tele2"},
    {0x52, 0xF0, 0x99, 0x0C, "Beeline"},
    {0x52, 0xF0, 0x10, 0x13, "MTS"},
    {0x13, 0x00, 0x62, 0x01, "Kyivstar"},
};

class HeaderSortTest : public OpenWindowTest {
public:
    QHeaderView& header = *grid.horizontalHeader();

    void SetUp() override { OpenWindow(kTable); }

    QPoint SectionCentre(int column) const {
        return {header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2};
    }
    void ClickHeader(int column) { QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, SectionCentre(column)); }

    std::vector<std::string> Column(int column) const {
        std::vector<std::string> cells;
        for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(column, row));
        return cells;
    }
};

}  // namespace

TEST_F(HeaderSortTest, AHeaderClickSortsAsTheGroupDoesAndTheGroupFollows) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(header.sortIndicatorSection(), colNumber) << "file order at the start";

    // What the group's own sort gives, for each choice, on the table as opened.
    std::vector<CellRow> byGroup[3];
    for (int choice : {sortByName, sortByMccMnc, sortUnsorted}) {
        form.RadioGroup1()->Button(choice)->click();
        ASSERT_EQ(form.RadioGroup1()->ItemIndex(), choice);
        EXPECT_EQ(header.sortIndicatorSection(), SortColumnOf(choice)) << "the indicator follows the group";
        byGroup[choice] = Snapshot(grid);
    }
    EXPECT_EQ(Column(colName), (Names{"Tele2", "Beeline", "MTS", "Kyivstar"}));

    struct Case {
        int column;
        int choice;  // the group's choice after the click
        Names names;
    };
    const Case cases[] = {
        {colName, sortByName, {"Beeline", "Kyivstar", "MTS", "Tele2"}},
        {colName, sortByName, {"Beeline", "Kyivstar", "MTS", "Tele2"}},  // again: the same order
        {colBand, sortByName, {"Beeline", "Kyivstar", "MTS", "Tele2"}},  // sorts nothing
        {colMccMnc, sortByMccMnc, {"MTS", "Beeline", "Tele2", "Kyivstar"}},
        {colHexCode, sortByMccMnc, {"MTS", "Beeline", "Tele2", "Kyivstar"}},
        {colNumber, sortUnsorted, {"Tele2", "Beeline", "MTS", "Kyivstar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ClickHeader(c.column);
        EXPECT_EQ(form.RadioGroup1()->ItemIndex(), c.choice);
        EXPECT_TRUE(form.RadioGroup1()->Button(c.choice)->isChecked());
        EXPECT_EQ(header.sortIndicatorSection(), SortColumnOf(c.choice));
        EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
        EXPECT_EQ(Column(colName), c.names);
        EXPECT_EQ(Snapshot(grid), byGroup[c.choice]);
        // As after the group's sort: rows are dragged in file order only, and a sort is no step.
        EXPECT_EQ((grid.Options() & goRowMoving) != 0, c.choice == sortUnsorted);
        EXPECT_EQ(form.undoStack->count(), 0);
        EXPECT_FALSE(form.Modified());
        EXPECT_EQ(form.StatusBar1()->Panels(0).Text, "Ready");
    }

    // The headers that do not sort say so where the others say what they sort by.
    const auto tip = [this](int column) {
        QHelpEvent help(QEvent::ToolTip, SectionCentre(column), header.viewport()->mapToGlobal(SectionCentre(column)));
        QCoreApplication::sendEvent(header.viewport(), &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tip(colName), "Click to sort by operator name");
    EXPECT_EQ(tip(colHexCode), "The rows sort by name, MCC-MNC or number: click one of those headers");

    // Closing goes back to file order, and the next table opens with the indicator there.
    ClickHeader(colName);
    form.closeAction->trigger();
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), sortUnsorted);
    form.OpenTable(path);
    EXPECT_EQ(header.sortIndicatorSection(), colNumber);
    EXPECT_EQ(Column(colName), (Names{"Tele2", "Beeline", "MTS", "Kyivstar"}));
}

// A name being edited is kept as one step before the rows move, and Save puts
// the rows (and the group and the indicator) back in file order first.
TEST_F(HeaderSortTest, AnEditIsKeptBeforeTheSortAndSaveWritesTheFileOrder) {
    ClickHeader(colMccMnc);
    ASSERT_EQ(Column(colName), (std::vector<std::string>{"MTS", "Beeline", "Tele2", "Kyivstar"}));
    SelectEntryRows(grid, {4});
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(grid.Editing());
    editor->selectAll();
    TypeText(editor, "Aurora");
    ClickHeader(colName);
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), sortByName);
    EXPECT_EQ(Column(colName), (std::vector<std::string>{"Aurora", "Beeline", "MTS", "Tele2"}));
    ASSERT_EQ(form.undoStack->count(), 1);
    EXPECT_EQ(form.undoAction->text().remove(u'&'), "Undo Rename 310-260");

    form.undoAction->trigger();
    EXPECT_EQ(grid.Cells(colName, 1), "Kyivstar");
    form.redoAction->trigger();
    EXPECT_EQ(grid.Cells(colName, 1), "Aurora");
    std::vector<Rec> renamed = kTable;
    renamed[3].name = "Aurora";

    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(path), Encode(renamed));
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), sortUnsorted);
    EXPECT_EQ(header.sortIndicatorSection(), colNumber);
    EXPECT_EQ(Column(colName), (std::vector<std::string>{"Tele2", "Beeline", "MTS", "Aurora"}));
}
