// File > Compare with... in the window: the lines and counts of the dialog,
// copying selected lines over as one undo step, jumping to an entry, and a
// table that can't be read.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/TableFile.h"
#include "ui/CompareDialog.h"
#include "ui/Unit1.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const std::vector<Rec> kHere = {
    {0x52, 0xF0, 0x10, 0x01, "MTS"},       // 1 250-01 same there
    {0x52, 0xF0, 0x20, 0x01, "MegaFon"},   // 2 250-02 name differs
    {0x52, 0xF0, 0x11, 0x04, "Yota"},      // 3 250-11 band differs
    {0x52, 0xF5, 0x10, 0x02, "Kyivstar"},  // 4 255-01 only here
    {0x13, 0x00, 0x62, 0x13, "T-Mobile"},  // 5 310-260 name and band differ
};
const std::vector<Rec> kThere = {
    {0x13, 0x00, 0x62, 0x01, "T-Mobile US"},                   // 1
    {0x52, 0xF0, 0x11, 0x08, "Yota"},                          // 2
    {0x62, 0xF0, 0x10, 0x0C, "Plus"},                          // 3 260-01 only there
    {0x52, 0xF0, 0x10, 0x01, "MTS"},                           // 4
    {0x52, 0xF0, 0x20, 0x01, "\xCC\xE5\xE3\xE0\xD4\xEE\xED"},  // 5 МегаФон
};

class CompareWindowTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    QString here, there;
    EntryGrid& grid = *form.StringGrid1();

    void SetUp() override {
        form.show();
        here = WriteTemp(dir, "plmn_text_table.bin", Encode(kHere));
        there = WriteTemp(dir, "other.bin", Encode(kThere));
        form.OpenTable(here);
        ASSERT_EQ(grid.RowCount(), 6);
    }

    CompareDialog* Compare(const QString& with) {
        dialogs.fileAnswers.push_back(with);
        form.compareAction->trigger();
        return form.Comparison();
    }

    std::string Saved() {
        form.Save1()->trigger();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        return ReadAll(here);
    }

    // Every cell of the dialog's lines as shown, one string per line.
    static std::vector<std::string> Shown(const CompareDialog& dialog) { return CellLines(*dialog.lines->model()); }
};

}  // namespace

