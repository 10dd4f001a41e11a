// CSV reading and writing, and the entry table's export and import: every
// table comes back byte for byte, and a bad file changes nothing and says
// where it is bad.
#include "TestSupport.h"
#include "platform/RtlFile.h"
#include "format/Csv.h"
#include "table/CsvTable.h"
#include "table/EntrySteps.h"
#include "table/TableFile.h"
#include "table/Sorting.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

using namespace testsupport;

namespace {

// Leaves the line numbers out, so that a test can compare the fields with plain nested lists;
// Lines gives the numbers separately.
std::vector<std::vector<std::string>> Fields(const CsvParseResult& parsed) {
    std::vector<std::vector<std::string>> fields;
    for (const CsvRow& row : parsed.rows) fields.push_back(row.fields);
    return fields;
}

// The line each row starts on, counted from 1. Empty lines and line breaks inside quotes count
// too, so these are the places a text editor would show.
std::vector<std::size_t> Lines(const CsvParseResult& parsed) {
    std::vector<std::size_t> lines;
    for (const CsvRow& row : parsed.rows) lines.push_back(row.line);
    return lines;
}

// Replaces whatever the model held before, so a test may call it again on the same model; an empty
// list leaves a table with no entries.
void Show(EntryModel& g, const std::vector<Rec>& recs) { LoadRecords(g, Records(recs)); }

// The entry rows in sequence-number order, as the table file has them.
std::string FileBytes(EntryModel& g) {
    // The sort acts on the caller's model and stays in force after the call, so take a Snapshot
    // first if the order on screen matters.
    SortEntries(g, sortUnsorted);
    return ModelBytes(g);
}

// The header without plmn is enough for an import, but then a code has only its mcc and mnc texts
// to go by. The export writes the longer header, whose plmn column holds the code's three bytes.
const std::string kHeader = "number,mcc,mnc,band,name\r\n";
const std::string kExportHeader = "number,mcc,mnc,band,name,plmn\r\n";

// The program run without a display; its standard output as bytes.
struct ProcessRun {
    int code = -1;
    // Kept as bytes, since an import to "-" writes a binary table here and names may hold NUL; the
    // error text is decoded as UTF-8 for comparing with messages.
    std::string out;
    QString err;
};

// Runs the program to its end and blocks until then. The environment can be replaced, so that a
// test can point the program at its own settings.
ProcessRun RunQuennel(const QStringList& args,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess quennel;
    quennel.setProcessEnvironment(env);
    quennel.start(QStringLiteral(QUENNEL_EXECUTABLE), args);
    ProcessRun run;
    // A hang is reported after 20 seconds. This has to be EXPECT, because a fatal ASSERT returns
    // without a value and can't be used in a function that returns one.
    EXPECT_TRUE(quennel.waitForFinished(20000));
    run.code = quennel.exitCode();
    const QByteArray out = quennel.readAllStandardOutput();
    // The size is passed along, because assigning from the pointer alone would stop at the first
    // NUL byte.
    run.out.assign(out.constData(), static_cast<std::size_t>(out.size()));
    run.err = QString::fromUtf8(quennel.readAllStandardError());
    return run;
}

}  // namespace

TEST(Csv, FieldsComeBackAsWritten) {
    // Each row must have exactly five fields, since the loop below hands them over by index. The
    // NUL name needs its length of 8, or the string would end after "nul".
    const std::vector<std::vector<std::string>> rows = {
        {"", "plain", "a,b", "say \"hi\"", "\""},
        {"two\r\nlines", "lf\nonly", " lead", "trail\t", std::string("nul\0byte", 8)},
        {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", ",", "\r\n", "", ""},
    };
    std::string csv;
    for (const auto& row : rows) AppendCsvRow(csv, {row[0], row[1], row[2], row[3], row[4]});
    // Quotes are written just where a field needs them: empty and plain fields go bare, a comma
    // brings quotes, and a quote is doubled, so the field of one quote becomes four.
    EXPECT_TRUE(csv.starts_with(",plain,\"a,b\",\"say \"\"hi\"\"\",\"\"\"\"\r\n\"two\r\nlines\",")) << csv;
    const CsvParseResult parsed = ParseCsv(csv);
    ASSERT_FALSE(parsed.error) << parsed.error->what;
    EXPECT_EQ(Fields(parsed), rows);
    EXPECT_EQ(Lines(parsed), (std::vector<std::size_t>{1, 2, 5}));  // the second row spans three lines
}

TEST(Csv, ReadsLfAndCrlfSkipsTheByteOrderMarkAndEmptyLines) {
    // The byte order mark is a literal of its own because the "a" after it would otherwise be read
    // as part of the hex escape.
    const CsvParseResult parsed = ParseCsv(
        "\xEF\xBB\xBF"
        "a,b\nc,d\r\n\r\n\n\"e\n\",f,\n\"g\"");
    ASSERT_FALSE(parsed.error) << parsed.error->what;
    EXPECT_EQ(Fields(parsed), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}, {"e\n", "f", ""}, {"g"}}));
    EXPECT_EQ(Lines(parsed), (std::vector<std::size_t>{1, 2, 5, 7}));
    EXPECT_TRUE(ParseCsv("").rows.empty());
    EXPECT_TRUE(ParseCsv("\xEF\xBB\xBF\r\n").rows.empty());
}

TEST(Csv, RefusesBrokenTextWithItsLine) {
    struct Case {
        const char* csv;
        std::size_t line;
        const char* what;
    };
    const Case cases[] = {
        {"a,b\nc,\"open\nd", 2, "a field in quotes is not closed: the file ends inside it"},
        {"a\n\"x\ny\"\n\"z", 4, "a field in quotes is not closed: the file ends inside it"},
        {"a,b\nx\"y,z", 2,
         "a quote inside a field that does not start with one (put the field in quotes and write "
         "the quote twice)"},
        {"\"a\nb\"c,d", 2, "text follows the closing quote of a field (a quote inside quotes is written twice)"},
        {"a\rb", 1, "a carriage return (CR) without a line feed (LF) after it"},
        {"a,b\r", 1, "a carriage return (CR) without a line feed (LF) after it"},
        {"a\nb\xE9t\n", 2, "the file is not UTF-8 text: byte 0xE9 (byte 2 of the line) is no UTF-8 character"},
        {"\xEF\xBB\xBF\xFF", 1, "the file is not UTF-8 text: byte 0xFF (byte 1 of the line) is no UTF-8 character"},
    };
    for (const Case& c : cases) {
        const CsvParseResult parsed = ParseCsv(c.csv);
        // Fatal, because the next lines read through the error.
        ASSERT_TRUE(parsed.error) << c.csv;
        EXPECT_EQ(parsed.error->line, c.line) << c.csv;
        EXPECT_EQ(parsed.error->what, c.what) << c.csv;
        // Rows read before the fault are dropped as well, so a caller can't take half a file by
        // mistake.
        EXPECT_TRUE(parsed.rows.empty());
    }
}

