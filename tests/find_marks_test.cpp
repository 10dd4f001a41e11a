// Finding rows, editing a whole entry, and the marks on suspicious rows.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "table/EntrySteps.h"
#include "table/TableFile.h"
#include "table/Finding.h"
#include "table/Marks.h"
#include "ui/EntryDialog.h"
#include "ui/ProblemsDialog.h"
#include "ui/Unit1.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace testsupport;

namespace {

// MTS 250-01 band 0x13, MegaFon 250-02, Beeline 250-99, T-Mobile 310-260, Kyivstar 255-03.
const std::vector<Rec> kOperators = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},
    {0x52, 0xF0, 0x20, 0x03, "MegaFon"},
    {0x52, 0xF0, 0x99, 0x0C, "\xC1\xE8\xEB\xE0\xE9\xED"},  // Билайн
    {0x13, 0x00, 0x62, 0x01, "T-Mobile"},
    {0x52, 0xF5, 0x30, 0x13, "Kyivstar"},
};

std::vector<int> MatchingNumbers(const EntryGrid& g, const QString& text) {
    const EntryFinder finder(text, kDefaultCodePage);
    std::vector<int> numbers;
    for (int r = 1; r < g.RowCount(); ++r)
        if (finder.Matches(g.Model().At(r))) numbers.push_back(std::stoi(g.Cells(colNumber, r)));
    return numbers;
}

}  // namespace

TEST(EntryFinder, MatchesNamesCodePrefixesAndBands) {
    QTemporaryDir dir;
    EntryGrid g;
    LoadTable(g, WriteTemp(dir, "t.bin", Encode(kOperators)));
    struct Case {
        const char* text;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"", {1, 2, 3, 4, 5}},
        {"mega", {2}},                      // any case
        {"O", {2, 4}},                      // MegaFon, T-Mobile
        {"\xd0\x91\xd0\xb8\xd0\xbb", {3}},  // "Бил"
        {"\xd0\xb1\xd0\xb8\xd0\xbb", {3}},  // "бил": Cyrillic case too
        {"250", {1, 2, 3}},
        {"250-0", {1, 2}},
        {"25001", {1}},
        {"3102", {4}},
        {"0x13", {1, 5}},
        {"0X13", {1, 5}},
        {"0x1", {}},  // a band is matched whole
        {"nothing like it", {}},
        {"\xe6\xbc\xa2", {}},  // a character the code page lacks
    };
    for (const Case& c : cases) EXPECT_EQ(MatchingNumbers(g, QString::fromUtf8(c.text)), c.numbers) << c.text;
}

namespace {

class TableWindowTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    QString path;
    EntryGrid& grid = *form.StringGrid1();

    void Open(const std::vector<Rec>& recs) {
        form.show();
        path = WriteTemp(dir, "plmn_text_table.bin", Encode(recs));
        form.OpenTable(path);
        ASSERT_EQ(grid.RowCount(), static_cast<int>(recs.size()) + 1);
    }

    std::string Saved() {
        form.Save1()->trigger();
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        return ReadAll(path);
    }

    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (int row : grid.ShownRows()) names.push_back(grid.Cells(colName, row));
        return names;
    }

    void Find(const QString& text) {
        form.findAction->trigger();
        form.findBar->field->setText(text);
    }
};

}  // namespace

TEST_F(TableWindowTest, CommandsWhileFilteredActOnTheRightRows) {
    std::vector<Rec> recs = kOperators;
    Open(recs);
    Find("250");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"MTS", "MegaFon", "\xC1\xE8\xEB\xE0\xE9\xED"}));
    EXPECT_EQ(form.findBar->count->text(), "1 of 3");
    form.findNextAction->trigger();
    EXPECT_EQ(grid.Cells(colName, grid.Row()), "MegaFon");
    EXPECT_EQ(form.findBar->count->text(), "2 of 3");
    form.findPreviousAction->trigger();
    form.findPreviousAction->trigger();  // wraps round to the last shown row
    EXPECT_EQ(grid.Row(), 3);

    // Add: the new row shows although it does not match.
    form.Button1()->click();
    recs.push_back({0x99, 0xF9, 0x10, 0x01, "???"});
    EXPECT_EQ(grid.ShownRowCount(), 4);

    // Delete the shown row MegaFon.
    SelectEntryRows(grid, {2});
    form.Button2()->click();
    recs.erase(recs.begin() + 1);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"MTS", "\xC1\xE8\xEB\xE0\xE9\xED", "???"}));
    EXPECT_EQ(grid.Cells(colName, grid.Row()), "\xC1\xE8\xEB\xE0\xE9\xED");  // the next shown row

    // Rename MTS in place.
    SelectEntryRows(grid, {1});
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypeText(editor, "MTS Russia");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    recs[0].name = "MTS Russia";

    // Sort by name while filtered, then undo the rename: the right row gets its name back.
    form.RadioGroup1()->Button(0)->click();
    EXPECT_EQ(grid.ShownRowCount(), 3);
    form.undoAction->trigger();
    recs[0].name = "MTS";
    EXPECT_EQ(form.findBar->isVisible(), true);

    // Save writes every row, shown or not.
    EXPECT_EQ(Saved(), Encode(recs));

    // Escape closes the bar and shows every row again.
    QTest::keyClick(form.findBar->field, Qt::Key_Escape);
    EXPECT_FALSE(form.findBar->isVisible());
    EXPECT_FALSE(grid.Filtered());
    EXPECT_EQ(grid.ShownRowCount(), 5);

    // Opened again, the bar holds its text, and the rows it finds show again
    // (the entry added while it was open no longer among them).
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form.findBar->isVisible());
    EXPECT_EQ(form.findBar->field->selectedText(), "250");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"MTS", "\xC1\xE8\xEB\xE0\xE9\xED"}));
}

