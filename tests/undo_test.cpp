// Undo and redo of every change: each step done, undone and redone, with a
// sort or a save between, gives the saved bytes of a plain list model of the
// table; and a few hundred random steps agree with that model throughout.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/Compare.h"
#include "table/Editing.h"
#include "table/EntrySteps.h"
#include "table/TableFile.h"
#include "table/Sorting.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace testsupport;

namespace {

// The file bytes the grid gives in sequence-number order, as Save writes
// them after putting the rows back into that order.
std::string BytesInNumberOrder(const EntryGrid& g) {
    // Keyed by the number each row shows, so walking the map gives file order under any sort. Two
    // rows with one number would share a key, and the map would come out smaller than the row
    // count.
    std::map<int, int> rowOf;
    for (int r = 1; r < g.RowCount(); ++r) rowOf[std::stoi(g.Cells(colNumber, r))] = r;
    EXPECT_EQ(static_cast<int>(rowOf.size()), g.RowCount() - 1) << "numbers are distinct";
    if (!rowOf.empty()) {
        // Given distinct numbers of 1 or more, a greatest number equal to the row count rules out
        // gaps: three rows numbered 1, 2 and 4 pass the check above but fail here.
        EXPECT_EQ(rowOf.rbegin()->first, g.RowCount() - 1) << "numbers are 1..N";
    }
    std::string out;
    for (const auto& [number, row] : rowOf) {
        // A record is five fixed bytes followed by the name, and the fifth byte is the name's
        // length. It is checked against the name cell because a wrong length would shift the
        // reading of the records after it.
        const auto fixed = ParseHexCodeText(g.Cells(colHexCode, row));
        EXPECT_TRUE(fixed) << "row " << row;
        if (!fixed) return {};
        for (auto b : *fixed) out += static_cast<char>(b);
        EXPECT_EQ(g.Cells(colName, row).size(), (*fixed)[4]) << "row " << row;
        out += g.Cells(colName, row);
    }
    return out;
}

class UndoWindowTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    QString path;
    std::vector<Rec> table = GeneratedTable(20);
    EntryGrid& grid = *form.StringGrid1();

    void SetUp() override {
        form.show();
        form.activateWindow();  // shortcuts reach an active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        path = WriteTemp(dir, "plmn_text_table.bin", Encode(table));
        dialogs.fileAnswers.push_back(path);
        form.Open1()->trigger();
        ASSERT_EQ(grid.RowCount(), 21);
        ASSERT_FALSE(form.Modified());
    }

    std::string Saved() {
        form.Save1()->trigger();
        dialogs.ForgetDiskChangeQuestions();  // cases rewrite the file
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        return ReadAll(path);
    }