TEST(Csv, Utf8IsCheckedStrictly) {
    // These sit on the edges of what is allowed: U+0080 and U+07FF for two bytes, U+D7FF just
    // below the surrogates, U+10000 as the first of four bytes and U+10FFFF as the last character.
    for (const char* good : {"", "abc", "\xC2\x80", "\xDF\xBF", "\xE2\x82\xAC", "\xED\x9F\xBF", "\xEF\xBF\xBF",
                             "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_FALSE(FirstInvalidUtf8(good)) << good;
    // The number is the offset at which the broken sequence starts, not the byte that shows it is
    // broken: "a" followed by two of three bytes gives 1. An offset of 0 is a result too and
    // differs from no result, which means valid text.
    const std::pair<const char*, std::size_t> bad[] = {
        {"ab\x80", 2},            // a continuation byte alone
        {"\xC0\x80", 0},          // overlong NUL
        {"\xC1\xBF", 0},          // overlong
        {"\xE0\x9F\xBF", 0},      // overlong three-byte form
        {"\xED\xA0\x80", 0},      // surrogate
        {"\xF0\x8F\xBF\xBF", 0},  // overlong four-byte form
        {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
        {"a\xE2\x82", 1},         // cut off
        {"\xE2\x82z", 0},         // cut off before ASCII
        {"\xF8\x88\x80\x80\x80", 0},
    };
    for (const auto& [text, at] : bad) EXPECT_EQ(FirstInvalidUtf8(text), at) << text;
}

// ---------------------------------------------------------------------------

TEST(CsvExport, WritesFileOrderWithTheGridsTexts) {
    EntryModel g;
    Show(g, {{0x52, 0xF0, 0x10, 0x01, "MTS"},
             {0x13, 0x00, 0x62, 0x0C, "A, \"B\""},
             {0xA2, 0xF0, 0xF0, 0x13, "\xC6 "},  // nibble 10 in the MCC; F as MNC digit 2
             {0x52, 0xF0, 0x10, 0xFF, ""}});     // the same code again
    SortEntries(g, sortByName);                  // what the screen shows does not count
    // Makes sure the sort did move the rows; with entry 1 still on top, an export in screen order
    // would pass as well.
    ASSERT_NE(g.Cells(colNumber, 1), "1");
    const std::string before = ModelBytes(g);
    // Digits past 9 are written as the characters after '9', so 10 is ':' and 15 is '?'. In
    // 0xA2F0F0 the digits are 2, 10, 0 and 0, 15, which gives 2:0 and 0?. The F in the middle byte
    // stands for no third MNC digit and is not written. The last entry repeats the first one's
    // code and is still exported.
    EXPECT_EQ(ExportCsv(g), kExportHeader +
                                "1,250,01,0x01,MTS,0x52F010\r\n"
                                "2,310,260,0x0C,\"A, \"\"B\"\"\",0x130062\r\n"
                                "3,2:0,0?,0x13,\"\xD0\x96 \",0xA2F0F0\r\n"
                                "4,250,01,0xFF,,0x52F010\r\n");
    EXPECT_EQ(ModelBytes(g), before) << "the grid keeps its order";
    // Numbers with gaps still give the order.
    Show(g, {{0x52, 0xF0, 0x10, 0x01, "a"}, {0x52, 0xF0, 0x10, 0x01, "b"}, {0x52, 0xF0, 0x10, 0x01, "c"}});
    // The numbers only sort the rows: 10, 20 and 30 belong to b, c and a, which is the order
    // written, and the export then counts 1, 2, 3 afresh.
    for (const auto& [row, number] : {std::pair{1, "30"}, {2, "10"}, {3, "20"}}) g.SetCells(colNumber, row, number);
    EXPECT_EQ(ExportCsv(g), kExportHeader +
                                "1,250,01,0x01,b,0x52F010\r\n2,250,01,0x01,c,0x52F010\r\n"
                                "3,250,01,0x01,a,0x52F010\r\n");
    Show(g, {});
    EXPECT_EQ(ExportCsv(g), kExportHeader) << "no entries";
}

TEST(CsvRoundTrip, EveryTableComesBackByteForByteInThreeCodePages) {
    // Every byte value in names (GeneratedTable), every nibble in every PLMN
    // position, fillers where digits go, codes that come twice.
    std::vector<Rec> recs = GeneratedTable(300);
    for (int v = 0; v < 16; ++v) {
        // Both halves of the byte are v, so the first record has the same digit in all of its
        // places.
        const auto n = static_cast<std::uint8_t>(v * 0x11);
        recs.push_back({n, n, n, static_cast<std::uint8_t>(0xF0 | v), "nibble " + std::to_string(v)});
        // Here the places differ: for v = 3 the bytes are 0xF3, 0x3F and 0x3C, so the MCC digits
        // are 3, 15, 15 and the MNC digits 12, 3, 3. The name starts with a quote and a comma and
        // ends in a line break, which has to survive the quoting.
        recs.push_back({static_cast<std::uint8_t>(0xF0 | v), static_cast<std::uint8_t>(v << 4 | 0xF),
                        static_cast<std::uint8_t>(v << 4 | (15 - v)), 0x13, "\"," + std::to_string(v) + "\r\n"});
    }
    // An import keeps a code that comes twice as two entries, unlike a paste, which refuses the
    // second; without that, such a table could not come back whole.
    recs.push_back({0x52, 0xF0, 0x10, 0x01, "MTS"});
    recs.push_back({0x52, 0xF0, 0x10, 0x01, "MTS"});
    const std::string file = Encode(recs);

    // Windows-1251 has no character for byte 0x98 and Windows-1253 has none for several bytes,
    // while KOI8-R fills all 256. Names with such bytes must come back as they were too.
    for (CodePageId page : {CodePageId::Windows1251, CodePageId::Koi8R, CodePageId::Windows1253}) {
        SCOPED_TRACE(CodePageName(page));
        EntryModel g;
        g.SetCodePage(page);
        Show(g, recs);
        // Puts the rows in an order that differs from the file's, so the comparison with the
        // file's bytes also shows that the export ignores the sort.
        SortEntries(g, sortByMccMnc);
        const std::string csv = ExportCsv(g);
        EXPECT_FALSE(FirstInvalidUtf8(csv));

        const CsvImport back = ImportCsv(csv, page);
        ASSERT_TRUE(back.Ok()) << back.problems.join("\n").toStdString();
        EXPECT_EQ(SerializeTable(back.records), file);

        EntryModel target;
        target.SetCodePage(page);
        // The old entry must be gone afterwards: an import replaces the table and does not add to
        // it.
        Show(target, {{0x99, 0xF9, 0x10, 0x01, "old"}});
        QUndoStack steps;
        ASSERT_TRUE(ImportCsvTable(target, steps, csv).Ok());
        EXPECT_EQ(ModelBytes(target), file);
        // Exporting the imported table gives the same text again, so a second round trip can't
        // drift away from the first.
        EXPECT_EQ(ExportCsv(target), csv);
    }
}

TEST(CsvImport, TakesWhatSpreadsheetsWrite) {
    // Byte order mark, LF line ends, columns in another order and case, a
    // column of notes, small hex letters, a third MNC character '?' for the
    // filler, a name over two lines, no number column.
    const std::string csv =
        "\xEF\xBB\xBF"
        " Name ,Band,MNC,mcc,Note\n"
        "\"MTS, \"\"Moscow\"\"\",0x1a,01,250,first\n"
        "\"Two\nlines\",0x01,99?,250,\n"
        "\xD0\x81,0x01,260,310,\n";
    const CsvImport got = ImportCsv(csv, kDefaultCodePage);
    ASSERT_TRUE(got.Ok()) << got.problems.join("\n").toStdString();
    // Column names are matched without regard to case or the blanks around them, and the Note
    // column is ignored. The MNC 99? becomes the digits 9, 9 and the filler F, the same bytes as
    // plain 99. The last name is U+0401, which is the single byte 0xA8 in Windows-1251.
    EXPECT_EQ(SerializeTable(got.records), Encode({{0x52, 0xF0, 0x10, 0x1A, "MTS, \"Moscow\""},
                                                   {0x52, 0xF0, 0x99, 0x01, "Two\nlines"},
                                                   {0x13, 0x00, 0x62, 0x01, "\xA8"}}));
    EXPECT_TRUE(ImportCsv("number,mcc,mnc,band,name\r\n", kDefaultCodePage).Ok()) << "a header alone is an empty table";
}

// As a spreadsheet in a Russian or German locale writes a CSV: ';' or tabs
// between the fields, the text in the system's code page. A table file or a
// picture given instead is called what it is.
TEST(CsvImport, ReadsTheSeparatorAndTheCodePageOfSpreadsheetsAndNamesWhatIsNoCsv) {
    // One name holds a semicolon and the other a comma, so picking the wrong separator would split
    // a name and give the wrong number of fields.
    const std::string mts = Encode({{0x52, 0xF0, 0x10, 0x13, "MTS; Moscow"}, {0x52, 0xF0, 0x99, 0x01, "Bee,line"}});
    struct Case {
        const char* what;
        std::string csv;
        std::string table;
        QString note;
    };
    // The note stays empty for UTF-8 input. It is filled when the bytes are not UTF-8 and were
    // read through the table's code page instead, so that the user learns of the guess even though
    // the import went well.
    const Case taken[] = {
        {"semicolons",
         "number;mcc;mnc;band;name\r\n1;250;01;0x13;\"MTS; Moscow\"\r\n2;250;99;0x01;Bee,line\r\n",
         mts,
         {}},
        {"tabs", "\xEF\xBB\xBFmcc\tmnc\tband\tname\n250\t01\t0x13\tMTS; Moscow\n250\t99\t0x01\tBee,line\n", mts, {}},
        {"commas, a name with a semicolon",
         "number,mcc,mnc,band,name\n1,250,01,0x13,MTS; Moscow\n2,250,99,0x01,\"Bee,line\"\n",
         mts,
         {}},
        {"Windows-1251 text", "mcc;mnc;band;name\r\n250;01;0x13;\xCC\xD2\xD1 \xAB\xC1\xE8\xEB\xE0\xE9\xED\xBB\x99\r\n",
         Encode({{0x52, 0xF0, 0x10, 0x13, "\xCC\xD2\xD1 \xAB\xC1\xE8\xEB\xE0\xE9\xED\xBB\x99"}}),
         "The file is not UTF-8: it was read as Windows-1251 text."},
    };
    for (const Case& c : taken) {
        SCOPED_TRACE(c.what);
        const CsvImport got = ImportCsv(c.csv, kDefaultCodePage);
        ASSERT_TRUE(got.Ok()) << got.problems.join("\n").toStdString();
        EXPECT_EQ(SerializeTable(got.records), c.table);
        EXPECT_EQ(got.note, c.note);
    }
    // The picture and the workbook are built with explicit lengths, 16 and 8, because their first
    // bytes hold NULs at which a plain literal would end. Each file gives one message about what
    // it is, in place of complaints about quotes or encoding.
    const std::pair<std::string, QString> refused[] = {
        {Encode(GeneratedTable(5)),
         "Line 1: this is an operator table file, not a CSV file: open it as a table (File > Open; quennel export "
         "makes a CSV of it)"},
        {Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}}),
         "Line 1: this is an operator table file, not a CSV file: open it as a table (File > Open; quennel export "
         "makes a CSV of it)"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16), "Line 1: the file is a PNG picture, not a CSV file"},
        {std::string("PK\x03\x04\x14\0\0\0", 8) + "[Content_Types].xml....PK\x03\x04xl/workbook.xml",
         "Line 1: the file is a spreadsheet workbook (xlsx or ods), not a CSV file: save the sheet as CSV in the "
         "spreadsheet (File > Save As, Text CSV)"},
    };
    for (const auto& [bytes, problem] : refused) {
        const CsvImport got = ImportCsv(bytes, kDefaultCodePage);
        EXPECT_EQ(got.problems.join("\n").toStdString(), problem.toStdString());
    }
}

