// Entries over the clipboard: the copied text in the export's columns and
// file order, pasted text read row by row (header or not, tabs or CSV), the
// refused rows listed, and the paste and cut steps.
#include "TestSupport.h"
#include "table/CopiedRows.h"
#include "table/CutEntriesStep.h"
#include "table/PasteEntriesStep.h"
#include "table/Sorting.h"

#include <QUndoStack>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The names are chosen for quoting: one has a comma and quotes, one a leading space and a tab. A
// code's bytes hold two digits each, low half first: 0x52 0xF0 0x10 gives 2, 5, 0, then F for no
// third MNC digit, then 0 and 1, so 250-01.
const std::vector<Rec> kTable = {{0x52, 0xF0, 0x10, 0x13, "MTS"},
                                 {0x52, 0xF0, 0x99, 0x01, "Beeline, \"Moscow\""},
                                 {0x13, 0x00, 0x62, 0x0C, " T\tMobile"}};

// The record of each line's code and name, and the problems, in one text.
std::string Got(const CsvImport& got) {
    // Taken records come first and problems after them, so an expected text lists the refused rows
    // last, whatever their place in the paste.
    std::string text;
    for (const TableRecord& r : got.records)
        text += PlmnToText(r.plmn[0], r.plmn[1], r.plmn[2]) + " " + ByteToHex(r.band) + " " + r.name + "\n";
    for (const QString& problem : got.problems) text += "! " + problem.toStdString() + "\n";
    return text;
}

}  // namespace

TEST(CopiedRows, CopyGivesTheExportsColumnsInFileOrderAndBothFormsComeBack) {
    EntryModel table;
    LoadRecords(table, Records(kTable));
    SortEntries(table, sortByName);  // rows " T\tMobile", "Beeline...", "MTS"
    // Rows are counted as the screen shows them: row 3 is MTS, entry 1 of the file, and row 1 is
    // entry 3. The copy has to put entry 1 first and keep the numbers 1 and 3.
    const CopiedRows copied = CopyRows(table, {3, 1});
    EXPECT_EQ(copied.tabSeparated,
              "number\tmcc\tmnc\tband\tname\tplmn\n"
              "1\t250\t01\t0x13\tMTS\t0x52F010\n"
              "3\t310\t260\t0x0C\t\" T\tMobile\"\t0x130062\n");
    EXPECT_EQ(copied.csv,
              "number,mcc,mnc,band,name,plmn\r\n"
              "1,250,01,0x13,MTS,0x52F010\r\n"
              "3,310,260,0x0C,\" T\tMobile\",0x130062\r\n");

    // Every entry, in the other table, by either form, with its bytes.
    const CopiedRows all = CopyRows(table, {1, 2, 3});
    // This model holds no entries, so no row below can be refused as a code the table has already.
    EntryModel other;
    for (const auto& [text, csv] : {std::pair{all.tabSeparated, false}, {all.csv, true}}) {
        const CsvImport got = ReadPastedRows(text, csv, other);
        EXPECT_TRUE(got.Ok()) << Got(got);
        EXPECT_EQ(SerializeTable(got.records), Encode(kTable)) << text;
    }
}

