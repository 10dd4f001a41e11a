#include "table/Editing.h"
#include "table/TableFile.h"
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "ui/NewStringGroup.h"
#include "ui/Unit1.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace testsupport;

namespace {

// Element i of the result comes from grid row i + 1, because the header is left out. A grid
// holding only its header gives an empty vector.
std::vector<std::string> Column(const EntryGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
    return out;
}

void Show(EntryGrid& g, const std::vector<Rec>& recs) {
    std::vector<TableRecord> records;
    for (const Rec& r : recs) records.push_back({{r.b0, r.b1, r.b2}, r.band, r.name});
    PrepareEntryGrid(g);
    LoadRecords(g.Model(), records);
}

// Entries named n1, n2, ... whose numbers are given in grid order.
void ShowNumbered(EntryGrid& g, const std::vector<int>& numbers) {
    std::vector<Rec> recs;
    for (int n : numbers)
        recs.push_back({0x52, 0xF0, static_cast<std::uint8_t>(n), 0x01, std::string("n").append(std::to_string(n))});
    Show(g, recs);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        g.SetCells(colNumber, static_cast<int>(i + 1), std::to_string(numbers[i]));
}

// Deletes the selected rows as the Delete command does: one step, which the selection follows.
void DeleteSelected(EntryGrid& g) {
    QUndoStack stack;
    FollowSteps(stack, g);
    std::vector<int> rows = g.SelectedRows();
    std::erase_if(rows, [&g](int row) { return row < 1 || row >= g.RowCount(); });
    if (!rows.empty()) stack.push(new DeleteEntriesStep(g.Model(), rows));
}

// MTS 250-01, MegaFon 250-02, Kyivstar 255-03.
const std::vector<Rec> kSmall = {
    {0x52, 0xF0, 0x10, 0x01, "MTS"},
    {0x52, 0xF0, 0x20, 0x03, "MegaFon"},
    {0x52, 0xF5, 0x30, 0x0C, "Kyivstar"},
};

}  // namespace