TEST(CsvImport, BadFilesChangeNothingAndSayWhereTheyAreBad) {
    const std::string longName(256, 'a');
    std::string manyBad = kHeader;
    for (int i = 0; i < 25; ++i) manyBad += std::to_string(i + 1) + ",25,01,0x01,x\r\n";
    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(QStringLiteral("Line %1: MCC error: \"25\" is not a mobile country code. Type exactly three "
                                        "digits 0-9 or :;<=>? (10-15), e.g. 250.")
                             .arg(i + 2));
    struct Case {
        const char* what;
        std::string csv;
        QStringList problems;
        // Zero means that the list is complete and the count is its length; the loop below fills
        // it in that way.
        std::size_t count = 0;  // when more than listed
    };
    const Case cases[] = {
        {"neither UTF-8 nor the code page's text",
         kHeader + "1,250,01,0x01,Caf\x98\r\n",
         {"Line 2: the file is not UTF-8 text: byte 0x98 (byte 18 of the line) is no UTF-8 character, nor "
          "Windows-1251 text; save the CSV as UTF-8 (LibreOffice Calc: File > Save As, Text CSV, Edit filter "
          "settings, Character set \"Unicode (UTF-8)\"; Excel: Save as type \"CSV UTF-8\")"}},
        {"empty file", "", {"Line 1: no header; the first line must name the columns number,mcc,mnc,band,name"}},
        {"no header",
         "1,250,01,0x01,MTS\r\n",
         {"Line 1: no header; the first line must name the columns number,mcc,mnc,band,name"}},
        {"a header column missing",
         "\r\nnumber,mcc,mnc,name\r\n",
         {"Line 2: the header has no column band; the first line must name the columns number,mcc,mnc,band,name"}},
        {"a header column twice", "mcc,mnc,band,name,MCC\r\n", {"Line 1: the header names the column \"mcc\" twice"}},
        {"too few and too many fields",
         kHeader + "1,250,01,0x01\r\n2,250,02,0x01,MTS,\r\n3,250,03,0x01,ok\r\n \r\n",
         {"Line 2: 4 fields, but the header has 5", "Line 3: 6 fields, but the header has 5",
          "Line 5: 1 field, but the header has 5"}},
        {"quoting",
         kHeader + "1,250,01,0x01,\"MTS\r\n",
         {"Line 2: a field in quotes is not closed: the file ends inside it"}},
        {"bad values, each with its line",
         kHeader +
             "1,25,1,0x01,ok\r\n"
             "2,250,01,0x1G,\"two\r\nlines\"\r\n"
             "3,250,01,1,\r\n"
             "4,250,0A,0x01," +
             longName +
             "\r\n"
             "5,250,01,0x01,Caf\xC3\xA9\r\n"
             "6,2@0,01,0x01,\xF0\x9F\x98\x80\r\n",
         {"Line 2: MCC error: \"25\" is not a mobile country code. Type exactly three digits 0-9 or :;<=>? (10-15), "
          "e.g. 250.",
          "Line 2: MNC error: \"1\" is a number that has lost its leading zeros: 01 or 001?",
          "Line 3: Net band error: \"0x1G\" is not a byte text. Type 0x and two hex digits, e.g. 0x01.",
          "Line 5: Net band error: \"1\" is not a byte text. Type 0x and two hex digits, e.g. 0x01.",
          "Line 6: MNC error: \"0A\" is not a mobile network code. Type two or three digits 0-9 or :;<=>? (10-15), "
          "e.g. 01 or 260.",
          "Line 6: Operator name error: the name is 256 bytes long; a name holds at most 255.",
          QString::fromUtf8("Line 7: Operator name error: \"é\" (U+00E9) is not in the table's code page "
                            "(Windows-1251)."),
          "Line 8: MCC error: \"2@0\" is not a mobile country code. Type exactly three digits 0-9 or :;<=>? "
          "(10-15), e.g. 250.",
          QString::fromUtf8("Line 8: Operator name error: \"😀\" (U+1F600) is not in the table's code page "
                            "(Windows-1251).")}},
        {"the first twenty problems of twenty-five", manyBad, twenty, 25},
        {"larger than 64 MiB",
         kHeader + "\n\n\n" + std::string(kMaxCsvFileSize, 'x'),
         {"Line 5: the file passes 67108864 bytes (64 MiB) here, more than a CSV table may have"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryModel g;
        Show(g, {{0x52, 0xF0, 0x10, 0x01, "MTS"}, {0x52, 0xF0, 0x20, 0x01, "Beeline"}});
        SortEntries(g, sortByName);
        // Taken after the sort, so the comparison below also covers the order of the rows on
        // screen.
        const auto before = Snapshot(g);
        QUndoStack steps;
        const CsvImport got = ImportCsvTable(g, steps, c.csv);
        EXPECT_EQ(got.problems.join("\n").toStdString(), c.problems.join("\n").toStdString());
        // The count goes on past the twenty problems that are listed, so that a message can tell
        // how many there are in all.
        EXPECT_EQ(got.problemCount, c.count ? c.count : static_cast<std::size_t>(c.problems.size()));
        EXPECT_TRUE(got.records.empty());
        EXPECT_EQ(Snapshot(g), before);
        // A refused import must not leave an undo step behind, or undo would offer to take back
        // something that never happened.
        EXPECT_EQ(steps.count(), 0);
    }
}

TEST(CsvImport, RefusesATableTooLargeToOpenAgain) {
    // One entry past the most a table may hold; the header is line 1.
    std::string csv = kHeader;
    for (int i = 0; i <= kMaxTableEntries; ++i) csv += "1,250,01,0x01,n\r\n";
    const CsvImport got = ImportCsv(csv, kDefaultCodePage);
    EXPECT_EQ(got.problems.join("\n").toStdString(),
              "Line " + std::to_string(kMaxTableEntries + 2) +
                  ": the CSV file holds more than 65536 entries, the most an operator table may have.");
    // Taking off the last row leaves exactly the maximum, which must still be accepted.
    csv.resize(csv.size() - std::string("1,250,01,0x01,n\r\n").size());
    EXPECT_EQ(ImportCsv(csv, kDefaultCodePage).records.size(), static_cast<std::size_t>(kMaxTableEntries));
}

TEST(CsvImport, NamesAreReadThroughTheTablesCodePage) {
    const std::string csv = kHeader + "1,250,01,0x01,\xD0\x96\r\n";  // Cyrillic Zhe
    // The same letter is a different byte in each page, so a name can only be stored right when
    // the import is given the page of the table it goes into.
    const std::pair<CodePageId, const char*> pages[] = {
        {CodePageId::Windows1251, "\xC6"}, {CodePageId::Koi8R, "\xF6"}, {CodePageId::Cp866, "\x86"}};
    for (const auto& [page, bytes] : pages) {
        const CsvImport got = ImportCsv(csv, page);
        ASSERT_TRUE(got.Ok()) << CodePageName(page);
        EXPECT_EQ(got.records.at(0).name, bytes) << CodePageName(page);
    }
    // Windows-1252 has no Cyrillic, and the letter is refused rather than replaced by a question
    // mark, which would lose the name without notice.
    EXPECT_EQ(ImportCsv(csv, CodePageId::Windows1252).problems.join("").toStdString(),
              "Line 2: Operator name error: \"\xD0\x96\" (U+0416) is not in the table's code page (Windows-1252).");
}

TEST(ReplaceTableStep, UndoBringsBackTheRowsAsTheyWereAndRedoTheImport) {
    EntryModel g;
    const std::vector<Rec> old = {{0x52, 0xF0, 0x10, 0x01, "MTS"},
                                  {0x52, 0xF0, 0x20, 0x01, "Beeline"},
                                  {0x52, 0xF0, 0x30, 0x01, ""},
                                  {0x52, 0xF0, 0x40, 0x01, std::string("N\0L", 3)}};
    Show(g, old);
    // This change goes straight to the model and not through the undo stack. Undo therefore has to
    // bring back the rows as they stood just before the import, not as they were loaded.
    g.SetCells(colName, 2, "Beeline!");
    SortEntries(g, sortByName);
    const auto before = Snapshot(g);
    const std::vector<Rec> imported = {
        {0x13, 0x00, 0x62, 0x0C, "T-Mobile"}, {0x52, 0xF0, 0x10, 0x01, "MTS"}, {0x52, 0xF0, 0x10, 0x01, "MTS"}};
    QUndoStack steps;
    // Marks the empty stack as clean, so isClean is true again exactly when the import has been
    // undone.
    steps.setClean();
    // Pushing runs redo, which replaces the rows right away. One code is in the list twice, and
    // both entries are kept.
    steps.push(new ReplaceTableStep(g, Records(imported)));
    EXPECT_EQ(steps.undoText(), "Import 3 entries");
    const auto after = Snapshot(g);
    EXPECT_EQ(ModelBytes(g), Encode(imported));
    EXPECT_EQ(g.Cells(colNumber, 3), "3");
    EXPECT_EQ(static_cast<const EntryStep*>(steps.command(0))->Focus().restRow, 1);  // the first entry becomes current

    // The second round catches a step that gives its saved rows away on the first undo or redo and
    // has nothing left to restore.
    for (int round = 0; round < 2; ++round) {
        steps.undo();
        EXPECT_EQ(Snapshot(g), before);
        EXPECT_TRUE(steps.isClean());
        steps.redo();
        EXPECT_EQ(Snapshot(g), after);
    }
    steps.undo();
    std::vector<Rec> renamed = old;
    renamed[1].name = "Beeline!";
    // FileBytes sorts the model here, so the redo that follows starts from another row order than
    // the one the step left. The last line of the test shows that the result is the same all the
    // same.
    EXPECT_EQ(FileBytes(g), Encode(renamed)) << "the written name is back";
    steps.redo();
    steps.push(new ReplaceTableStep(g, {}));
    // The row left over is the heading, which RowCount includes.
    EXPECT_EQ(g.RowCount(), 1) << "an empty import empties the table";
    steps.undo();
    EXPECT_EQ(Snapshot(g), after);
}

TEST(CsvFile, ExportWritesTheFileAndReadingStopsPastTheLimit) {
    QTemporaryDir dir;
    EntryModel g;
    Show(g, {{0x52, 0xF0, 0x10, 0x01, "MTS"}});
    const QString path = dir.filePath("table.csv");
    ExportCsvFile(g, path);
    EXPECT_EQ(ReadAll(path), ExportCsv(g));
    EXPECT_EQ(ReadCsvFile(path), ReadAll(path));

    // Of a file past the limit, one byte more than the limit is read: enough to refuse it by its line.
    QFile big(dir.filePath("big.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(kHeader.data(), static_cast<qint64>(kHeader.size()));
    ASSERT_TRUE(big.resize(static_cast<qint64>(kMaxCsvFileSize) + 4096));
    big.close();
    const std::string head = ReadCsvFile(big.fileName());
    // The extra byte is what lets ImportCsv tell a file past the limit from one that is exactly as
    // large as allowed, without reading the rest into memory.
    EXPECT_EQ(head.size(), kMaxCsvFileSize + 1);
    EXPECT_EQ(ImportCsv(head, kDefaultCodePage).problems.join("").toStdString(),
              "Line 2: the file passes 67108864 bytes (64 MiB) here, more than a CSV table may have");
    EXPECT_THROW(ReadCsvFile(dir.filePath("missing.csv")), EInOutError);
}

TEST(CsvImport, EveryFieldIsCheckedAsTheCharactersItHolds) {
    // Characters that do not show are named in the message, and none of
    // them makes a field pass: a byte order mark before a code once gave
    // the entry 000-000 without a word.
    const std::string bom = "\xEF\xBB\xBF";
    const QString mccHow = " is not a mobile country code. Type exactly three digits 0-9 or :;<=>? (10-15), e.g. 250.";
    const QString mncHow =
        " is not a mobile network code. Type two or three digits 0-9 or :;<=>? (10-15), e.g. 01 or 260.";
    const QString bandHow = " is not a byte text. Type 0x and two hex digits, e.g. 0x01.";
    // The sentence that follows the usual text when a code or a band holds such a character. The
    // name and plmn messages below don't have it.
    const auto unseen = [](const char* code) {
        return QStringLiteral(" %1 is a character that does not show.").arg(code);
    };
    struct Case {
        std::string row;
        QString problem;
    };
    // Each row ends with an empty or filled plmn field to match the export's six columns. Some
    // literals are split in two because a digit or an F after a hex escape would be taken into it.
    // The NUL is added as a char, since a plain literal would end there.
    const Case cases[] = {
        {"1," + bom + "250,01,0x01,MTS,", "MCC error: \"<U+FEFF>250\"" + mccHow + unseen("<U+FEFF>")},
        {"1,250," + bom + "01,0x01,MTS,", "MNC error: \"<U+FEFF>01\"" + mncHow + unseen("<U+FEFF>")},
        {"1,250,01," + bom + "0x01,MTS,", "Net band error: \"<U+FEFF>0x01\"" + bandHow + unseen("<U+FEFF>")},
        {"1,250,01,0x01," + bom + "MTS,",
         "Operator name error: \"<U+FEFF>\" (U+FEFF) is not in the table's code page (Windows-1251)."},
        {std::string("1,2") + '\0' + "50,01,0x01,MTS,", "MCC error: \"2<U+0000>50\"" + mccHow + unseen("<U+0000>")},
        {"1,250,0\xE2\x80\x8B"
         "1,0x01,MTS,",
         "MNC error: \"0<U+200B>1\"" + mncHow + unseen("<U+200B>")},
        {"1,250\xC2\xA0,01,0x01,MTS,", "MCC error: \"250<U+00A0>\"" + mccHow + unseen("<U+00A0>")},
        {"1,250,01,0x01,MTS,0x52\xEF\xBB\xBF"
         "F010",
         "PLMN error: \"0x52<U+FEFF>F010\" is not the code's three bytes, "
         "e.g. 0x52F010 (leave it empty for a new entry)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EntryModel g;
        Show(g, {{0x52, 0xF0, 0x10, 0x01, "MTS"}});
        const auto before = Snapshot(g);
        QUndoStack steps;
        const CsvImport got = ImportCsvTable(g, steps, kExportHeader + c.row + "\r\n");
        EXPECT_EQ(got.problems.join("\n").toStdString(), ("Line 2: " + c.problem).toStdString());
        EXPECT_EQ(Snapshot(g), before);
        EXPECT_EQ(steps.count(), 0);
    }
}

TEST(CsvCommandLine, ExportToStandardOutputWritesEveryByte) {
    // Names holding NUL bytes once cut standard output at the first of them.
    QTemporaryDir dir;
    // The second name is a single NUL byte, which must not come out as an empty name.
    const std::string table = Encode({{0x52, 0xF0, 0x10, 0x01, std::string("M\0S", 3)},
                                      {0x52, 0xF0, 0x20, 0x01, std::string(1, '\0')},
                                      {0x52, 0xF0, 0x99, 0x13, "Beeline"}});
    const QString path = WriteTemp(dir, "table.bin", table);
    // Without a target the CSV goes to standard output, so messages have to stay out of it; the
    // error stream must be empty as well.
    const ProcessRun run = RunQuennel({"export", path});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EntryModel model;
    model.Load(table);
    ASSERT_EQ(run.out, ExportCsv(model));
    const CsvImport back = ImportCsv(run.out, kDefaultCodePage);
    ASSERT_TRUE(back.Ok()) << back.problems.join("\n").toStdString();
    EXPECT_EQ(SerializeTable(back.records), table);
}

// ---------------------------------------------------------------------------
// What spreadsheets do to an exported file opened and saved with their
// default settings: a field that reads as a number is written back as that
// number. Calc (and Excel) decide cell by cell; pandas column by column, and
// a column of numbers with a gap becomes one of fractions ("1.0").

namespace {

// An empty text is no number: without that check an empty name or plmn cell would turn into 0 in
// AsNumber.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only, as AllDigits checks: 020 becomes 20, and 000, which has no other digit to
// start from, becomes a single 0. Working on the text keeps long numbers from overflowing.
std::string AsNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

std::string WriteRows(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            AppendCsvField(out, row[i]);
        }
        out += '\n';  // both write LF
    }
    return out;
}

std::vector<std::vector<std::string>> ReadRows(const std::string& csv) {
    const CsvParseResult parsed = ParseCsv(csv);
    EXPECT_FALSE(parsed.error);
    return Fields(parsed);
}

// Starts at row 1 to leave the header alone. Every cell is judged by itself, so 01 becomes 1 while
// 0x52F010 and 2:0 stay as they are. A name made of digits would lose its zeros as well.
std::string ThroughCalc(const std::string& csv) {
    auto rows = ReadRows(csv);
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::string& field : rows[r])
            if (AllDigits(field)) field = AsNumber(field);
    return WriteRows(rows);
}

std::string ThroughPandas(const std::string& csv) {
    auto rows = ReadRows(csv);
    // The column is judged as a whole before anything is written: one cell that is neither empty
    // nor digits, such as 2:0, keeps all of it as text. The loops use the header's length for
    // every row, so no row may be shorter.
    for (std::size_t c = 0; !rows.empty() && c < rows[0].size(); ++c) {
        bool numbers = true, gaps = false;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            gaps = gaps || rows[r][c].empty();
            numbers = numbers && (rows[r][c].empty() || AllDigits(rows[r][c]));
        }
        if (!numbers) continue;
        // Empty cells stay empty, and their presence is what turns the rest into fractions: 01
        // becomes 1.0 in a column with a gap and 1 in one without.
        for (std::size_t r = 1; r < rows.size(); ++r)
            if (!rows[r][c].empty()) rows[r][c] = AsNumber(rows[r][c]) + (gaps ? ".0" : "");
    }
    return WriteRows(rows);
}

// Every mnc padded to two digits, as an "e.g. 01" in a message suggests.
std::string PaddedMnc(const std::string& csv) {
    auto rows = ReadRows(csv);
    // Field 2 is the mnc. Padding can give a wrong code: the 001 of 708-001 comes from Calc as 1
    // and leaves here as 01, and just the plmn column still tells that three digits were meant.
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r][2].size() == 1) rows[r][2] = "0" + rows[r][2];
    return WriteRows(rows);
}

