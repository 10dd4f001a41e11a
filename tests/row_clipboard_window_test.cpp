// Rows over the clipboard through the window, with the keys a user presses:
// copy in one window and paste in another, cut, the keys a text field keeps,
// and Ctrl+A selecting the rows a find shows for Delete.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/Sorting.h"
#include "ui/ProblemsDialog.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// MTS 250-01, MegaFon 250-02, Beeline 250-99, T-Mobile 310-260, Tele2 250-20.
const std::vector<Rec> kOperators = {{0x52, 0xF0, 0x10, 0x13, "MTS"},
                                     {0x52, 0xF0, 0x20, 0x03, "MegaFon"},
                                     {0x52, 0xF0, 0x99, 0x0C, "Beeline"},
                                     {0x13, 0x00, 0x62, 0x01, "T-Mobile"},
                                     {0x52, 0xF0, 0x02, 0x13, "Tele2"}};
// Another table, which holds MegaFon's code already.
const std::vector<Rec> kOther = {{0x62, 0xF2, 0x10, 0x01, "Vodafone"}, {0x52, 0xF0, 0x20, 0x03, "MegaFon"}};

class RowClipboardTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    QTemporaryDir dir;

    // A window with a table of its own, active, the grid focused.
    void Open(TForm1& form, const std::vector<Rec>& recs, const QString& name) {
        form.SetProviders(ProviderDatabase());
        form.show();
        Activate(form);
        form.OpenTable(WriteTemp(dir, name, Encode(recs)));
        ASSERT_EQ(form.StringGrid1()->RowCount(), static_cast<int>(recs.size()) + 1);
    }
    static void Activate(TForm1& form) {
        form.activateWindow();  // shortcuts reach an active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static void Click(TForm1& form, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        EntryGrid& grid = *form.StringGrid1();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.CellRect(colName, row).center());
    }
    static void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key, modifiers);
    }
    static std::string Saved(TForm1& form) {
        Key(form, Qt::Key_S);
        return ReadAll(form.document()->Path());
    }
};

}  // namespace