TEST(AddEntry, AppendsTheEntryAsTheNewBottomRow) {
    struct Case {
        NewEntry in;
        std::string name, key, band, hex;
    };
    const Case cases[] = {
        {{"???", "999", "01", "0x01"}, "???", "999-01", "0x01", "0x99 0xF9 0x10 0x01 0x03"},
        {{"T-Mobile", "310", "260", "0x0C"}, "T-Mobile", "310-260", "0x0C", "0x13 0x00 0x62 0x0C 0x08"},
        {{"", "250", "010", "0x1a"}, "", "250-010", "0x1A", "0x52 0x00 0x10 0x1A 0x00"},  // not 250-01
        {{"x", "255", "99", "0xff"}, "x", "255-99", "0xFF", "0x52 0xF5 0x99 0xFF 0x01"},
        {{"x", "000", "00", "0x00"}, "x", "000-00", "0x00", "0x00 0xF0 0x00 0x00 0x01"},
        {{QString(255, u'W'), "250", "99", "0x01"},
         std::string(255, 'W'),
         "250-99",
         "0x01",
         "0x52 0xF0 0x99 0x01 0xFF"},
        {{QString::fromUtf8("Билайн №1"), "250", "99", "0x05"},
         "\xC1\xE8\xEB\xE0\xE9\xED \xB9"
         "1",
         "250-99",
         "0x05",
         "0x52 0xF0 0x99 0x05 0x09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EntryGrid g;
        Show(g, kSmall);
        g.SetCurrent(colName, 2);
        const auto before = Snapshot(g);

        const AddResult out = AddNewEntry(g.Model(), c.in);
        ASSERT_TRUE(out.added) << out.message.toStdString();
        EXPECT_EQ(out.row, 4);
        EXPECT_TRUE(out.message.isEmpty());
        ASSERT_EQ(g.RowCount(), 5);
        EXPECT_EQ(RowCells(g.Model(), 4), (CellRow{"4", c.name, c.key, c.band, c.hex}));
        for (int r = 0; r < 4; ++r) EXPECT_EQ(RowCells(g.Model(), r), before[r]);
        EXPECT_EQ(g.Row(), 2);  // the selection does not move
        EXPECT_EQ(g.Selection().Top, 2);
    }
}

TEST(AddEntry, RefusesBadInputsAndDuplicatesWithTheTableUnchanged) {
    const QString tooLong(256, u'W');
    struct Case {
        NewEntry in;
        EntryField field;
        QString message;  // empty: only the field is checked
    };
    const Case cases[] = {
        {{"x", "", "01", "0x01"},
         EntryField::Mcc,
         "MCC error: the MCC field is empty. Type exactly three decimal digits, e.g. 250."},
        {{"x", "25", "01", "0x01"},
         EntryField::Mcc,
         "MCC error: \"25\" is not a mobile country code. Type exactly three decimal digits, e.g. 250."},
        {{"x", "2500", "01", "0x01"}, EntryField::Mcc, {}},
        {{"x", "25a", "01", "0x01"}, EntryField::Mcc, {}},
        {{"x", " 250", "01", "0x01"}, EntryField::Mcc, {}},
        {{"x", QString::fromUtf8("٢٥٠"), "01", "0x01"}, EntryField::Mcc, {}},  // digits, but not 0-9
        {{"x", "250", "", "0x01"},
         EntryField::Mnc,
         "MNC error: the MNC field is empty. Type two or three decimal digits, e.g. 01 or 260."},
        {{"x", "250", "1", "0x01"},
         EntryField::Mnc,
         "MNC error: \"1\" is not a mobile network code. Type two or three decimal digits, e.g. 01 or 260."},
        {{"x", "250", "0123", "0x01"}, EntryField::Mnc, {}},
        {{"x", "250", "0F", "0x01"}, EntryField::Mnc, {}},
        {{"x", "250", "01", ""},
         EntryField::Band,
         "Net band error: the net band field is empty. Type 0x and two hex digits, e.g. 0x01."},
        {{"x", "250", "01", "0x1G"},
         EntryField::Band,  // checked before the duplicate
         "Net band error: \"0x1G\" is not a byte text. Type 0x and two hex digits, e.g. 0x01."},
        {{"x", "250", "99", "0x1"}, EntryField::Band, {}},
        {{"x", "250", "99", "0x123"}, EntryField::Band, {}},
        {{"x", "250", "99", "0X1A"}, EntryField::Band, {}},
        {{"x", "250", "99", "1A"}, EntryField::Band, {}},
        {{"x", "250", "99", "0x01 "}, EntryField::Band, {}},
        {{tooLong, "250", "99", "0x01"},
         EntryField::Name,
         "Operator name error: the name is 256 bytes long; a name holds at most 255."},
        {{QString::fromUtf8("Café"), "250", "99", "0x01"},
         EntryField::Name,
         QString::fromUtf8("Operator name error: \"é\" (U+00E9) is not in the table's code page (Windows-1251).")},
        {{QString::fromUtf8("Op 😀"), "250", "99", "0x01"},
         EntryField::Name,
         QString::fromUtf8("Operator name error: \"😀\" (U+1F600) is not in the table's code page (Windows-1251).")},
        {{"MTS", "250", "01", "0x01"}, EntryField::None, "MCC-MNC code error: Found double at strign 1 MTS"},
        {{"x", "255", "03", "0x0C"}, EntryField::None, "MCC-MNC code error: Found double at strign 3 Kyivstar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.name.left(10).toStdString() + " " + c.in.mcc.toStdString() + " " + c.in.mnc.toStdString() +
                     " " + c.in.band.toStdString());
        EntryGrid g;
        Show(g, kSmall);
        const auto before = Snapshot(g);
        const AddResult out = AddNewEntry(g.Model(), c.in);
        EXPECT_FALSE(out.added);
        EXPECT_EQ(out.field, c.field);
        EXPECT_FALSE(out.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(out.message.toStdString(), c.message.toStdString());
        }
        EXPECT_EQ(Snapshot(g), before);
        EXPECT_EQ(g.Model().rowCount(), 3);
    }
}

TEST(AddEntry, DuplicateNoticeNamesTheLastMatchInGridOrder) {
    EntryGrid g;
    // Sorted by name: numbers out of order, and two entries share 250-01.
    Show(g, {{0x52, 0xF0, 0x20, 0x01, "Beeline"},
             {0x52, 0xF0, 0x10, 0x01, "MTS"},
             {0x52, 0xF0, 0x10, 0x01, "MTS \x01old"},
             {0x52, 0xF0, 0x10, 0x01, "MTS RUS"}});
    const char* numbers[] = {"2", "4", "1", "3"};
    for (int r = 1; r <= 4; ++r) g.SetCells(colNumber, r, numbers[r - 1]);

    EXPECT_EQ(AddNewEntry(g.Model(), {"x", "250", "01", "0x01"}).message.toStdString(),
              "MCC-MNC code error: Found double at strign 3 MTS RUS");
    g.MoveRow(4, 2);  // MTS RUS is no longer last; a control byte shows as its picture
    EXPECT_EQ(AddNewEntry(g.Model(), {"x", "250", "01", "0x01"}).message,
              QString::fromUtf8("MCC-MNC code error: Found double at strign 1 MTS \u2401old"));
    EXPECT_EQ(g.RowCount(), 5);
}

TEST(AddEntry, ScrollRuleBringsTheNewRowIntoView) {
    EntryGrid g;
    g.resize(409, 487);
    ShowNumbered(g, std::vector<int>(10, 1));
    ASSERT_TRUE(AddNewEntry(g.Model(), {"x", "999", "01", "0x01"}).added);
    ScrollToNewRow(g, 11);
    EXPECT_EQ(g.TopRow(), 1);  // a short table stays at its top

    std::vector<int> numbers(100);
    std::iota(numbers.begin(), numbers.end(), 1);
    ShowNumbered(g, numbers);
    ScrollToNewRow(g, 60);
    EXPECT_EQ(g.TopRow(), 60 - 487 / 16 + 4);

    const AddResult out = AddNewEntry(g.Model(), {"x", "999", "01", "0x01"});
    ASSERT_TRUE(out.added);
    ScrollToNewRow(g, out.row);  // at once, as the add command does
    EXPECT_GT(g.TopRow(), 60);
    EXPECT_LT(out.row, g.TopRow() + g.VisibleRowCount());
}

// The window's "New string" group is a widget of its own over the fields the
// form makes in it: what they hold, the code they make, the field an entry is
// refused for, the code's changes, and Enter, which adds while Add is enabled.
TEST(NewStringGroup, TellsWhatItsFieldsHoldAndAddsOnEnter) {
    ScriptedDialogs dialogs;
    TForm1 form;
    NewStringGroup* group = form.GroupBox1();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->objectName(), "GroupBox1");
    EXPECT_EQ(group->title(), "New string");
    const std::pair<EntryField, QWidget*> fields[] = {{EntryField::Name, form.Edit1()},
                                                      {EntryField::Mcc, form.Edit2()},
                                                      {EntryField::Mnc, form.Edit3()},
                                                      {EntryField::Band, form.ComboBox1()}};
    for (const auto& [field, control] : fields) {
        EXPECT_EQ(group->Field(field), control);
        EXPECT_EQ(control->parentWidget(), group);
    }
    EXPECT_EQ(group->Field(EntryField::None), nullptr);
    EXPECT_EQ(form.Button1()->parentWidget(), group);
    EXPECT_EQ(group->NameField(), form.Edit1());
    EXPECT_EQ(group->BandField(), form.ComboBox1());
    EXPECT_EQ(group->TextFields(),
              (QList<QLineEdit*>{form.Edit1(), form.Edit2(), form.Edit3(), form.ComboBox1()->lineEdit()}));

    QSignalSpy codeChanged(group, &NewStringGroup::codeChanged);
    form.Edit1()->setText("Tele2");
    EXPECT_EQ(codeChanged.count(), 0);
    form.Edit2()->setText("250");
    form.Edit3()->setText("20");
    EXPECT_EQ(codeChanged.count(), 2);
    EXPECT_EQ(group->Code(), "250-20");
    const NewEntry entry = group->Entry();
    EXPECT_EQ(entry.name, "Tele2");
    EXPECT_EQ(entry.mcc, "250");
    EXPECT_EQ(entry.mnc, "20");
    EXPECT_EQ(entry.band, form.ComboBox1()->currentText());

    // The fields' own typing goes, their text stays.
    form.Edit3()->end(false);
    TypeText(form.Edit3(), "1");
    ASSERT_TRUE(form.Edit3()->isUndoAvailable());
    group->ForgetTyping();
    EXPECT_FALSE(form.Edit3()->isUndoAvailable());
    EXPECT_EQ(form.Edit3()->text(), "201");
    form.Edit3()->setText("20");

    QSignalSpy added(form.Button1(), &QPushButton::clicked);
    for (QLineEdit* field : group->TextFields()) QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(added.count(), 0);  // no table: Add is off
    QTemporaryDir dir;
    form.OpenTable(WriteTemp(dir, "plmn_text_table.bin", Encode(kSmall)));
    ASSERT_TRUE(form.Button1()->isEnabled());
    QTest::keyClick(form.Edit2(), Qt::Key_Return);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(form.StringGrid1()->RowCount(), static_cast<int>(kSmall.size()) + 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(DeleteEntries, RemoveTheSelectedRowsAndCloseTheNumberGap) {
    struct Case {
        const char* what;
        std::vector<int> numbers;  // in grid order
        int top, bottom;           // selected rows
        std::vector<int> after;    // numbers afterwards, in grid order
        std::vector<std::string> names;
        int selected;  // row selected afterwards
    };
    const Case cases[] = {
        {"middle of ten",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         5,
         5,
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {"n1", "n2", "n3", "n4", "n6", "n7", "n8", "n9", "n10"},
         5},
        {"first", {1, 2, 3, 4}, 1, 1, {1, 2, 3}, {"n2", "n3", "n4"}, 1},
        {"last", {1, 2, 3, 4}, 4, 4, {1, 2, 3}, {"n1", "n2", "n3"}, 3},
        {"a range deletes every row in it", {1, 2, 3, 4, 5}, 2, 4, {1, 2}, {"n1", "n5"}, 2},
        {"sorted by name", {3, 1, 4, 2, 5}, 1, 1, {1, 3, 2, 4}, {"n1", "n4", "n2", "n5"}, 1},
        {"sorted, highest number", {3, 5, 1, 4, 2}, 2, 2, {3, 1, 4, 2}, {"n3", "n1", "n4", "n2"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryGrid g;
        ShowNumbered(g, c.numbers);
        const CellRow header = RowCells(g.Model(), 0);
        g.SetSelection({1, c.top, 4, c.bottom});
        DeleteSelected(g);
        std::vector<std::string> numbers;
        for (int n : c.after) numbers.push_back(std::to_string(n));
        EXPECT_EQ(Column(g, colNumber), numbers);
        EXPECT_EQ(Column(g, colName), c.names);
        EXPECT_EQ(RowCells(g.Model(), 0), header);
        EXPECT_EQ(g.Row(), c.selected);
        EXPECT_EQ(g.Selection(), (TGridRect{1, c.selected, 4, c.selected}));
    }
}

TEST(DeleteEntries, RepeatedPressesEmptyTheTableAndThenDoNothing) {
    EntryGrid g;
    ShowNumbered(g, {1, 2, 3});
    const CellRow header = RowCells(g.Model(), 0);
    g.SetSelection({});
    DeleteSelected(g);  // nothing selected: nothing happens
    EXPECT_EQ(g.RowCount(), 4);

    g.SetCurrent(colName, 3);
    DeleteSelected(g);
    EXPECT_EQ(Column(g, colName), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(g.Row(), 2);  // the new last entry
    DeleteSelected(g);
    EXPECT_EQ(g.Row(), 1);
    DeleteSelected(g);  // the only entry
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Row(), 0);
    EXPECT_EQ(g.Selection(), TGridRect{});
    DeleteSelected(g);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(RowCells(g.Model(), 0), header);
    EXPECT_EQ(GridToBytes(g), "");
}

TEST(DeleteEntries, ScrollRule) {
    struct Case {
        int row, topBefore, topAfter;
    };
    // 100 entries, 99 after the delete; about 29 rows fit into the view.
    const Case cases[] = {
        {50, 1, 49},  // row r lands second from the top
        {1, 40, 1},
        {10, 50, 1},   // close to the top: show the top
        {90, 60, 60},  // close to the end: the view stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EntryGrid g;
        g.resize(409, 487);
        std::vector<int> numbers(100);
        std::iota(numbers.begin(), numbers.end(), 1);
        ShowNumbered(g, numbers);
        ASSERT_LT(g.VisibleRowCount(), 40);
        g.SetTopRow(c.topBefore);
        g.SetCurrent(colName, c.row);
        DeleteSelected(g);
        EXPECT_EQ(g.TopRow(), c.topAfter);
        EXPECT_EQ(g.Row(), c.row);
    }
}

TEST(HexCodeText, LengthGroupCountsEveryNameByte) {
    struct Case {
        std::string name, length;
    };
    const Case cases[] = {
        {"ABC", "0x03"},
        {"", "0x00"},
        {std::string("AB\0CD", 5), "0x05"},
        {std::string("\0AB", 3), "0x03"},
        {std::string(255, 'x'), "0xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EntryGrid g;
        ShowNumbered(g, {1, 2});
        g.SetCells(colHexCode, 2, "0x52 0xF0 0x10 0x1A 0x07");
        g.SetCells(colName, 2, c.name);
        const CellRow first = RowCells(g.Model(), 1);
        EXPECT_EQ(g.Cells(colHexCode, 2), "0x52 0xF0 0x10 0x1A " + c.length);
        EXPECT_EQ(g.Cells(colName, 2), c.name);
        EXPECT_EQ(RowCells(g.Model(), 1), first);
    }
}

TEST(NameInput, RefusesWhatANameCannotHoldAndSaysWhy) {
    QLineEdit edit("???");
    NameValidator* validator = LimitNameInput(edit, [] { return kDefaultCodePage; });
    QSignalSpy refused(validator, &NameValidator::Refused);
    edit.end(false);

    TypeText(&edit, QString::fromUtf8("Ж№"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("???Ж№"));
    EXPECT_EQ(refused.count(), 0);

    TypeText(&edit, QString::fromUtf8("é"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("???Ж№"));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toString(),
              QString::fromUtf8("Operator name error: \"é\" (U+00E9) is not in the table's code page (Windows-1251)."));

    edit.insert(QString::fromUtf8("ok 漢字"));  // a paste is taken whole or not at all
    EXPECT_EQ(edit.text(), QString::fromUtf8("???Ж№"));
    EXPECT_EQ(refused.count(), 2);

    edit.setText(QString(254, u'a'));
    edit.end(false);
    TypeText(&edit, "bc");
    EXPECT_EQ(edit.text(), QString(254, u'a') + "b");
    ASSERT_EQ(refused.count(), 3);
    EXPECT_EQ(refused[2][0].toString(), "Operator name error: the name is 256 bytes long; a name holds at most 255.");
}

TEST(NameInput, FollowsTheTablesCodePage) {
    CodePageId page = CodePageId::Windows1252;
    QLineEdit edit;
    NameValidator* validator = LimitNameInput(edit, [&page] { return page; });
    QSignalSpy refused(validator, &NameValidator::Refused);
    TypeText(&edit, QString::fromUtf8("Café Ж"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("Café "));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toString(),
              QString::fromUtf8("Operator name error: \"Ж\" (U+0416) is not in the table's code page (Windows-1252)."));

    // The validator asks for the page each time.
    page = CodePageId::Windows1251;
    edit.clear();
    TypeText(&edit, QString::fromUtf8("Ж"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("Ж"));

    // An added entry stores the bytes of the table's page; the grid shows them through it.
    EntryGrid g;
    g.Model().SetCodePage(CodePageId::Koi8R);
    Show(g, kSmall);
    ASSERT_TRUE(AddNewEntry(g.Model(), {QString::fromUtf8("Вель"), "999", "01", "0x01"}).added);
    EXPECT_EQ(g.Cells(colName, 4), "\xF7\xC5\xCC\xD8");
    EXPECT_EQ(g.Model().data(g.Model().index(3, colName), Qt::DisplayRole).toString(), QString::fromUtf8("Вель"));
    EXPECT_EQ(AddNewEntry(g.Model(), {QString::fromUtf8("é"), "999", "02", "0x01"}).message,
              QString::fromUtf8("Operator name error: \"é\" (U+00E9) is not in the table's code page (KOI8-R)."));
}

TEST(NameInput, InPlaceEditKeepsTheLengthGroupAtEachKeystroke) {
    EntryGrid g;
    g.resize(409, 487);
    Show(g, kSmall);
    g.SetCells(colName, 2, std::string("Mega\0Fon", 8));
    std::vector<std::string> seen;  // column 4 after each OnSetEditText
    QObject::connect(&g, &TStringGrid::EditorCreated,
                     [](QLineEdit* editor, int, int) { LimitNameInput(*editor, [] { return kDefaultCodePage; }); });
    QObject::connect(&g, &TStringGrid::SetEditText,
                     [&](int, int row, const std::string&) { seen.push_back(g.Cells(colHexCode, row)); });
    QObject::connect(&g, &TStringGrid::Click, [&] { SelectWholeRows(g); });
    QObject::connect(&g, &TStringGrid::DblClick, [&] { SelectNameCell(g); });

    // A double-click on the band cell of row 2 makes its name cell current.
    const QPoint band = g.CellRect(colBand, 2).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, band);
    EXPECT_EQ(g.Col(), colName);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, band);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, band);
    EXPECT_EQ(g.Options(), kEntryEditOptions);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), colName);

    QTest::keyClick(&g, Qt::Key_F2);
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    TypeText(editor, "X");
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    TypeText(editor, QString::fromUtf8("éМ"));  // é is refused, М taken
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor closes after the key

    EXPECT_EQ(seen, (std::vector<std::string>{
                        "0x52 0xF0 0x20 0x03 0x09",  // "Mega\0FonX": the NUL counts too
                        "0x52 0xF0 0x20 0x03 0x08",  // "ega\0FonX"
                        "0x52 0xF0 0x20 0x03 0x09",  // "Мega\0FonX"
                        "0x52 0xF0 0x20 0x03 0x09",  // once more as the editor closes
                    }));
    EXPECT_EQ(g.Cells(colName, 2), std::string("\xCC"
                                               "ega\0FonX",
                                               9));
    EXPECT_EQ(g.Cells(colBand, 2), "0x03");

    // A click brings whole-row selection back.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.CellRect(colHexCode, 3).center());
    EXPECT_EQ(g.Options(), kEntryGridOptions);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), colName);
}