// The file as exported before the plmn column: only the documented columns.
std::string WithoutPlmnColumn(const std::string& csv) {
    auto rows = ReadRows(csv);
    // Keeps number, mcc, mnc, band and name, which relies on plmn being the sixth and last column
    // of the export.
    for (auto& row : rows) row.resize(5);
    return WriteRows(rows);
}

// Codes whose leading zeros a spreadsheet drops, of every kind.
const std::vector<Rec> kZeroLed = {
    {0x13, 0x00, 0x20, 0x13, "AT&T"},      // 310-020: a three-digit MNC, zero first, non-zero middle
    {0x33, 0x08, 0x70, 0x13, "Digicel"},   // 338-070
    {0x17, 0x04, 0x20, 0x13, "Movistar"},  // 714-020
    {0x07, 0x18, 0x00, 0x01, "Tigo"},      // 708-001
    {0x52, 0xF0, 0x10, 0x01, "MTS"},       // 250-01
    {0x52, 0xF0, 0x00, 0x01, "Zero"},      // 250-00
    {0x00, 0xF1, 0x10, 0x01, "Test"},      // 001-01: an MCC with leading zeros
    {0x13, 0x00, 0x62, 0x13, "T-Mobile"},  // 310-260: nothing to drop
    {0x52, 0xF0, 0x99, 0x01, "Beeline"},   // 250-99
    {0xA2, 0xF0, 0xF0, 0x13, "Nibbles"},   // 2:0-0?: text to a spreadsheet
};