// A refused row does not stop the rows after it. Without a header the columns are number, mcc,
// mnc, band and name, so a tab inside a name makes 6 fields against 5. Of a code that comes twice
// in the paste, the first row is taken and the second refused.
TEST(CopiedRows, PastedTextIsReadRowByRowAndTheRefusedRowsAreListed) {
    EntryModel table;
    LoadRecords(table, Records({{0x52, 0xF0, 0x10, 0x13, "MTS"}}));
    // One byte past the 255 a name may hold. The message shows the row cut to 60 characters, 7 for
    // "250-02 " and 53 of the name, and then three dots.
    const std::string tooLong(256, 'x');
    const struct {
        const char* what;
        std::string text;
        bool csv;
        std::string expected;
    } cases[] = {
        {"tabs with the header", "number\tmcc\tmnc\tband\tname\tplmn\n2\t250\t02\t0x01\tMegaFon\t0x52F020\n", false,
         "250-02 0x01 MegaFon\n"},
        {"tabs without a header, no plmn column", "7\t250\t02\t0x01\tMegaFon\n9\t250\t99\t0x02\tBee\tline\n", false,
         "250-02 0x01 MegaFon\n! Line 2: 9 250 99 0x02 Bee line: 6 fields, but the header has 5\n"},
        {"CSV in quotes, CRLF, no header", "1,250,02,0x01,\"Mega, \"\"Fon\"\"\"\r\n1,250,20,0x01,\"a\r\nb\"\r\n", true,
         "250-02 0x01 Mega, \"Fon\"\n250-20 0x01 a\r\nb\n"},
        {"CSV as plain text, header in another order", "name,mcc,mnc,band\r\nTele2,250,20,0x01\r\n", false,
         "250-20 0x01 Tele2\n"},
        {"semicolons", "number;mcc;mnc;band;name\n1;250;20;0x01;Tele2\n", true, "250-20 0x01 Tele2\n"},
        {"a spreadsheet's empty line and row of empty cells", "1\t250\t20\t0x01\tTele2\r\n\t\t\t\t\r\n\r\n", false,
         "250-20 0x01 Tele2\n"},
        {"a code the table holds, and one twice in the paste",
         "1\t250\t01\t0x01\tMTS again\n2\t250\t02\t0x01\tA\n3\t250\t02\t0x01\tB\n", false,
         "250-02 0x01 A\n! Line 1: 250-01 MTS again: MCC-MNC code error: Found double at strign 1 MTS\n"
         "! Line 3: 250-02 B: MCC-MNC code error: line 2 has this code too.\n"},
        {"bad codes and band", "1\t25\t02\t0x01\tA\n2\t250\tx\t0x01\tB\n3\t250\t03\t1\tC\n4\t250\t04\t0x01\tD\n", false,
         "250-04 0x01 D\n! Line 1: 25-02 A: MCC error: \"25\" is not a mobile country code. Type exactly three digits "
         "0-9 or "
         ":;<=>? (10-15), e.g. 250.\n"
         "! Line 2: 250-x B: MNC error: \"x\" is not a mobile network code. Type two or three digits 0-9 or :;<=>? "
         "(10-15), "
         "e.g. 01 or 260.\n"
         "! Line 3: 250-03 C: Net band error: \"1\" is not a byte text. Type 0x and two hex digits, e.g. 0x01.\n"},
        {"a name too long", "1\t250\t02\t0x01\t" + tooLong + "\n", false,
         "! Line 1: 250-02 " + std::string(53, 'x') +
             "...: Operator name error: the name is 256 bytes long; a name holds at most 255.\n"},
        {"Cyrillic in Windows-1251", "1\t250\t02\t0x01\t\xD0\x9C\xD0\xA2\xD0\xA1\n", false,
         "250-02 0x01 \xCC\xD2\xD1\n"},
        {"nothing", "\r\n", false, ""},
    };
    for (const auto& c : cases) {
        const CsvImport got = ReadPastedRows(c.text, c.csv, table);
        EXPECT_EQ(Got(got), c.expected) << c.what;
    }

    // The same Cyrillic name in a table shown in Windows-1252 has no bytes.
    table.SetCodePage(CodePageId::Windows1252);
    EXPECT_EQ(Got(ReadPastedRows("1\t250\t02\t0x01\t\xD0\x9C\n", false, table)),
              "! Line 1: 250-02 \xD0\x9C: Operator name error: \"\xD0\x9C\" (U+041C) is not in the table's code page "
              "(Windows-1252).\n");
}

TEST(CopiedRows, APasteTakesNoMoreEntriesThanATableHolds) {
    EntryModel table;
    // With 65535 entries there is room for one more, so the first row is taken and the second
    // refused by its line. 999-01 must not be among the generated codes, or it would be refused as
    // a code the table has.
    LoadRecords(table, Records(GeneratedTable(kMaxTableEntries - 1)));
    const CsvImport got = ReadPastedRows("1\t999\t01\t0x01\tA\n2\t999\t02\t0x01\tB\n", false, table);
    EXPECT_EQ(Got(got),
              "999-01 0x01 A\n! Line 2: 999-02 B: the table has no room for this entry: an operator table holds at "
              "most 65536 entries.\n");
}

TEST(PasteEntriesStep, AppendsTheEntriesAndUndoTakesThemOutAfterASort) {
    EntryModel table;
    LoadRecords(table, Records(kTable));
    const std::string before = ModelBytes(table);
    const std::vector<Rec> pasted = {{0x52, 0xF0, 0x20, 0x01, "A"}, {0x52, 0xF0, 0x30, 0x01, "B"}};
    QUndoStack steps;
    // Pushing runs the step's redo at once, so the entries are in the model from here on; the
    // stack owns the step.
    steps.push(new PasteEntriesStep(table, Records(pasted)));
    EXPECT_EQ(steps.undoText(), "Paste 2 entries");
    EXPECT_EQ(ModelBytes(table), before + Encode(pasted));
    EXPECT_EQ(table.Cells(colNumber, 5), "5");
    SortEntries(table, sortByName);  // the pasted rows move up
    // After the sort the pasted entries are no longer the last two rows, so undo can't simply cut
    // off the end of the table.
    steps.undo();
    // ModelBytes takes the rows as they stand, so file order has to be back before the bytes are
    // compared.
    SortEntries(table, sortUnsorted);
    EXPECT_EQ(ModelBytes(table), before);
    steps.redo();
    EXPECT_EQ(ModelBytes(table), before + Encode(pasted));

    steps.push(new PasteEntriesStep(table, Records({{0x52, 0xF0, 0x40, 0x01, "C"}})));
    EXPECT_EQ(steps.undoText(), "Paste 250-04 C");
}

TEST(CutEntriesStep, TakesTheRowsOutAsDeleteDoesUnderItsOwnName) {
    EntryModel table;
    LoadRecords(table, Records(kTable));
    const std::string before = ModelBytes(table);
    QUndoStack steps;
    // Both rows go in one step, whatever order they are given in; the entry between them stays.
    steps.push(new CutEntriesStep(table, {3, 1}));
    EXPECT_EQ(steps.undoText(), "Cut 2 entries");
    EXPECT_EQ(ModelBytes(table), Encode({kTable[1]}));
    steps.undo();
    EXPECT_EQ(ModelBytes(table), before);
    steps.push(new CutEntriesStep(table, {1}));
    // A step with a single entry is named by its code and name instead of a count.
    EXPECT_EQ(steps.undoText(), "Cut 250-01 MTS");
}