TEST_F(CompareWindowTest, TheDialogListsEachKindAndCopiesSelectedLinesAsOneStep) {
    EXPECT_EQ(form.File1()->actions().indexOf(form.compareAction),
              form.File1()->actions().indexOf(form.importCsvAction) + 1);
    CompareDialog* dialog = Compare(there);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialogs.fileRequests.back().kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(dialog->counts->text(), "Only here: 1   Only in other: 1   Different: 3");
    EXPECT_EQ(Shown(*dialog), (std::vector<std::string>{
                                  "250-02|2|0x01|MegaFon|5|0x01|\u041C\u0435\u0433\u0430\u0424\u043E\u043D",
                                  "250-11|3|0x04|Yota|2|0x08|Yota",
                                  "255-01|4|0x02|Kyivstar|||",
                                  "260-01||||3|0x0C|Plus",
                                  "310-260|5|0x13|T-Mobile|1|0x01|T-Mobile US",
                              }));
    // Coloured by kind; the values that differ in bold.
    const QAbstractItemModel& lines = *dialog->lines->model();
    const auto background = [&](int row) {
        return lines.index(row, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(background(0), background(1));
    EXPECT_NE(background(0), background(2));
    EXPECT_NE(background(2), background(3));
    EXPECT_NE(background(0), background(3));
    EXPECT_TRUE(lines.index(1, CompareDialog::colThereBand).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(lines.index(1, CompareDialog::colThereName).data(Qt::FontRole).value<QFont>().bold());

    // Nothing to copy from a line only here.
    dialog->SelectLines({2});
    EXPECT_FALSE(dialog->copyButton->isEnabled());

    // Copy the name of 250-02, the band of 250-11 and the new 260-01: one step.
    dialog->SelectLines({0, 1, 2, 3});
    ASSERT_TRUE(dialog->copyButton->isEnabled());
    dialog->copyButton->click();
    EXPECT_EQ(form.undoStack->count(), 1);
    EXPECT_EQ(form.undoStack->undoText(), "Copy 3 entries");
    EXPECT_EQ(dialog->counts->text(), "Only here: 1   Only in other: 0   Different: 1");
    std::vector<Rec> expected = kHere;
    expected[1].name = kThere[4].name;
    expected[2].band = 0x08;
    expected.push_back(kThere[2]);
    EXPECT_EQ(Saved(), Encode(expected));
    EXPECT_EQ(ReadAll(there), Encode(kThere));  // the other file stays as it was

    form.undoAction->trigger();
    EXPECT_EQ(Saved(), Encode(kHere));
    EXPECT_EQ(dialog->counts->text(), "Only here: 1   Only in other: 1   Different: 3");
    form.redoAction->trigger();
    EXPECT_EQ(Saved(), Encode(expected));
    EXPECT_EQ(ReadAll(there), Encode(kThere));

    // Another table closes the comparison.
    form.OpenTable(there);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Comparison(), nullptr);
}

TEST_F(CompareWindowTest, DoubleClickSelectsTheEntryHereEvenWhenTheFindHidesIt) {
    CompareDialog* dialog = Compare(there);
    ASSERT_NE(dialog, nullptr);
    form.findAction->trigger();
    form.findBar->field->setText("MTS");
    ASSERT_EQ(grid.ShownRowCount(), 1);

    const auto doubleClick = [&](int line) {
        QTableView& view = *dialog->lines;
        DoubleClick(view.viewport(), view.visualRect(view.model()->index(line, CompareDialog::colHereName)).center());
    };
    doubleClick(2);  // 255-01, entry 4, hidden by the find
    EXPECT_FALSE(form.findBar->isVisible());
    EXPECT_EQ(grid.ShownRowCount(), 5);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.SelectedRows(), std::vector<int>{4});

    doubleClick(3);  // only there: no entry here to go to
    EXPECT_EQ(grid.Row(), 4);
    doubleClick(4);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(form.undoStack->count(), 0);
}

TEST_F(CompareWindowTest, AnUnreadableTableGivesOpensErrorBoxAndNoDialog) {
    const QString cut = WriteTemp(dir, "cut.bin", Encode(kThere).substr(0, 9));
    EXPECT_EQ(Compare(cut), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageRequest refused = dialogs.messages.back();
    EXPECT_EQ(refused.type, TMsgDlgType::mtError);

    // Open says the same of that file, and leaves the table as it is too.
    form.CloseTable();
    dialogs.fileAnswers.push_back(cut);
    form.Open1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages.back().text, refused.text);

    form.OpenTable(here);
    dialogs.fileAnswers.push_back(std::nullopt);  // cancelled: nothing happens
    form.compareAction->trigger();
    EXPECT_EQ(form.Comparison(), nullptr);
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(CompareWindowTest, ALineWhoseCodeIsHereAlreadyIsNotCopiedAndTheUserIsTold) {
    // A second 250-01 there pairs with nothing here, but this table holds that code.
    std::vector<Rec> other = kThere;
    other.push_back({0x52, 0xF0, 0x10, 0x01, "MTS 2"});
    CompareDialog* dialog = Compare(WriteTemp(dir, "twice.bin", Encode(other)));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Comparison().lines.front().there.name, "MTS 2");
    dialog->SelectLines({0});
    dialog->copyButton->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().startsWith("1 selected line was not copied"))
        << dialogs.LastMessage().toStdString();
    EXPECT_EQ(form.undoStack->count(), 0);
    dialogs.messages.clear();
    EXPECT_EQ(Saved(), Encode(kHere));
}