TEST_F(TableWindowTest, EditEntryChangesTheRowInItsPlaceOrSaysWhyNot) {
    std::vector<Rec> recs = kOperators;
    Open(recs);
    SelectEntryRows(grid, {2});
    ASSERT_TRUE(form.ApplyEntryEdit(2, {"MegaFon NW", "250", "020", "0x0a"}));
    recs[1] = {0x52, 0x00, 0x20, 0x0A, "MegaFon NW"};
    EXPECT_EQ(grid.Cells(colNumber, 2), "2");
    EXPECT_EQ(grid.Cells(colMccMnc, 2), "250-020");
    EXPECT_EQ(grid.Cells(colBand, 2), "0x0A");
    EXPECT_EQ(grid.Cells(colHexCode, 2), "0x52 0x00 0x20 0x0A 0x0A");
    EXPECT_EQ(form.undoAction->text(), "&Undo Edit 250-02 MegaFon");
    EXPECT_EQ(Saved(), Encode(recs));

    // Its own code is no duplicate; another row's is.
    EXPECT_TRUE(form.ApplyEntryEdit(2, {"MegaFon NW", "250", "020", "0x0A"}));
    EXPECT_EQ(form.undoStack->count(), 1);  // nothing changed: no step
    struct Case {
        NewEntry in;
        const char* message;
    };
    const Case bad[] = {
        {{"x", "25a", "01", "0x01"}, "MCC error: \"25a\" is not a mobile country code"},
        {{"x", "25", "01", "0x01"}, "MCC error: \"25\""},
        {{"x", "250", "0101", "0x01"}, "MNC error: \"0101\""},
        {{"x", "250", "99", "0x01"}, "MCC-MNC code error: Found double at strign 3 "},
        {{"x", "250", "01", "0x"}, "Net band error: \"0x\""},
        {{"x", "250", "01", "0xZZ"}, "Net band error: \"0xZZ\""},
        {{"x", "250", "01", "0x1FF"}, "Net band error: \"0x1FF\""},
        {{QString::fromUtf8("\xe6\xbc\xa2"), "250", "01", "0x01"}, "Operator name error: \"\xe6\xbc\xa2\""},
    };
    for (const Case& c : bad) {
        dialogs.messages.clear();
        const CellRow before = RowCells(grid.Model(), 2);
        EXPECT_FALSE(form.ApplyEntryEdit(2, c.in)) << c.message;
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.message;
        EXPECT_TRUE(dialogs.LastMessage().startsWith(QString::fromUtf8(c.message)))
            << dialogs.LastMessage().toStdString();
        EXPECT_EQ(RowCells(grid.Model(), 2), before);
    }
    dialogs.messages.clear();

    form.undoAction->trigger();
    EXPECT_EQ(Saved(), Encode(kOperators));
    form.redoAction->trigger();
    EXPECT_EQ(Saved(), Encode(recs));
}

TEST_F(TableWindowTest, EditEntryDialogIsFilledFromTheRowAndStaysOpenOnABadValue) {
    Open(kOperators);
    SelectEntryRows(grid, {4});
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = form.findChild<EntryDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Entry().name, "T-Mobile");
        EXPECT_EQ(dialog->Entry().mcc, "310");
        EXPECT_EQ(dialog->Entry().mnc, "260");
        EXPECT_EQ(dialog->Entry().band, "0x01");
        dialog->mncField->setText("2");
        dialog->accept();  // refused: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        dialog->mncField->setText("410");
        dialog->accept();
        checked = true;
    });
    form.editEntryAction->trigger();
    EXPECT_TRUE(checked);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(grid.Cells(colMccMnc, 4), "310-410");
}

