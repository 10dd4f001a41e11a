// The editor driven as a person would, on the offscreen platform: open a
// table, sort it, add, rename and delete entries, save, and check every
// byte of the saved file with a decoder of the test's own.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace testsupport;

namespace {

// Each record is three code bytes, a band byte, a length byte and then the name, so "MTS" takes 5
// + 3 = 8 bytes. The loop ends when fewer than five bytes are left.
std::vector<Rec> Decode(const std::string& bytes) {
    std::vector<Rec> recs;
    std::size_t at = 0;
    while (at + 5 <= bytes.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
        const std::size_t n = byte(4);
        // A name that would run past the end stops the loop with `at` still on that record's first
        // byte, so the size check below fails instead of the cut record being lost silently.
        if (at + 5 + n > bytes.size()) break;
        recs.push_back({byte(0), byte(1), byte(2), byte(3), bytes.substr(at + 5, n)});
        at += 5 + n;
    }
    EXPECT_EQ(at, bytes.size()) << "trailing bytes";
    return recs;
}

bool SameRec(const Rec& a, const Rec& b) {
    return a.b0 == b.b0 && a.b1 == b.b1 && a.b2 == b.b2 && a.band == b.band && a.name == b.name;
}

// The old text is removed first, because typing alone would add to what the field holds.
void SetInput(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

class RoadTest : public ::testing::TestWithParam<const char*> {
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir dir;

    // The parameter chooses the table: "generated" gives 400 made-up records, any other value
    // reads the fixture.
    std::string Original() {
        if (std::string(GetParam()) == "generated") return Encode(GeneratedTable(400));
        return ReadAll(FixturePath());
    }
};

}  // namespace

TEST_P(RoadTest, OpenSortAddEditDeleteSave) {
    // Comes before Original(), so a missing fixture skips the test instead of failing on an
    // unreadable file.
    if (std::string(GetParam()) == "real" && !QFile::exists(FixturePath())) GTEST_SKIP() << "fixture not present";
    const std::string original = Original();
    const std::vector<Rec> records = Decode(original);
    const QString path = WriteTemp(dir, "plmn_text_table.bin", original);

    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EntryGrid& grid = *form.StringGrid1();
    // The answer has to be queued before Ctrl+O, which asks for the file while the key is still
    // being handled.
    dialogs.fileAnswers.push_back(path);
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    // Row 0 is the header, so n records fill rows 1 to n and 400 records make 401 rows.
    ASSERT_EQ(grid.RowCount(), static_cast<int>(records.size()) + 1);
    EXPECT_FALSE(form.Modified());

    // Sort by name.
    QTest::mouseClick(form.RadioGroup1()->Button(0), Qt::LeftButton);
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), 0);
    EXPECT_FALSE(form.Panel1()->isVisible());
    EXPECT_EQ(form.StatusBar1()->Panels(0).Text, "Ready");
    // Sorting reorders only what is shown, so it must not count as a change to the table.
    EXPECT_FALSE(form.Modified());

    // Add an entry.
    SetInput(form.Edit1(), QString::fromUtf8("Новый"));
    SetInput(form.Edit2(), "901");
    SetInput(form.Edit3(), "789");
    form.ComboBox1()->setCurrentIndex(11);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so the
    // test emits it. Index 11 is saved as band 0x0C.
    emit form.ComboBox1()->activated(11);
    QTest::mouseClick(form.Button1(), Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    const int added = grid.RowCount() - 1;
    // The new entry stands in the last row in spite of the sort by name, and takes the next free
    // number.
    EXPECT_EQ(grid.Cells(colNumber, added), std::to_string(records.size() + 1));
    EXPECT_TRUE(form.Modified());

    // Rename the entry on grid row 5 at the keyboard: double-click its band cell, F2, End, type, Enter.
    grid.SetTopRow(1);  // the add scrolled down to the new row
    // Rows are sorted by name here, so row 5 need not be entry 5; the number column tells which
    // record is renamed.
    const int renamedNumber = std::stoi(grid.Cells(colNumber, 5));
    const QPoint band = grid.CellRect(colBand, 5).center();
    DoubleClick(grid.viewport(), band);
    ASSERT_EQ(grid.Options() & goRowSelect, 0u);
    ASSERT_EQ(grid.Row(), 5);
    ASSERT_EQ(grid.Col(), colName);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Moves the cursor to the end without selecting, so the typed text is appended to the name.
    editor->end(false);
    TypeText(editor, " 2");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes only after the Enter key has been handled, so the pending events must run
    // before the grid is used again.
    QCoreApplication::processEvents();
    const std::string newName = records[renamedNumber - 1].name + " 2";

    // Delete the entry on grid row 9 (a click selects it, then the button).
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(colName, 9).center());
    // Read before the delete, while the row still exists.
    const int deletedNumber = std::stoi(grid.Cells(colNumber, 9));
    ASSERT_NE(deletedNumber, renamedNumber);
    QTest::mouseClick(form.Button2(), Qt::LeftButton);
    // One entry added and one deleted leave the row count as it was after opening.
    EXPECT_EQ(grid.RowCount(), static_cast<int>(records.size()) + 1);

    // Save: back to number order first, then over the opened file.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(form.RadioGroup1()->ItemIndex(), 2);
    EXPECT_FALSE(form.Modified());
    // Saving closes the gap the deletion left: with 400 records the added entry goes from number
    // 401 to 400.
    for (int r = 1; r < grid.RowCount(); ++r) ASSERT_EQ(grid.Cells(colNumber, r), std::to_string(r));

    // The expected table is built from the records as opened, in file order, using the entry
    // numbers they had before the save.
    std::vector<Rec> expected;
    for (int n = 1; n <= static_cast<int>(records.size()); ++n) {
        if (n == deletedNumber) continue;
        Rec r = records[n - 1];
        if (n == renamedNumber) r.name = newName;
        expected.push_back(r);
    }
    // Code 901-789 with its digits swapped in pairs: 09, then 9 from the MNC with 1 from the MCC,
    // then 87. The name is the typed Cyrillic text in Windows-1251, one byte a letter.
    expected.push_back({0x09, 0x91, 0x87, 0x0C, "\xCD\xEE\xE2\xFB\xE9"});
    const std::vector<Rec> saved = Decode(ReadAll(path));
    ASSERT_EQ(saved.size(), expected.size());
    // Comparing record by record first names the one that differs; the byte comparison after it
    // covers the whole file.
    for (std::size_t i = 0; i < saved.size(); ++i) ASSERT_TRUE(SameRec(saved[i], expected[i])) << "record " << i + 1;
    EXPECT_EQ(ReadAll(path), Encode(expected));
}

INSTANTIATE_TEST_SUITE_P(Tables, RoadTest, ::testing::Values("generated", "real"));