std::string ExportOf(const std::vector<Rec>& recs) {
    EntryModel g;
    Show(g, recs);
    return ExportCsv(g);
}

const QString kSpreadsheetCause =
    "A spreadsheet dropped the leading zeros of MCC and MNC codes (01 became 1): open the CSV with the mcc and mnc "
    "columns as text (LibreOffice Calc: Column type Text in the Text Import dialog; pandas: dtype=str, "
    "keep_default_na=False).";

}  // namespace

TEST(CsvSpreadsheet, AnExportComesBackWithItsCodesFromCalcAndPandas) {
    // The plmn column, text to a spreadsheet, keeps the codes as exported;
    // mcc and mnc that differ from it only in leading zeros are its codes.
    const std::string csv = ExportOf(kZeroLed);
    // Entry 7 has an MCC with leading zeros. They must be in the export to begin with, or the
    // tests below could not tell who dropped them.
    EXPECT_NE(csv.find("\r\n7,001,01,0x01,Test,0x00F110\r\n"), std::string::npos) << csv;
    const std::string table = Encode(kZeroLed);
    const std::pair<const char*, std::string> cases[] = {
        {"Calc", ThroughCalc(csv)},
        {"pandas", ThroughPandas(csv)},
        {"Calc, then every mnc padded to two digits", PaddedMnc(ThroughCalc(csv))},
        {"Calc twice", ThroughCalc(ThroughCalc(csv))},
    };
    for (const auto& [what, through] : cases) {
        SCOPED_TRACE(what);
        ASSERT_NE(through, csv);
        // For 310-020, Calc leaves 310 and 20 beside 0x130020; 20 and 020 differ only in a leading
        // zero, so the bytes decide and the MNC is 020 again. The padded 01 of 708-001 is put
        // right in the same way.
        const CsvImport got = ImportCsv(through, kDefaultCodePage);
        ASSERT_TRUE(got.Ok()) << got.problems.join("\n").toStdString();
        EXPECT_EQ(SerializeTable(got.records), table);
    }
    // pandas writes a column of numbers with a gap as fractions.
    const CsvImport fractions =
        ImportCsv(kExportHeader + "1,250.0,1.0,0x01,,0x52F010\n2,310.0,20.0,0x01,x,0x130020\n", kDefaultCodePage);
    ASSERT_TRUE(fractions.Ok()) << fractions.problems.join("\n").toStdString();
    // The fraction is dropped before the comparison with plmn: 1.0 counts as 1 and becomes 01 by
    // 0x52F010, and 20.0 counts as 20 and becomes 020 by 0x130020.
    EXPECT_EQ(SerializeTable(fractions.records), Encode({{0x52, 0xF0, 0x10, 0x01, ""}, {0x13, 0x00, 0x20, 0x01, "x"}}));
}