    // Searches from the top and skips row 0, the header, which is why 0 can stand for not found.
    int RowNamed(const std::string& name) const {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cells(colName, r) == name) return r;
        return 0;
    }

    // Goes through the in-place editor, so the rename takes the same path as a user's. An ASSERT
    // here leaves this method but not the calling test, which runs on.
    void Rename(int row, const QString& name) {
        grid.SetCurrent(colName, row);
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = grid.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        TypeText(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // Enter closes the editor after the key
        // processEvents() leaves deferred deletions alone, so they are sent by hand. Otherwise
        // findChild() could pick up the closed editor on the next rename.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

TEST_F(UndoWindowTest, EveryKindOfStepUndoesAndRedoesToTheExpectedBytes) {
    const Rec& op5 = table[5];
    const std::string op5Code = PlmnToText(op5.b0, op5.b1, op5.b2);
    struct Case {
        std::string text;                          // the step's name in the Edit menu
        std::function<void(UndoWindowTest&)> act;  // the change, made as the user makes it
        std::function<void(std::vector<Rec>&)> expect;
    };
    const Case cases[] = {
        {"Add 999-01 ???", [](UndoWindowTest& t) { t.form.Button1()->click(); },
         [](std::vector<Rec>& r) {
             r.push_back({0x99, 0xF9, 0x10, 0x01, "???"});
         }},
        {"Delete " + op5Code + " Op 5 \u041C\u0422\u0421",
         [](UndoWindowTest& t) {
             t.grid.SetCurrent(colName, t.RowNamed("Op 5 \xCC\xD2\xD1"));
             t.form.Button2()->click();
         },
         [](std::vector<Rec>& r) { r.erase(r.begin() + 5); }},
        {"Delete 3 entries",
         [](UndoWindowTest& t) {
             SelectEntryRows(t.grid, {t.RowNamed("Op 7"), t.RowNamed("Op 8"), t.RowNamed("Op 12")});
             t.grid.setFocus();
             QTest::keyClick(&t.grid, Qt::Key_Delete);
         },
         [](std::vector<Rec>& r) {
             r.erase(r.begin() + 12);
             r.erase(r.begin() + 7, r.begin() + 9);
         }},
        {"Rename " + op5Code, [](UndoWindowTest& t) { t.Rename(t.RowNamed("Op 5 \xCC\xD2\xD1"), "Renamed"); },
         [](std::vector<Rec>& r) { r[5].name = "Renamed"; }},
    };
    const std::string original = Encode(table);
    for (const Case& c : cases) {
        for (const char* between : {"nothing", "sort by name", "save"}) {
            SCOPED_TRACE(c.text + ", then " + between);
            WriteTemp(dir, "plmn_text_table.bin", original);
            LoadTable(grid, path);
            form.undoStack->clear();
            std::vector<Rec> after = table;
            c.expect(after);

            c.act(*this);
            ASSERT_EQ(form.undoStack->count(), 1);
            EXPECT_EQ(form.undoAction->text().toStdString(), std::string("&Undo ") + c.text);
            EXPECT_TRUE(form.Modified());
            const std::string between_ = between;
            if (between_ == "sort by name") form.RadioGroup1()->Button(0)->click();
            if (between_ == "save") {
                EXPECT_EQ(Saved(), Encode(after));
                EXPECT_FALSE(form.Modified());
            }

            form.undoAction->trigger();
            EXPECT_EQ(BytesInNumberOrder(grid), original);
            EXPECT_EQ(form.Modified(), between_ == "save");  // the file now holds the step
            EXPECT_EQ(form.redoAction->text().toStdString(), std::string("&Redo ") + c.text);
            EXPECT_FALSE(form.undoAction->isEnabled());

            form.redoAction->trigger();
            EXPECT_EQ(BytesInNumberOrder(grid), Encode(after));
            EXPECT_EQ(form.Modified(), between_ != "save");

            form.undoAction->trigger();
            EXPECT_EQ(Saved(), original);
            EXPECT_FALSE(form.Modified());
            EXPECT_EQ(form.RadioGroup1()->ItemIndex(), 2);
        }
    }
}

TEST_F(UndoWindowTest, UndoingAMovePutsTheRowBackInItsPlace) {
    // A row dragged while "Unsorted" is chosen is saved in its dragged place.
    const QPoint from = grid.CellRect(colNumber, 2).center();
    const QPoint to = grid.CellRect(colNumber, 5).center();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(grid.Cells(colName, 5), table[1].name);
    for (int row = 1; row < grid.RowCount(); ++row) EXPECT_EQ(grid.Cells(colNumber, row), std::to_string(row));
    EXPECT_EQ(form.undoAction->text().toStdString(), "&Undo Move " + grid.Cells(colMccMnc, 5) + " " + table[1].name);
    std::vector<Rec> moved = table;
    // Row 2 is index 1. Rotating indexes 1 to 4 left by one turns records 1, 2, 3, 4 into 2, 3, 4,
    // 1, so record 1 lands at index 4, which is row 5.
    std::rotate(moved.begin() + 1, moved.begin() + 2, moved.begin() + 5);
    EXPECT_EQ(GridToBytes(grid), Encode(moved));

    form.undoAction->trigger();
    EXPECT_EQ(grid.Cells(colName, 2), table[1].name);
    EXPECT_EQ(grid.Cells(colNumber, 2), "2");
    EXPECT_EQ(GridToBytes(grid), Encode(table));
    EXPECT_FALSE(form.Modified());
    form.redoAction->trigger();
    EXPECT_EQ(Saved(), Encode(moved));
}

// A move is the user's edit of the file's order and stays: through a sort,
// "Unsorted" and Save. Over every step the title shows unsaved changes
// exactly when the table differs from the opened file. Rows are dragged only
// while "Unsorted" is chosen.
TEST_F(UndoWindowTest, AMoveStaysThroughSortsAndSavesAndTheTitleTellsTheTruth) {
    const auto drag = [this](int from, int to) {
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(colNumber, from).center());
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(colNumber, to).center());
    };
    const auto titleTellsTheTruth = [this](const char* when) {
        form.RadioGroup1()->SetItemIndex(sortUnsorted);
        EXPECT_EQ(form.Modified(), GridToBytes(grid) != ReadAll(path)) << when;
    };
    std::vector<Rec> moved = table;
    std::rotate(moved.begin() + 1, moved.begin() + 2, moved.begin() + 5);
    drag(2, 5);
    form.RadioGroup1()->SetItemIndex(0);  // by name
    form.Save1()->trigger();              // back to "Unsorted", then written
    EXPECT_EQ(ReadAll(path), Encode(moved));
    titleTellsTheTruth("after the save");
    form.undoAction->trigger();
    titleTellsTheTruth("after undo");
    EXPECT_TRUE(form.Modified());
    form.redoAction->trigger();
    titleTellsTheTruth("after redo");
    EXPECT_FALSE(form.Modified());

    // Sorted by name, a drag moves nothing.
    form.RadioGroup1()->SetItemIndex(0);
    const std::string first = grid.Cells(colName, 1);
    drag(4, 1);
    EXPECT_EQ(grid.Cells(colName, 1), first);
    EXPECT_EQ(form.undoStack->count(), 1);
    titleTellsTheTruth("after a drag in a sorted view");
    EXPECT_FALSE(form.Modified());
}