TEST_F(TableWindowTest, MarksShowEachKindOfProblemAndClearWhenFixed) {
    std::vector<Rec> recs = kOperators;
    recs.push_back({0x52, 0xF0, 0x10, 0x01, "MTS again"});   // 6: same code as 1
    recs.push_back({0x5A, 0xF0, 0x10, 0x01, "Odd digit"});   // 7: MCC digit A
    recs.push_back({0x52, 0xA0, 0x10, 0x01, "Odd filler"});  // 8: third MNC digit A, not the filler F
    recs.push_back({0x00, 0xF0, 0x10, 0x01, "Zero"});        // 9: MCC 000
    recs.push_back({0x52, 0xF0, 0x77, 0x01, "???"});         // 10: name never given
    recs.push_back({0x52, 0xF0, 0x10, 0x01, "MTS third"});   // 11: same code as 1 and 6
    Open(recs);
    std::map<int, std::vector<std::string>> expected = {
        {1, {"MCC-MNC 250-01 is also in entries 6, 11."}},
        {6, {"MCC-MNC 250-01 is also in entries 1, 11."}},
        {11, {"MCC-MNC 250-01 is also in entries 1, 6."}},
        {7, {"The PLMN code holds digits that are not decimal."}},
        {8, {"The PLMN code holds digits that are not decimal."}},
        {9, {"MCC 000 is no country's code."}},
        {10, {"The name is still \"???\"."}},
    };
    const auto marks = [this] {
        std::map<int, std::vector<std::string>> found;
        for (const auto& [number, text] : form.Problems())
            for (const QString& line : text.split(u'\n')) found[number].push_back(line.toStdString());
        for (auto& [number, lines] : found) std::sort(lines.begin(), lines.end());
        return found;
    };
    EXPECT_EQ(marks(), expected);
    EXPECT_EQ(TipAboveBytes(grid.Model().data(grid.Model().index(8, colNumber), Qt::ToolTipRole).toString()),
              "MCC 000 is no country's code.");

    // F8 goes from mark to mark.
    SelectEntryRows(grid, {1});
    form.nextProblemAction->trigger();
    EXPECT_EQ(grid.Row(), 6);
    form.nextProblemAction->trigger();
    EXPECT_EQ(grid.Row(), 7);

    // Fixing a row clears its mark; marks never stop a save.
    ASSERT_TRUE(form.ApplyEntryEdit(10, {"Named", "250", "77", "0x01"}));
    expected.erase(10);
    EXPECT_EQ(marks(), expected);
    SelectEntryRows(grid, {6});
    form.Button2()->click();
    expected = {{1, {"MCC-MNC 250-01 is also in entry 10."}},
                {10, {"MCC-MNC 250-01 is also in entry 1."}},
                {6, {"The PLMN code holds digits that are not decimal."}},
                {7, {"The PLMN code holds digits that are not decimal."}},
                {8, {"MCC 000 is no country's code."}}};
    EXPECT_EQ(marks(), expected);
    recs.erase(recs.begin() + 5);
    recs[8] = {0x52, 0xF0, 0x77, 0x01, "Named"};
    EXPECT_EQ(Saved(), Encode(recs));

    // Another table brings its own marks, with steps before it or none.
    form.OpenTable(WriteTemp(dir, "clean.bin", Encode(kOperators)));
    EXPECT_TRUE(form.Problems().empty());
    form.OpenTable(path);
    EXPECT_EQ(marks(), expected);
}