TEST(CsvSpreadsheet, TheRealTableComesBackFromCalc) {
    const std::string table = ReadAll(FixturePath());
    // The real table may not be there on every machine; the test is then reported as skipped
    // instead of failed.
    if (table.empty()) GTEST_SKIP() << "no real table at " << FixturePath().toStdString();
    EntryModel model;
    model.Load(table);
    const std::string csv = ExportCsv(model);
    for (const std::string& through : {ThroughCalc(csv), PaddedMnc(ThroughCalc(csv)), ThroughPandas(csv)}) {
        const CsvImport got = ImportCsv(through, kDefaultCodePage);
        ASSERT_TRUE(got.Ok()) << got.problems.join("\n").toStdString();
        EXPECT_EQ(SerializeTable(got.records), table);
    }
    // Without the plmn column every lost zero is refused, and the cause named.
    const CsvImport old = ImportCsv(ThroughCalc(WithoutPlmnColumn(csv)), kDefaultCodePage);
    EXPECT_EQ(old.cause, kSpreadsheetCause);
    // problemCount covers the problems beyond the twenty that are listed, which is why it can be
    // this high.
    EXPECT_GE(old.problemCount, 466u);
}

TEST(CsvSpreadsheet, CodesThatMayHaveLostZerosAreRefusedWithTheCause) {
    const std::string exported = ThroughCalc(ExportOf(kZeroLed));
    const std::string rowHeader = "number,mcc,mnc,band,name,plmn\n";
    struct Case {
        const char* what;
        std::string csv;
        QStringList problems;
        QString cause;
    };
    // An MNC of one digit proves that zeros were lost in the file, and from then on a two-digit
    // MNC such as 99 is in doubt too, as it may have been 099. Three digits, as in 310-260, are
    // not. With plmn the lost zeros are restored, so only rows whose plmn is empty or names
    // another code are refused. The cause is given when zeros are what went wrong, not for a bad
    // band or plmn.
    const Case cases[] = {
        {"without the plmn column, Calc's numbers",
         WithoutPlmnColumn(exported),
         {"Line 2: MNC error: \"20\" may be 020 that lost its leading zero, as codes elsewhere in this file did.",
          "Line 3: MNC error: \"70\" may be 070 that lost its leading zero, as codes elsewhere in this file did.",
          "Line 4: MNC error: \"20\" may be 020 that lost its leading zero, as codes elsewhere in this file did.",
          "Line 5: MNC error: \"1\" is a number that has lost its leading zeros: 01 or 001?",
          "Line 6: MNC error: \"1\" is a number that has lost its leading zeros: 01 or 001?",
          "Line 7: MNC error: \"0\" is a number that has lost its leading zeros: 00 or 000?",
          "Line 8: MCC error: \"1\" is a number that has lost its leading zeros: 001?",
          "Line 8: MNC error: \"1\" is a number that has lost its leading zeros: 01 or 001?",
          "Line 10: MNC error: \"99\" may be 099 that lost its leading zero, as codes elsewhere in this file did."},
         kSpreadsheetCause},
        {"entries added and changed in Calc",
         exported + "11,250,2,0x01,typed 02,\n12,250,30,0x01,typed 030,\n"
                    "13,250,11,0x01,changed,0x52F010\n",
         {"Line 12: MNC error: \"2\" is a number that has lost its leading zeros: 02 or 002?",
          "Line 13: MNC error: \"30\" may be 030 that lost its leading zero, as codes elsewhere in this file did.",
          "Line 14: MNC error: \"11\" may be 011 that lost its leading zero, as codes elsewhere in this file did."},
         kSpreadsheetCause},
        {"a damaged plmn column",
         rowHeader + "1,250,01,0x01,MTS,0x52F0\n2,250,01,0x01,MTS,52F010\n",
         {"Line 2: PLMN error: \"0x52F0\" is not the code's three bytes, e.g. 0x52F010 (leave it empty for a new "
          "entry).",
          "Line 3: PLMN error: \"52F010\" is not the code's three bytes, e.g. 0x52F010 (leave it empty for a new "
          "entry)."},
         ""},
        {"a bad band in a file that lost zeros: no cause",
         rowHeader + "1,250,1,0x1,MTS,0x52F010\n",
         {"Line 2: Net band error: \"0x1\" is not a byte text. Type 0x and two hex digits, e.g. 0x01."},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntryModel g;
        Show(g, {{0x52, 0xF0, 0x10, 0x01, "MTS"}});
        const auto before = Snapshot(g);
        QUndoStack steps;
        const CsvImport got = ImportCsvTable(g, steps, c.csv);
        EXPECT_EQ(got.problems.join("\n").toStdString(), c.problems.join("\n").toStdString());
        EXPECT_EQ(got.cause, c.cause);
        EXPECT_EQ(Snapshot(g), before);
        EXPECT_EQ(steps.count(), 0);
    }
    // Edited codes in a file that kept its zeros are taken as they are.
    const CsvImport edited =
        ImportCsv(rowHeader + "1,250,20,0x01,MTS,0x52F010\n2,250,001,0x01,x,0x52F010\n", kDefaultCodePage);
    ASSERT_TRUE(edited.Ok()) << edited.problems.join("\n").toStdString();
    // No code in this file has lost a zero, so a two-digit 20 is beyond doubt, and the typed mcc
    // and mnc win over a plmn that still holds the old code. 250-001 has three MNC digits, so its
    // last 1 goes into the upper half of the second byte, giving 0x52 0x10 0x00.
    EXPECT_EQ(SerializeTable(edited.records), Encode({{0x52, 0xF0, 0x02, 0x01, "MTS"}, {0x52, 0x10, 0x00, 0x01, "x"}}));
}

TEST(CsvCommandLine, ImportPrintsTheCauseFirst) {
    QTemporaryDir dir;
    const QString table = WriteTemp(dir, "table.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}}));
    const QString csv = WriteTemp(dir, "table.csv", kHeader + "1,250,1,0x01,MTS\r\n");
    const ProcessRun run = RunQuennel({"import", csv, table});
    EXPECT_EQ(run.code, 1);
    // The cause comes before the list of problems, so that it is not lost at the end of a long
    // one.
    EXPECT_EQ(run.err, kSpreadsheetCause +
                           "\nLine 2: MNC error: \"1\" is a number that has lost its leading zeros: "
                           "01 or 001?\n");
    // The refused import must leave the target file with the bytes it had.
    EXPECT_EQ(ReadAll(table), Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}}));
}