TEST_F(UndoWindowTest, AnEditThatEndsWithTheSameNameIsNoStep) {
    const std::string name = grid.Cells(colName, 6);
    Rename(6, QString::fromStdString(name) + "x");
    ASSERT_EQ(form.undoStack->count(), 1);
    Rename(6, QString::fromStdString(name) + "x");  // typed over with the same text
    EXPECT_EQ(form.undoStack->count(), 1);
    form.undoAction->trigger();
    EXPECT_EQ(grid.Cells(colName, 6), name);
    EXPECT_FALSE(form.Modified());
}

TEST_F(UndoWindowTest, MenuKeysAndSeveralRows) {
    EXPECT_EQ(form.undoAction->text(), "&Undo");
    EXPECT_FALSE(form.undoAction->isEnabled());
    EXPECT_FALSE(form.redoAction->isEnabled());
    EXPECT_EQ(form.undoAction->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(form.redoAction->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    EXPECT_EQ(form.deleteEntryAction->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(form.editMenu->actions().front(), form.undoAction);

    // Shift+click selects a range; Ctrl+click adds a row; the button deletes all of them as one step.
    grid.setFocus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(colName, 3).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, grid.CellRect(colBand, 5).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, grid.CellRect(colName, 9).center());
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{3, 4, 5, 9}));
    form.Button2()->click();
    std::vector<Rec> after = table;
    after.erase(after.begin() + 8);
    after.erase(after.begin() + 2, after.begin() + 5);
    EXPECT_EQ(BytesInNumberOrder(grid), Encode(after));
    EXPECT_EQ(form.undoAction->text(), "&Undo Delete 4 entries");
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{3}));  // the row that took the first one's place

    // Ctrl+Z and Ctrl+Y, with the grid focused.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BytesInNumberOrder(grid), Encode(table));
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{3, 4, 5, 9}));
    QTest::keyClick(&grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(BytesInNumberOrder(grid), Encode(after));
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);

    // Shift+Down extends the selection; Del deletes the rows.
    grid.SetCurrent(colName, 10);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{10, 11}));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_EQ(grid.Cells(colName, 10), table[11].name);

    // Del in a text field deletes a character, not an entry.
    form.Edit1()->setFocus();
    form.Edit1()->home(false);
    QTest::keyClick(form.Edit1(), Qt::Key_Delete);
    EXPECT_EQ(form.Edit1()->text(), "??");
    EXPECT_EQ(grid.RowCount(), 19);

    // Enter in a field of the group adds the entry.
    form.Edit1()->setText("Keyed");
    QTest::keyClick(form.Edit3(), Qt::Key_Return);
    EXPECT_EQ(grid.Cells(colName, 19), "Keyed");
    EXPECT_EQ(form.undoAction->text(), "&Undo Add 999-01 Keyed");

    // Enter and F2 on a selected row open its name editor; Escape leaves it as it was.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        grid.setFocus();
        grid.SetCurrent(colName, 4);
        SelectWholeRows(grid);
        QTest::keyClick(&grid, key);
        auto* editor = grid.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), grid.Model().EditText(grid.Cells(colName, 4)));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(UndoSteps, RandomStepsAgreeWithAListModel) {
    std::mt19937 random(20261215);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<Rec> model = GeneratedTable(30);
    QTemporaryDir dir;
    EntryGrid grid;
    grid.resize(409, 487);
    LoadTable(grid, WriteTemp(dir, "t.bin", Encode(model)));
    QUndoStack stack;
    std::vector<std::vector<Rec>> history{model};  // the model after each step of the stack
    int nextCode = 100;

    const auto numberAt = [&grid](int row) { return std::stoi(grid.Cells(colNumber, row)); };
    // A record of a code of its own, as an add types it: MCC `code`, MNC 01.
    const auto recordOf = [](int code, const std::string& name) {
        return Rec{static_cast<std::uint8_t>(((code / 10 % 10) << 4) | (code / 100)),
                   static_cast<std::uint8_t>(0xF0 | (code % 10)), 0x10, static_cast<std::uint8_t>(code % 10), name};
    };
    for (int i = 0; i < 600; ++i) {
        const int entries = grid.RowCount() - 1;
        const int what = pick(0, 12);
        std::vector<Rec> next = history[stack.index()];
        bool step = true;
        if (what == 0 || entries == 0) {  // add
            const int code = nextCode++;
            const QString name = QStringLiteral("New %1").arg(code);
            EntryCheck added = CheckNewEntry(grid.Model(), {name, QString::number(code), QStringLiteral("01"),
                                                            QStringLiteral("0x0%1").arg(code % 10)});
            ASSERT_TRUE(added.record) << added.message.toStdString();
            stack.push(new AddEntryStep(grid.Model(), std::move(*added.record)));
            next.push_back(recordOf(code, name.toStdString()));
        } else if (what == 1) {  // delete one to three rows
            std::vector<int> rows;
            for (int k = pick(1, std::min(3, entries)); k > 0; --k) rows.push_back(pick(1, entries));
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            std::vector<int> numbers;
            for (int row : rows) numbers.push_back(numberAt(row));
            std::sort(numbers.rbegin(), numbers.rend());
            for (int n : numbers) next.erase(next.begin() + n - 1);
            stack.push(new DeleteEntriesStep(grid.Model(), rows));
        } else if (what == 2) {  // rename in place
            const int row = pick(1, entries);
            const std::string name = "Renamed " + std::to_string(i);
            next[numberAt(row) - 1].name = name;
            stack.push(new RenameEntryStep(grid.Model(), row, name));
        } else if (what == 3 && entries >= 2) {  // drag a row, in file order as the window allows
            SortEntries(grid.Model(), sortUnsorted);
            const int from = pick(1, entries), to = pick(1, entries);
            if (from == to) continue;
            const Rec moved = next[from - 1];
            next.erase(next.begin() + from - 1);
            next.insert(next.begin() + to - 1, moved);
            stack.push(new MoveEntryStep(grid.Model(), from, to));
        } else if (what == 4) {  // sort: no step
            SortEntries(grid.Model(), pick(0, 2));
            step = false;
        } else if (what == 5) {  // edit entry: another band and name, the code kept
            const int row = pick(1, entries);
            Rec& edited = next[numberAt(row) - 1];
            edited.band = static_cast<std::uint8_t>(pick(1, 15));
            edited.name = "Edited " + std::to_string(i);
            stack.push(new EditEntryStep(grid.Model(), row, Records({edited}).front()));
        } else if (what == 6 && pick(0, 3) == 0) {  // import: a small table of codes of their own
            next.clear();
            for (int k = pick(0, 4); k > 0; --k) next.push_back(recordOf(nextCode++, "Imported " + std::to_string(k)));
            stack.push(new ReplaceTableStep(grid.Model(), Records(next)));
        } else if (what == 7) {  // copy from a compared table: one name and band taken, one entry added
            std::vector<Rec> other = next;
            Rec& theirs = other[static_cast<std::size_t>(pick(0, entries - 1))];
            theirs.name = "Theirs " + std::to_string(i);
            theirs.band = 0x0C;
            other.push_back(recordOf(nextCode++, "Extra " + std::to_string(i)));
            const TableComparison comparison = CompareTables(grid.Model(), Records(other));
            auto* copy = new CopyFromOtherStep(grid.Model(), comparison.lines);
            ASSERT_EQ(copy->Skipped(), 0) << "operation " << i;
            if (copy->Applied() == 0) {  // the same name and band already: no step
                delete copy;
                continue;
            }
            next = other;
            stack.push(copy);
        } else if (what <= 10) {
            if (stack.canUndo()) stack.undo();
            step = false;
        } else {
            if (stack.canRedo()) stack.redo();
            step = false;
        }
        if (step) {
            history.resize(stack.index());
            history.push_back(next);
        }
        ASSERT_EQ(BytesInNumberOrder(grid), Encode(history[stack.index()])) << "after operation " << i;
    }
    while (stack.canUndo()) stack.undo();
    EXPECT_EQ(BytesInNumberOrder(grid), Encode(history[0]));
}