TEST_F(TableWindowTest, CsvAndCodePageFromTheMenus) {
    Open(kOperators);
    // Export writes the table as CSV; a bad file imports nothing and says why.
    const QString csv = dir.filePath("table.csv");
    dialogs.fileAnswers.push_back(csv);
    form.exportCsvAction->trigger();
    const std::string written = ReadAll(csv);
    EXPECT_EQ(written.substr(0, 31), "number,mcc,mnc,band,name,plmn\r\n");
    EXPECT_NE(written.find("3,250,99,0x0C,\xd0\x91\xd0\xb8\xd0\xbb\xd0\xb0\xd0\xb9\xd0\xbd"), std::string::npos);

    dialogs.fileAnswers.push_back(WriteTemp(dir, "bad.csv", "number,mcc,mnc,band,name\n1,250,01,0xZZ,x\n"));
    form.importCsvAction->trigger();
    auto* problems = form.findChild<ProblemsDialog*>();
    ASSERT_NE(problems, nullptr);
    ASSERT_EQ(problems->list->count(), 1);
    EXPECT_TRUE(problems->list->item(0)->text().contains("Line 2: Net band error"));
    EXPECT_EQ(form.undoStack->count(), 0);
    delete problems;

    // Import replaces the table as one step; undo brings it back.
    dialogs.fileAnswers.push_back(WriteTemp(dir, "one.csv", "name,mcc,mnc,band\nOnly,001,01,0x01\n"));
    form.importCsvAction->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(Saved(), Encode({{0x00, 0xF1, 0x10, 0x01, "Only"}}));
    form.undoAction->trigger();
    EXPECT_EQ(Saved(), Encode(kOperators));

    // Another code page shows the same bytes otherwise and is remembered.
    const auto shownName = [this] {
        return grid.Model().data(grid.Model().index(2, colName), Qt::DisplayRole).toString();
    };
    EXPECT_EQ(shownName(), QString::fromUtf8("\xd0\x91\xd0\xb8\xd0\xbb\xd0\xb0\xd0\xb9\xd0\xbd"));
    QAction* koi8 = nullptr;
    for (QAction* item : form.codePageMenu->actions())
        if (item->text() == "KOI8-R") koi8 = item;
    ASSERT_NE(koi8, nullptr);
    koi8->trigger();
    EXPECT_NE(shownName(), QString::fromUtf8("\xd0\x91\xd0\xb8\xd0\xbb\xd0\xb0\xd0\xb9\xd0\xbd"));
    EXPECT_EQ(Saved(), Encode(kOperators));
    {
        TForm1 next;
        EXPECT_EQ(next.document()->CodePage(), CodePageFromName("koi8-r"));
        for (QAction* item : next.codePageMenu->actions()) EXPECT_EQ(item->isChecked(), item->text() == "KOI8-R");
    }
    form.codePageMenu->actions().front()->trigger();  // back to Windows-1251 for the other tests
    EXPECT_EQ(form.document()->CodePage(), kDefaultCodePage);
}

// Equal codes among many rows, some loaded and some written as texts, are
// marked exactly as a plain count of the codes gives them, each naming the
// others in ascending order.
TEST(Marks, SharedCodesAmongManyRowsMatchAPlainCount) {
    std::mt19937 random(1207);
    std::vector<TableRecord> records(6000);
    for (TableRecord& r : records) {
        // Few enough codes that many repeat; both two- and three-digit MNCs.
        const int mnc = static_cast<int>(random() % 900);
        r.plmn = {0x52, static_cast<std::uint8_t>(mnc < 450 ? 0xF0 : 0x00 | (mnc % 10) << 4),
                  static_cast<std::uint8_t>((mnc / 10 % 10) << 4 | mnc / 100)};
        r.band = 0x01;
        r.name = "n";
    }
    EntryGrid g;
    LoadRecords(g.Model(), records);
    for (int row = 5; row < g.RowCount(); row += 97) g.SetCells(colName, row, "written");  // rows of texts
    std::map<std::string, std::vector<int>> byCode;
    for (int row = 1; row < g.RowCount(); ++row) byCode[g.Cells(colMccMnc, row)].push_back(row);
    std::map<int, QString> expected;
    for (const auto& [code, numbers] : byCode) {
        if (numbers.size() < 2) continue;
        for (int number : numbers) {
            QStringList others;
            for (int other : numbers)
                if (other != number) others << QString::number(other);
            // Up to five others are named; past that three, and the rest counted.
            const qsizetype count = others.size();
            if (count > 5) others = others.mid(0, 3);
            QString list = others.join(", ");
            if (count > 5) list += QStringLiteral(" and %1 more").arg(count - 3);
            expected[number] = QStringLiteral("MCC-MNC %1 is also in entr%2 %3.")
                                   .arg(QString::fromStdString(code), count == 1 ? "y" : "ies", list);
        }
    }
    const RowProblems found = FindProblems(g.Model());
    const std::map<int, QString> marked(found.begin(), found.end());
    EXPECT_EQ(marked, expected);
}