TEST(EditRoundTrip, AddedRenamedAndDeletedEntriesGiveTheExpectedBytes) {
    QTemporaryDir dir;
    std::vector<Rec> recs = GeneratedTable(12);
    EntryGrid g;
    LoadTable(g, WriteTemp(dir, "plmn_text_table.bin", Encode(recs)));

    ASSERT_TRUE(AddNewEntry(g.Model(), {QString::fromUtf8("Новый"), "250", "020", "0x0c"}).added);
    recs.push_back({0x52, 0x00, 0x20, 0x0C, "\xCD\xEE\xE2\xFB\xE9"});

    g.SetCells(colName, 5, "Renamed");  // as the in-place editor stores it
    recs[4].name = "Renamed";
    g.SetCells(colName, 8, std::string("Cut\0off", 7));
    recs[7].name = std::string("Cut\0off", 7);

    g.SetCurrent(colName, 2);  // the 255-byte name
    DeleteSelected(g);
    recs.erase(recs.begin() + 1);

    // Delete while sorted by name, then back into number order.
    auto order = [&g](auto less) {
        std::vector<int> rows(g.RowCount() - 1);
        std::iota(rows.begin(), rows.end(), 1);
        std::stable_sort(rows.begin(), rows.end(), less);
        g.Model().ApplyRowOrder(rows);
    };
    order([&g](int a, int b) { return g.Cells(colName, a) < g.Cells(colName, b); });
    const auto names = Column(g, colName);
    g.SetCurrent(colName, 1 + static_cast<int>(std::find(names.begin(), names.end(), "Op 6") - names.begin()));
    DeleteSelected(g);
    recs.erase(recs.begin() + 5);  // "Op 6" was entry 7, entry 6 after the first delete
    order([&g](int a, int b) { return std::stoi(g.Cells(colNumber, a)) < std::stoi(g.Cells(colNumber, b)); });

    ASSERT_EQ(g.RowCount(), 12);
    for (int r = 1; r < g.RowCount(); ++r) EXPECT_EQ(g.Cells(colNumber, r), std::to_string(r));
    EXPECT_EQ(GridToBytes(g), Encode(recs));
}

TEST(EditRoundTrip, RealTableKeepsEveryUntouchedRecord) {
    const QString path = FixturePath();
    if (!QFile::exists(path)) GTEST_SKIP() << "fixture not present";
    const std::string original = ReadAll(path);
    std::vector<std::string> records;  // split by the length bytes alone
    for (std::size_t pos = 0; pos < original.size();) {
        const std::size_t size = 5 + static_cast<unsigned char>(original[pos + 4]);
        records.push_back(original.substr(pos, size));
        pos += size;
    }
    ASSERT_EQ(records.size(), 984u);

    EntryGrid g;
    LoadTable(g, path);
    g.SetCurrent(colName, 500);
    DeleteSelected(g);
    records.erase(records.begin() + 499);
    ASSERT_TRUE(AddNewEntry(g.Model(), {"Test Net", "001", "01", "0x20"}).added);
    records.push_back(std::string("\x00\xF1\x10\x20\x08", 5) + "Test Net");

    std::string expected;
    for (const std::string& r : records) expected += r;
    EXPECT_EQ(GridToBytes(g), expected);
    EXPECT_EQ(g.Cells(colNumber, 984), "984");
}