TEST(CsvCommandLine, DiffTellsTablesInAnotherOrderApart) {
    QTemporaryDir dir;
    const std::vector<Rec> recs = {{0x52, 0xF0, 0x10, 0x01, "MTS"}, {0x52, 0xF0, 0x20, 0x01, "Beeline"}};
    const QString a = WriteTemp(dir, "a.bin", Encode(recs));
    const QString b = WriteTemp(dir, "b.bin", Encode({recs[1], recs[0]}));
    const ProcessRun run = RunQuennel({"diff", a, b});
    // The exit code is 1 although both tables hold the same entries, since their order is part of
    // the file. Swapping two entries counts as one moved, because the other one can be seen as
    // staying in place.
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, a.toStdString() + ": 2 entries, " + b.toStdString() +
                           ": 2 entries\nthe same entries in another order: 1 entry moved\n");
    EXPECT_EQ(RunQuennel({"diff", a, a}).code, 0);
}

#ifndef _WIN32
// export and import never turn a device or a FIFO into a file; "-" is
// standard output, written as a stream: a CSV, or the table's own bytes.
TEST(CsvCommandLine, TargetsThatAreNotFilesAreRefusedAndDashIsStandardOutput) {
    QTemporaryDir dir;
    const std::string bytes =
        Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}, {0x52, 0xF0, 0x20, 0x0C, std::string("B\0e", 3)}});
    const QString table = WriteTemp(dir, "table.bin", bytes);
    const QString csv = dir.filePath("table.csv");
    // Writes the CSV that the import runs below read, so nothing after this makes sense if it
    // fails.
    ASSERT_EQ(RunQuennel({"export", table, csv}).code, 0);

    const QString fifo = dir.filePath("fifo");
    // Opening a FIFO for writing blocks until someone reads from it. A program that simply opened
    // its target would hang here and run into the time limit of RunQuennel.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList targets{fifo};
    // Making a device node takes root rights, so this target is added only when the test runs as
    // root.
    if (::geteuid() == 0) {
        const QString null = dir.filePath("null");
        ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        targets << null;
    }
    for (const QString& target : targets) {
        // lstat looks at the target itself and does not follow a link, so a target swapped for
        // something else would be noticed.
        const struct stat before = [&target] {
            struct stat st {};
            ::lstat(QFile::encodeName(target).constData(), &st);
            return st;
        }();
        for (const QStringList& args : {QStringList{"export", table, target}, QStringList{"import", csv, target}}) {
            const ProcessRun run = RunQuennel(args);
            EXPECT_EQ(run.code, 1) << args.join(' ').toStdString();
            EXPECT_EQ(run.err,
                      "quennel " + args[0] + ": " + QFileInfo(target).fileName() + " is not a regular file.\n");
            struct stat after {};
            ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &after), 0);
            // The mask leaves only the file type. A save that writes a new file and renames it
            // over the target would turn the FIFO into a regular file, and this is where it would
            // show.
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << args.join(' ').toStdString();
        }
    }
    EXPECT_EQ(RunQuennel({"export", table, "-"}).out, ReadAll(csv));
    const ProcessRun imported = RunQuennel({"import", csv, "-"});
    EXPECT_EQ(imported.code, 0);
    EXPECT_EQ(imported.out, bytes);
    // The program inherits the working directory of the test, so a "-" taken for a file name would
    // have left a file here.
    EXPECT_FALSE(QFileInfo::exists("-"));
}
#endif