// Ctrl+C in one window, Ctrl+V in another: the rows come at the end in file
// order as one step, a code the table holds is refused and listed, and Save
// writes the pasted records.
TEST_F(RowClipboardTest, CopyInOneWindowPastesAtTheEndOfAnother) {
    TForm1 from;
    Open(from, kOperators, "from.bin");
    from.RadioGroup1()->SetItemIndex(sortByName);  // Beeline, MegaFon, MTS, T-Mobile, Tele2
    Click(from, 1);
    Click(from, 3, Qt::ShiftModifier);  // Beeline to MTS
    Key(from, Qt::Key_C);
    EXPECT_EQ(from.StatusBar1()->Message(), "Copied 3 entries");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(),
              "number\tmcc\tmnc\tband\tname\tplmn\n1\t250\t01\t0x13\tMTS\t0x52F010\n"
              "2\t250\t02\t0x03\tMegaFon\t0x52F020\n3\t250\t99\t0x0C\tBeeline\t0x52F099\n");
    EXPECT_EQ(data->data("text/csv").toStdString(),
              "number,mcc,mnc,band,name,plmn\r\n1,250,01,0x13,MTS,0x52F010\r\n"
              "2,250,02,0x03,MegaFon,0x52F020\r\n3,250,99,0x0C,Beeline,0x52F099\r\n");

    TForm1 to;
    Open(to, kOther, "to.bin");
    Click(to, 1);
    Key(to, Qt::Key_V);
    EXPECT_EQ(to.StatusBar1()->Message(), "Pasted 2 entries");
    auto* refused = to.findChild<ProblemsDialog*>();
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->summary->text(), "Pasted 2 entries; these rows were not pasted:");
    ASSERT_EQ(refused->list->count(), 1);
    EXPECT_EQ(refused->list->item(0)->text(),
              "Line 3: 250-02 MegaFon: MCC-MNC code error: Found double at strign 2 MegaFon");
    refused->close();
    Activate(to);

    const std::string pasted = Encode({kOther[0], kOther[1], kOperators[0], kOperators[2]});
    EXPECT_EQ(to.undoAction->text().remove(u'&'), "Undo Paste 2 entries");
    EXPECT_EQ(to.StringGrid1()->SelectedRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(GridToBytes(*to.StringGrid1()), pasted);
    Key(to, Qt::Key_Z);
    EXPECT_EQ(GridToBytes(*to.StringGrid1()), Encode(kOther));
    Key(to, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(GridToBytes(*to.StringGrid1()), pasted);
    EXPECT_EQ(Saved(to), pasted);
    EXPECT_EQ(to.StringGrid1()->Cells(colNumber, 4), "4");
}

// Ctrl+X takes the rows out as one step and onto the clipboard; Ctrl+V gives
// them back as the last rows.
TEST_F(RowClipboardTest, CutTakesTheRowsOutAndPasteBringsThemBackAtTheEnd) {
    TForm1 form;
    Open(form, kOperators, "plmn_text_table.bin");
    Click(form, 2);
    Click(form, 4, Qt::ControlModifier);  // MegaFon and T-Mobile
    Key(form, Qt::Key_X);
    EXPECT_EQ(form.StatusBar1()->Message(), "Cut 2 entries");
    EXPECT_EQ(form.undoAction->text().remove(u'&'), "Undo Cut 2 entries");
    const std::string cut = Encode({kOperators[0], kOperators[2], kOperators[4]});
    EXPECT_EQ(GridToBytes(*form.StringGrid1()), cut);
    Key(form, Qt::Key_Z);
    EXPECT_EQ(GridToBytes(*form.StringGrid1()), Encode(kOperators));
    Key(form, Qt::Key_Y);
    EXPECT_EQ(Saved(form), cut);

    // Pasted while a find that matches neither is open: they show, selected.
    Key(form, Qt::Key_F);
    TypeText(form.findBar->field, "Beeline");
    ASSERT_EQ(form.StringGrid1()->ShownRowCount(), 1);
    Click(form, 2);
    Key(form, Qt::Key_V);
    EXPECT_EQ(form.StatusBar1()->Message(), "Pasted 2 entries");
    EXPECT_EQ(form.findChild<ProblemsDialog*>(), nullptr);
    EXPECT_EQ(form.StringGrid1()->ShownRowCount(), 3);
    EXPECT_EQ(form.StringGrid1()->SelectedRows(), (std::vector<int>{4, 5}));
    EXPECT_EQ(Saved(form), cut + Encode({kOperators[1], kOperators[3]}));
}

// While a text field has the focus, Ctrl+A, C, X and V work on its text, and
// the table stays as it is.
TEST_F(RowClipboardTest, TheKeysInATextFieldAreTheFieldsOwn) {
    TForm1 form;
    Open(form, kOperators, "plmn_text_table.bin");
    EntryGrid& grid = *form.StringGrid1();
    form.Edit1()->setFocus();
    Key(form, Qt::Key_A);
    TypeText(form.Edit1(), "Field");  // over the text selected
    Key(form, Qt::Key_A);
    Key(form, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "Field");
    Key(form, Qt::Key_X);
    EXPECT_EQ(form.Edit1()->text(), "");
    Key(form, Qt::Key_V);
    Key(form, Qt::Key_V);
    EXPECT_EQ(form.Edit1()->text(), "FieldField");

    // The name being edited in place: its text, not its row.
    Click(form, 3);
    QTest::keyClick(&grid, Qt::Key_F2);
    ASSERT_TRUE(grid.Editing());
    Key(form, Qt::Key_A);
    Key(form, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "Beeline");
    Key(form, Qt::Key_V);
    Key(form, Qt::Key_V);
    Key(form, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::processEvents();  // Enter closes the editor after the key
    EXPECT_FALSE(grid.Editing());
    EXPECT_EQ(grid.Cells(colName, 3), "BeelineBeeline");
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(form.undoAction->text().remove(u'&'), "Undo Rename 250-99");
}

// Ctrl+F, a text, Ctrl+A, Del: the rows found go, as one step; rows selected
// before the find hid them stay.
TEST_F(RowClipboardTest, SelectAllSelectsTheRowsFoundAndDelDeletesOnlyThose) {
    TForm1 form;
    Open(form, kOperators, "plmn_text_table.bin");
    EntryGrid& grid = *form.StringGrid1();
    Key(form, Qt::Key_A);
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(form.StatusBar1()->Message(), "Selected 5 entries");

    // Every row was selected; the find shows three, and Del takes those only.
    Key(form, Qt::Key_F);
    TypeText(form.findBar->field, "M");  // MTS, MegaFon, T-Mobile
    ASSERT_EQ(grid.ShownRowCount(), 3);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(form.StatusBar1()->Message(), "Deleted 3 entries");
    EXPECT_EQ(GridToBytes(grid), Encode({kOperators[2], kOperators[4]}));
    Key(form, Qt::Key_Z);
    EXPECT_EQ(GridToBytes(grid), Encode(kOperators));

    // From the find field: Ctrl+A selects what the find shows and Del deletes it.
    Key(form, Qt::Key_F);
    TypeText(form.findBar->field, "250");  // all but T-Mobile
    ASSERT_EQ(grid.ShownRowCount(), 4);
    Key(form, Qt::Key_A);
    EXPECT_EQ(form.findBar->field->text(), "250");
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{1, 2, 3, 5}));
    Key(form, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(form.StatusBar1()->Message(), "Deleted 4 entries");
    EXPECT_EQ(form.findBar->field->text(), "250");
    EXPECT_EQ(form.undoAction->text().remove(u'&'), "Undo Delete 4 entries");
    const std::string left = Encode({kOperators[3]});
    EXPECT_EQ(GridToBytes(grid), left);
    Key(form, Qt::Key_Z);
    EXPECT_EQ(GridToBytes(grid), Encode(kOperators));
    Key(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Saved(form), left);
}

// Ctrl+A and Del on rows found all over a table (every third row: many runs
// of rows apart from one another, which go in one pass), then undo and redo:
// the find keeps showing what it found, the found rows come back selected in
// their places, and Save writes the bytes of each state.
TEST_F(RowClipboardTest, RowsFoundAllOverTheTableAreDeletedAndComeBackInTheirPlaces) {
    std::vector<Rec> recs;
    for (int i = 0; i < 60; ++i) {
        const std::uint8_t mnc = static_cast<std::uint8_t>(i % 10 << 4 | i / 10);
        recs.push_back({0x52, 0xF0, mnc, 0x03, (i % 3 == 1 ? "Alpha " : "Other ") + std::to_string(i)});
    }
    std::vector<Rec> kept;
    for (int i = 0; i < 60; ++i)
        if (i % 3 != 1) kept.push_back(recs[static_cast<std::size_t>(i)]);
    TForm1 form;
    Open(form, recs, "plmn_text_table.bin");
    EntryGrid& grid = *form.StringGrid1();
    Key(form, Qt::Key_F);
    TypeText(form.findBar->field, "Alpha");
    ASSERT_EQ(grid.ShownRowCount(), 20);
    Key(form, Qt::Key_A);
    ASSERT_EQ(grid.SelectedRows().size(), 20u);
    Key(form, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(form.StatusBar1()->Message(), "Deleted 20 entries");
    EXPECT_EQ(GridToBytes(grid), Encode(kept));
    EXPECT_EQ(grid.ShownRowCount(), 0);
    EXPECT_EQ(form.findBar->field->text(), "Alpha");

    Key(form, Qt::Key_Z);
    EXPECT_EQ(GridToBytes(grid), Encode(recs));
    EXPECT_EQ(grid.ShownRowCount(), 20);
    std::vector<int> found;
    for (int row = 2; row <= 60; row += 3) found.push_back(row);
    EXPECT_EQ(grid.SelectedRows(), found);
    for (int row : found) EXPECT_EQ(grid.Model().At(row).number, row);
    // Next to one another in the find's view, they are one range of the
    // selection, not one a row (which each later change compares pairwise).
    EXPECT_EQ(grid.selectionModel()->selection().size(), 1);

    Key(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(GridToBytes(grid), Encode(kept));
    EXPECT_EQ(Saved(form), Encode(kept));
}
