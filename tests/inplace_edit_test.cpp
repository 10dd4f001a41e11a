// Editing a name in place in the real window: however the editor opens and
// however it closes, the row shows what Save then writes, and no column but
// the name ever gets an editor.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/Editing.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Grid row n shows kTable[n - 1], as row 0 is the header. The third name contains a zero byte, so
// its length of 8 is given; without it the string would end at "Tele".
const std::vector<Rec> kTable = {
    {0x52, 0xF0, 0x10, 0x01, "MTS"},
    {0x52, 0xF0, 0x20, 0x03, "MegaFon"},
    {0x52, 0xF0, 0x99, 0x0C, std::string("Tele\0Two", 8)},
    {0x52, 0xF5, 0x30, 0x05, "Kyivstar"},
};

// Opens kTable through the window's own Open command before each test, so editing and saving run
// through the real form. Member order matters: dialogs is built before form and outlives it, and
// grid refers to a widget that form must already have created.
class InPlaceEditTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    QString path;
    EntryGrid& grid = *form.StringGrid1();

    void SetUp() override {
        form.show();
        path = WriteTemp(dir, "plmn_text_table.bin", Encode(kTable));
        // The answer is queued before Open is triggered, because the scripted dialog needs it
        // during that call.
        dialogs.fileAnswers.push_back(path);
        form.Open1()->trigger();
        ASSERT_EQ(grid.RowCount(), 5);
    }

    // Finds the editor as a child of the grid. A closed editor still counts until Qt has really
    // deleted it.
    QLineEdit* Editor() const { return grid.findChild<QLineEdit*>(); }

    // The default click lands on the band column, so the tests show that a name can be edited
    // without clicking on the name itself.
    void DoubleClickRow(int row, int col = colBand) { DoubleClick(grid.viewport(), grid.CellRect(col, row).center()); }

    // Saves through the menu action and returns what is on disk, not what the grid holds.
    // Disk-change questions are dropped first, so that any message left is unexpected.
    std::string SavedBytes() {
        form.Save1()->trigger();
        dialogs.ForgetDiskChangeQuestions();  // each case rewrites the file
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        return ReadAll(path);
    }
};

}  // namespace

TEST_F(InPlaceEditTest, EveryWayOfOpeningAndClosingTheEditorGivesWhatTheRowShows) {
    enum class Open { Typing, Enter, F2 };
    struct Case {
        const char* what;
        int row;
        Open open;
        Qt::Key close;
        Qt::KeyboardModifiers modifiers;
        bool kept;  // the typed name stays; otherwise the old one comes back
    };
    const Case cases[] = {
        {"typing, Escape", 3, Open::Typing, Qt::Key_Escape, Qt::NoModifier, false},
        {"Enter, Escape", 2, Open::Enter, Qt::Key_Escape, Qt::NoModifier, false},
        {"F2, Escape", 2, Open::F2, Qt::Key_Escape, Qt::NoModifier, false},
        {"typing, Enter", 2, Open::Typing, Qt::Key_Return, Qt::NoModifier, true},
        {"typing, Tab", 3, Open::Typing, Qt::Key_Tab, Qt::NoModifier, true},
        {"F2, Shift+Tab", 2, Open::F2, Qt::Key_Backtab, Qt::ShiftModifier, true},
        {"Enter, Tab", 4, Open::Enter, Qt::Key_Tab, Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the file as it was.
        std::vector<Rec> expected = kTable;
        WriteTemp(dir, "plmn_text_table.bin", Encode(kTable));
        LoadTable(grid, path);
        // All cases share one form, so edits from an earlier case must not remain in its undo
        // history.
        form.undoStack->clear();

        DoubleClickRow(c.row);
        ASSERT_EQ(grid.Options(), kEntryEditOptions);
        switch (c.open) {
        // Here the key goes to the grid: it opens the editor and becomes the first letter of the
        // new name.
        case Open::Typing: TypeText(&grid, "Q"); break;
        case Open::Enter: QTest::keyClick(&grid, Qt::Key_Return); break;
        case Open::F2: QTest::keyClick(&grid, Qt::Key_F2); break;
        }
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr);
        if (c.open != Open::Typing) {
            // Enter and F2 open the editor on the old name, so it is selected for "Q" to replace
            // it.
            editor->selectAll();
            TypeText(editor, "Q");
        }
        TypeText(editor, "werty");
        // Checked while the editor is still open: the row follows the typing before anything is
        // confirmed.
        EXPECT_EQ(grid.Cells(colName, c.row), "Qwerty");
        // Each byte takes five characters, as in "0x52 ", so the fifth, the name length, starts at
        // 20. "Qwerty" has 6 letters.
        EXPECT_EQ(grid.Cells(colHexCode, c.row).substr(20), "0x06");

        QTest::keyClick(editor, c.close, c.modifiers);
        QCoreApplication::processEvents();  // Enter closes the editor after the key
        // processEvents does not carry out deleteLater by itself here, so the deferred deletion is
        // sent explicitly; otherwise Editor() could still find the closed editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Editor(), nullptr) << "the editor closed";
        if (c.close == Qt::Key_Tab || c.close == Qt::Key_Backtab) {
            EXPECT_EQ(grid.Options(), kEntryGridOptions) << "whole-row selection again";
            EXPECT_EQ(grid.Row(), c.row);
            EXPECT_EQ(grid.Col(), colName);
            TypeText(&grid, "z");  // no editor opens on any column now
            EXPECT_EQ(Editor(), nullptr);
        }
        if (c.kept) expected[c.row - 1].name = "Qwerty";
        EXPECT_EQ(grid.Cells(colName, c.row), expected[c.row - 1].name);
        // After Escape the form must count as unmodified, although the row showed "Qwerty" a
        // moment ago.
        EXPECT_EQ(form.Modified(), c.kept);
        EXPECT_EQ(SavedBytes(), Encode(expected));
    }
}

TEST_F(InPlaceEditTest, OnlyTheNameColumnEverGetsAnEditor) {
    // Puts the grid in editing mode first, so that a missing editor below is due to the column and
    // not to whole-row selection.
    DoubleClickRow(2);
    for (int col : {colMccMnc, colBand, colHexCode}) {
        SCOPED_TRACE(col);
        grid.SetCurrent(col, 2);
        // Asks the view for an editor directly, without going through a key or a click.
        grid.edit(grid.ViewIndex(col, 2));
        EXPECT_EQ(Editor(), nullptr);
    }
    DoubleClickRow(2);
    // The double click was on the band column, yet typing must open the editor on the name.
    TypeText(&grid, "X");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(grid.Col(), colName);
}

TEST_F(InPlaceEditTest, NamesWithANulByteSaveWholeEditedOrNot) {
    EXPECT_EQ(SavedBytes(), Encode(kTable));  // loaded and not edited

    DoubleClickRow(3);
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // Moves the cursor to the end and drops any selection, so "!" is added to the name instead of
    // replacing it.
    editor->end(false);
    TypeText(editor, "!");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Cells(colName, 3), std::string("Tele\0Two!", 9));
    // The length byte counts the zero byte too: 8 + 1 = 9.
    EXPECT_EQ(grid.Cells(colHexCode, 3), "0x52 0xF0 0x99 0x0C 0x09");

    std::vector<Rec> expected = kTable;
    expected[2].name = std::string("Tele\0Two!", 9);
    EXPECT_EQ(SavedBytes(), Encode(expected));
}