#ifndef _WIN32  // the settings file under HOME
// The commands read and write names in the code page chosen in the window,
// as the window does; --codepage beats it. With KOI8-R chosen, an export
// and an import give the table's own bytes back.
TEST(CsvCommandLine, CommandsUseTheCodePageChosenInTheWindow) {
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(".config/Dorvask")));
    WriteTemp(home, ".config/Dorvask/Quennel.conf", "[General]\ncodePage=KOI8-R\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    // This variable takes precedence over .config under HOME, so if it were set, the program would
    // read other settings than the ones written above.
    env.remove("XDG_CONFIG_HOME");
    const std::string bytes = Encode({{0x52, 0xF0, 0x10, 0x01, "\xF7\xC5\xCC"}});  // "Вел" in KOI8-R
    const QString table = WriteTemp(home, "t.bin", bytes);
    const QString csv = home.filePath("out.csv"), back = home.filePath("back.bin");
    // The page is named outright here, so this file can serve as the reference for the runs below,
    // which have to find KOI8-R in the settings.
    ASSERT_EQ(RunQuennel({"export", table, csv, "--codepage", "koi8-r"}, env).code, 0);
    EXPECT_EQ(ReadAll(csv), kExportHeader + "1,250,01,0x01,\xD0\x92\xD0\xB5\xD0\xBB,0x52F010\r\n");
    ASSERT_EQ(RunQuennel({"import", csv, back}, env).code, 0);
    EXPECT_EQ(ReadAll(back), bytes);
    // No page is given, yet the output matches the reference. Read as Windows-1251, the same three
    // bytes 0xF7 0xC5 0xCC would be three other letters, as the last check shows.
    EXPECT_EQ(RunQuennel({"export", table}, env).out, ReadAll(csv));
    // --codepage beats the choice: the same bytes read as Windows-1251.
    EXPECT_EQ(RunQuennel({"export", table, "--codepage", "1251"}, env).out,
              kExportHeader + "1,250,01,0x01,\xD1\x87\xD0\x95\xD0\x9C,0x52F010\r\n");
}
#endif