TEST(MarkFinder, StepsOnTheirOwnEntriesLeaveTheMarksAFullPassFinds) {
    const ProviderDatabase db = ProviderDatabase::Load(QString(), QString::fromUtf8(kBuiltInCodeListPath));
    ASSERT_FALSE(db.IsEmpty());
    // Two entries of one code, a placeholder name under an unknown MCC, an unknown MNC, a plain entry.
    EntryModel model;
    model.Load(Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"},
                       {0x52, 0xF0, 0x10, 0x01, "MTS 2"},
                       {0x99, 0xF9, 0x10, 0x01, "???"},
                       {0x52, 0xF9, 0x89, 0x01, "x"},
                       {0x52, 0xF0, 0x20, 0x01, "Beeline"}}));
    MarkFinder kept;
    RowProblems problems;
    UnknownCodes unknown;
    kept.Find(model, &db, problems, unknown);
    QUndoStack stack;
    int last = 0;
    const auto expectFresh = [&](const std::string& what) {
        const EntryStep* step = StepThatRan(stack, std::exchange(last, stack.index()), stack.index());
        ASSERT_NE(step, nullptr) << what;
        ASSERT_EQ(step->Reach(), MarkReach::OwnEntries) << what;
        ASSERT_TRUE(kept.UpdateEntries(model, &db, step->Focus().numbers, problems, unknown)) << what;
        RowProblems freshProblems;
        UnknownCodes freshUnknown;
        MarkFinder().Find(model, &db, freshProblems, freshUnknown);
        const std::map<int, QString> marked(problems.begin(), problems.end());
        const std::map<int, QString> fresh(freshProblems.begin(), freshProblems.end());
        EXPECT_EQ(marked, fresh) << what;
        EXPECT_EQ(unknown, freshUnknown) << what;
    };
    stack.push(new RenameEntryStep(model, 3, "Named"));  // the placeholder mark goes
    expectFresh("rename away from ???");
    stack.push(new RenameEntryStep(model, 2, "???"));  // a shared code keeps its mark, a placeholder joins it
    expectFresh("rename an entry of a shared code");
    EntryCheck added = CheckNewEntry(model, {"???", "999", "99", "0x01"});
    ASSERT_TRUE(added.record);
    stack.push(new AddEntryStep(model, std::move(*added.record)));  // unknown MCC and a placeholder
    expectFresh("add");
    for (int i = 0; i < 3; ++i) {
        stack.undo();
        expectFresh("undo " + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) {
        stack.redo();
        expectFresh("redo " + std::to_string(i));
    }
}

// One finder kept through several passes gives what a fresh one gives, when
// the database changes between passes or goes: what it learnt of a code
// from one database is not taken for another's word.
TEST(MarkFinder, AKeptFinderFollowsEachDatabaseItIsGiven) {
    std::vector<TableRecord> records;
    for (int mnc = 0; mnc < 5000; ++mnc) {  // 250-000 .. 250-999, then 251-..., 254-...
        const int mcc = 250 + mnc / 1000, m = mnc % 1000;
        records.push_back({static_cast<std::uint8_t>((mcc / 10 % 10) << 4 | mcc / 100),
                           static_cast<std::uint8_t>((m % 10) << 4 | mcc % 10),
                           static_cast<std::uint8_t>((m / 10 % 10) << 4 | m / 100), 0x01, mnc % 7 ? "n" : "???"});
    }
    records.push_back({0x00, 0xF0, 0x10, 0x01, "Zero"});
    records.push_back({0x52, 0xF0, 0xA0, 0x01, "Odd"});
    EntryModel model;
    model.Load(SerializeTable(records));
    const auto list = [](const char* lines) {
        return ProviderDatabase::FromBytes(std::nullopt, QByteArrayView(lines));
    };
    const ProviderDatabase russia = list("250\t001\tRU\tRussia\tMTS\tMTS\tOperational\n");
    const ProviderDatabase two = list(
        "251\t002\tXA\tNowhere\tA\tA\tOperational\n"
        "254\t999\tXB\tElsewhere\tB\tB\tOperational\n");
    ASSERT_FALSE(russia.IsEmpty());
    ASSERT_FALSE(two.IsEmpty());
    MarkFinder kept;
    // Every code is unknown but the ones listed; 000-01 and the odd one too.
    const std::pair<const ProviderDatabase*, std::size_t> passes[] = {
        {&russia, 5001}, {&two, 5000}, {nullptr, 0}, {&russia, 5001}};
    for (const auto& [db, unknownCount] : passes) {
        RowProblems problems, freshProblems;
        UnknownCodes unknown, freshUnknown;
        kept.Find(model, db, problems, unknown);
        MarkFinder().Find(model, db, freshProblems, freshUnknown);
        using Sorted = std::map<int, QString>;
        EXPECT_EQ(Sorted(problems.begin(), problems.end()), Sorted(freshProblems.begin(), freshProblems.end()));
        EXPECT_EQ(unknown, freshUnknown);
        EXPECT_EQ(unknown.size(), unknownCount);
        if (db) {
            EXPECT_EQ(kept.Unknown(model, *db), freshUnknown);
        }
    }
}
