// Country and operator hints in the window: the MCC-MNC tool tip, the hint
// under the "New string" code fields, finding by country, the lighter marks
// on codes the providers database does not know, the window without a
// database, and where the database is read from (--providers, the setting).
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "cli/StartArguments.h"
#include "platform/Settings.h"
#include "providers/ProviderDatabase.h"
#include "table/EntrySteps.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <map>

using namespace testsupport;

namespace {

// Russia with a code two operators list, and one three-digit US code.
const char kProvidersXml[] = R"(<?xml version="1.0" encoding="utf-8"?>
<serviceproviders format="2.0">
<country code="ru">
	<name>Russian Federation</name>
	<provider><name>MTS</name><gsm><network-id mcc="250" mnc="01"/></gsm></provider>
	<provider><name>MegaFon</name><gsm><network-id mcc="250" mnc="02"/></gsm></provider>
	<provider><name>Yota</name><gsm><network-id mcc="250" mnc="02"/><network-id mcc="250" mnc="11"/></gsm></provider>
</country>
<country code="us">
	<name>United States</name>
	<provider><name>T-Mobile</name><gsm><network-id mcc="310" mnc="260"/></gsm></provider>
</country>
</serviceproviders>
)";

const std::vector<Rec> kCodes = {
    {0x52, 0xF0, 0x10, 0x13, "MTS"},       // 1  250-01: two-digit MNC
    {0x13, 0x00, 0x62, 0x01, "T-Mobile"},  // 2  310-260: three-digit MNC
    {0x52, 0xF0, 0x20, 0x03, "Shared"},    // 3  250-02: two operators
    {0x52, 0xF0, 0x99, 0x0C, "New"},       // 4  250-99: an MNC no operator lists
    {0x99, 0xF9, 0x10, 0x01, "Typo"},      // 5  999-01: an MCC no country has
    {0x00, 0xF0, 0x10, 0x01, "Zero"},      // 6  000-01: a suspicious row as well
};

class HintsWindowTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    QString table;

    // A window that reads `database` (through the setting) and `codeList`
    // once it is shown.
    void ShowWindow(const QString& database, const QString& codeList = {}) {
        ProgramSettings().setValue(kProvidersPathKey, database);
        form = std::make_unique<TForm1>();
        form->SetCodeListPath(codeList);
        QSignalSpy ready(form.get(), &TForm1::providersReady);
        form->show();
        ASSERT_TRUE(ready.wait(10000));
        table = WriteTemp(dir, "plmn_text_table.bin", Encode(kCodes));
    }

    QString ToolTip(int col, int row) const {
        const EntryModel& cells = form->StringGrid1()->Model();
        return TipAboveBytes(cells.data(cells.index(row - 1, col), Qt::ToolTipRole).toString());
    }

    // The colour at the top right corner of a row's number cell, as painted.
    QColor CornerColor(int row) const {
        EntryGrid& grid = *form->StringGrid1();
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect cell = grid.CellRect(colNumber, row);
        return shot.pixelColor(cell.topRight() + QPoint(-1, 1));
    }

    std::vector<int> ShownNumbers() const {
        std::vector<int> numbers;
        for (int row : form->StringGrid1()->ShownRows())
            numbers.push_back(std::stoi(form->StringGrid1()->Cells(colNumber, row)));
        return numbers;
    }

    void Find(const QString& text) {
        form->findAction->trigger();
        form->findBar->field->setText(text);
    }
};

}  // namespace

TEST_F(HintsWindowTest, ATableOfCodesGetsHintsMarksAndCountryFinds) {
    ShowWindow(WriteTemp(dir, "providers.xml", kProvidersXml));
    form->OpenTable(table);
    ASSERT_EQ(form->StringGrid1()->RowCount(), 7);

    struct Case {
        int row;
        const char* hint;
        const char* numberTip;
    };
    const Case cases[] = {
        {1, "Russia: MTS", ""},
        {2, "United States: T-Mobile", ""},
        {3, "Russia: MegaFon, Yota", ""},
        {4, "Russia: no operator known for 250-99", "No operator known for 250-99 in Russia."},
        {5, "No country known for MCC 999", "No country known for MCC 999 (a typo?)."},
        {6, "No country known for MCC 000", "MCC 000 is no country's code.\nNo country known for MCC 000 (a typo?)."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolTip(colMccMnc, c.row).toStdString(), c.hint) << c.row;
        EXPECT_EQ(ToolTip(colNumber, c.row).toStdString(), c.numberTip) << c.row;
    }
    EXPECT_EQ(form->CodeMarks().Marks(),
              (std::vector<std::pair<int, CodeKnowledge>>{
                  {4, CodeKnowledge::UnknownMnc}, {5, CodeKnowledge::UnknownMcc}, {6, CodeKnowledge::UnknownMcc}}));
    EXPECT_EQ(form->Problems().size(), 1u);  // only MCC 000 is suspicious

    // Painted: grey for an unknown MNC, amber for an unknown MCC, red over amber.
    const QColor plain = CornerColor(2);
    EXPECT_EQ(CornerColor(4), QColor(0xA8, 0xA8, 0xA8));
    EXPECT_EQ(CornerColor(5), QColor(0xF0, 0xA0, 0x20));
    EXPECT_EQ(CornerColor(6), QColor(0xD0, 0x20, 0x20));
    EXPECT_NE(plain, QColor(0xA8, 0xA8, 0xA8));
    EXPECT_NE(plain, QColor(0xF0, 0xA0, 0x20));

    // F8 goes to the suspicious row only.
    SelectEntryRows(*form->StringGrid1(), {1});
    form->nextProblemAction->trigger();
    EXPECT_EQ(form->StringGrid1()->Row(), 6);
    form->nextProblemAction->trigger();
    EXPECT_EQ(form->StringGrid1()->Row(), 6);

    // A fixed code loses its lighter mark; undo brings it back.
    ASSERT_TRUE(form->ApplyEntryEdit(5, {"Typo", "250", "11", "0x01"}));
    EXPECT_FALSE(form->CodeMarks().Find(5));
    EXPECT_EQ(ToolTip(colMccMnc, 5), "Russia: Yota");
    form->undoAction->trigger();
    EXPECT_EQ(form->CodeMarks().Find(5), CodeKnowledge::UnknownMcc);

    // The find bar finds a country's entries by its name, in either spelling.
    for (const char* country : {"Russia", "russian fed", "RUSS"}) {
        Find(QString::fromLatin1(country));
        EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 3, 4})) << country;
    }
    Find("United States");
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{2}));
    Find("Typo");  // names still match as before
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{5}));
}

TEST_F(HintsWindowTest, TheNewStringHintFollowsEachKeystroke) {
    ShowWindow(WriteTemp(dir, "providers.xml", kProvidersXml));
    form->OpenTable(table);
    const QRect before = form->Edit2()->geometry();
    EXPECT_EQ(form->codeHint->text(), "No country known for MCC 999");  // the fields' first code, 999-01
    EXPECT_EQ(form->codeHint->toolTip(), "No country known for MCC 999");
    EXPECT_EQ(form->codeHint->parentWidget(), form->GroupBox1());

    form->Edit2()->clear();
    form->Edit3()->clear();
    EXPECT_EQ(form->codeHint->text(), "");
    std::vector<std::string> shown;
    // The full hint; the label elides what does not fit its width.
    const auto type = [&](QLineEdit* field, const char* keys) {
        for (const char* key = keys; *key; ++key) {
            QTest::keyClick(field, *key);
            shown.push_back(form->codeHint->toolTip().toStdString());
        }
    };
    type(form->Edit2(), "250");
    type(form->Edit3(), "02");
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "Russia", "Russia", "Russia: MegaFon, Yota"}));
    form->Edit3()->clear();
    shown.clear();
    type(form->Edit3(), "99");
    EXPECT_EQ(shown, (std::vector<std::string>{"Russia", "Russia: no operator known for 250-99"}));
    form->Edit2()->setText("310");
    form->Edit3()->setText("260");
    EXPECT_EQ(form->codeHint->text(), "United States: T-Mobile");
    EXPECT_EQ(form->Edit2()->geometry(), before);

    // The hint lies in the group's free room, over no other control.
    for (QWidget* other : form->GroupBox1()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == form->codeHint) continue;
        EXPECT_FALSE(other->geometry().intersects(form->codeHint->geometry())) << other->objectName().toStdString();
    }
}

TEST_F(HintsWindowTest, WithoutADatabaseTheStatusBarSaysSoOnceAndNothingElseChanges) {
    ProgramSettings().setValue(kProvidersPathKey, "/nowhere/setting.xml");
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"missing.xml", "does not exist"},
        {"broken.xml", "line 1"},
    };
    WriteTemp(dir, "broken.xml", "<serviceproviders><country code=\"ru\"></provider>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        form = std::make_unique<TForm1>();
        form->SetCodeListPath({});
        form->SetProvidersPath(dir.filePath(c.file));  // --providers beats the setting
        QSignalSpy messages(form->StatusBar1(), &TStatusBar::MessageChanged);
        QSignalSpy ready(form.get(), &TForm1::providersReady);
        form->show();
        ASSERT_TRUE(ready.wait(10000));
        ASSERT_EQ(messages.count(), 1);
        const QString message = form->StatusBar1()->Message();
        EXPECT_TRUE(message.contains(dir.filePath(c.file))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        EXPECT_EQ(form->StatusBar1()->Panels(0).Text, "");
        EXPECT_EQ(form->StatusBar1()->Panels(1).Text, "");
        EXPECT_EQ(form->codeHint->text(), "");

        form->OpenTable(WriteTemp(dir, "plmn_text_table.bin", Encode(kCodes)));
        EXPECT_EQ(form->StatusBar1()->Message(), "");  // the table's panels come back
        EXPECT_EQ(form->StatusBar1()->Panels(0).Text, "Ready");
        for (int row = 1; row <= 6; ++row) EXPECT_EQ(ToolTip(colMccMnc, row), "") << row;
        EXPECT_EQ(ToolTip(colNumber, 6), "MCC 000 is no country's code.");
        EXPECT_EQ(ToolTip(colNumber, 5), "");
        EXPECT_TRUE(form->CodeMarks().empty());
        EXPECT_EQ(form->Problems().size(), 1u);
        Find("Russia");
        EXPECT_EQ(form->StringGrid1()->ShownRowCount(), 0);
        Find("250");
        EXPECT_EQ(ShownNumbers(), (std::vector<int>{1, 3, 4}));
        form->Edit2()->setText("250");
        EXPECT_EQ(form->codeHint->text(), "");
        form->CloseTable();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.count(), 2);  // shown once, then cleared: never again
    }
}

// With the code list: the marks and F8's message. No row here is red.
TEST_F(HintsWindowTest, TheCodeListNamesCountriesAndF8SaysWhatItPassedOver) {
    const std::string codeList =
        "mcc\tmnc\tcountry\tcountryName\tbrand\toperator\tstatus\n"
        "250\t99\tRU\tRussian Federation\tBeeline\tVimpelCom\tOperational\n"
        "645\t01\tZM\tZambia\tAirtel\tBharti Airtel\tOperational\n"
        "645\t04\tZM\tZambia\tCell Z\tZamtel\tNot operational\n";
    ShowWindow(WriteTemp(dir, "providers.xml", kProvidersXml), WriteTemp(dir, "codes.tsv", codeList));
    form->OpenTable(WriteTemp(dir, "codes.bin",
                              Encode({
                                  kCodes[0],                              // 1  250-01: the database file's
                                  kCodes[3],                              // 2  250-99: the list's
                                  {0x46, 0xF5, 0x20, 0x01, "Zambia 02"},  // 3  645-02: Zambia, an MNC neither lists
                                  {0x46, 0xF5, 0x40, 0x01, "Zambia 04"},  // 4  645-04: not operational
                                  kCodes[4],                              // 5  999-01: an MCC neither knows
                              })));
    EXPECT_EQ(form->CodeMarks().Marks(), (std::vector<std::pair<int, CodeKnowledge>>{{3, CodeKnowledge::UnknownMnc},
                                                                                     {5, CodeKnowledge::UnknownMcc}}));
    EXPECT_TRUE(form->Problems().empty());
    EXPECT_EQ(ToolTip(colMccMnc, 2), "Russia: Beeline (VimpelCom)");
    EXPECT_EQ(ToolTip(colMccMnc, 4), "Zambia: Cell Z (Zamtel; Not operational)");
    EXPECT_EQ(ToolTip(colNumber, 3), "No operator known for 645-02 in Zambia.");
    EXPECT_EQ(ToolTip(colNumber, 5), "No country known for MCC 999 (a typo?).");
    EXPECT_EQ(CornerColor(3), QColor(0xA8, 0xA8, 0xA8));
    EXPECT_EQ(CornerColor(5), QColor(0xF0, 0xA0, 0x20));

    EXPECT_EQ(form->CodeMarks().size(), 2u);
    form->nextProblemAction->trigger();
    EXPECT_EQ(dialogs.LastMessage().toStdString(), "No red marks; 2 rows have unknown-code notes.");
    ASSERT_TRUE(form->ApplyEntryEdit(3, {"Zambia 01", "645", "01", "0x01"}));
    form->nextProblemAction->trigger();
    EXPECT_EQ(dialogs.LastMessage().toStdString(), "No red marks; 1 row has an unknown-code note.");
    ASSERT_TRUE(form->ApplyEntryEdit(5, {"Zero", "000", "01", "0x01"}));  // MCC 000: red
    SelectEntryRows(*form->StringGrid1(), {1});
    form->nextProblemAction->trigger();
    EXPECT_EQ(form->StringGrid1()->Row(), 5);
    form->undoAction->trigger();
    form->undoAction->trigger();
    EXPECT_EQ(form->CodeMarks().size(), 2u);

    // The "New string" hint names brand and operator as the tool tip does.
    form->Edit2()->setText("645");
    form->Edit3()->setText("04");
    EXPECT_EQ(form->codeHint->toolTip(), "Zambia: Cell Z (Zamtel; Not operational)");

    // Without any mark at all, the message of old.
    form->OpenTable(WriteTemp(dir, "known.bin", Encode({kCodes[0], kCodes[3]})));
    form->nextProblemAction->trigger();
    EXPECT_EQ(dialogs.LastMessage(), "No entry is marked as suspicious.");
}

// The phone's table in the window with the built-in list and Debian's
// database: the amber marks only on MCCs neither knows, as check's notes say.
TEST_F(HintsWindowTest, TheRealTableCarriesFewLighterMarks) {
    if (!QFileInfo::exists(FixturePath())) GTEST_SKIP() << "no real table";
    if (!QFileInfo::exists(kDefaultProvidersPath)) GTEST_SKIP() << "mobile-broadband-provider-info is not installed";
    ShowWindow(kDefaultProvidersPath, kBuiltInCodeListPath);
    form->OpenTable(FixturePath());
    const std::vector<CodeNote> notes =
        UnknownCodeNotes(form->Providers(), CodesOf(ParseTable(ReadAll(FixturePath())).records));
    std::vector<std::pair<int, CodeKnowledge>> expected;
    for (const CodeNote& note : notes) expected.emplace_back(note.number, note.knowledge);
    EXPECT_EQ(form->CodeMarks().Marks(), expected);
    int unknownMccs = 0;
    for (const CodeNote& note : notes) {
        if (note.knowledge != CodeKnowledge::UnknownMcc) continue;
        ++unknownMccs;
        EXPECT_FALSE(form->Providers().KnowsMcc(note.mccMnc.substr(0, 3))) << note.mccMnc;
    }
    EXPECT_LE(unknownMccs, 5);
    EXPECT_LT(notes.size(), 150u);  // 431 with Debian's database alone
}

// A file with 80,000 providers for one code takes a while to read: closing the
// window stops the read and waits for it, so that the process can end at once.
TEST(ProvidersClose, ClosingTheWindowStopsTheReadAndWaitsForIt) {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::string xml = "<serviceproviders format=\"2.0\"><country code=\"ru\">\n";
    for (int i = 0; i < 80000; ++i)
        xml += "<provider><name>Op" + std::to_string(i) +
               "</name><gsm><network-id mcc=\"250\" mnc=\"01\"/></gsm></provider>\n";
    const QString path = WriteTemp(dir, "many.xml", xml + "</country></serviceproviders>\n");
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    {
        TForm1 form;
        form.SetProvidersPath(path);
        form.SetCodeListPath({});
        QSignalSpy ready(&form, &TForm1::providersReady);
        form.show();
        EXPECT_TRUE(form.close());
        // Nothing is left running: the pool is idle as soon as the window has closed.
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(1000));
        QCoreApplication::processEvents();
        if (ready.count() == 0) {
            EXPECT_TRUE(form.Providers().IsEmpty());  // a stopped read gives nothing
        }

        form.show();  // shown again, the window reads the database anew
        ASSERT_TRUE(ready.count() == 1 || ready.wait(60000));
        EXPECT_EQ(form.Providers().HintText(std::string_view("250-01")), "Russia: Op0, Op1, Op2 and 79997 more");
    }
}

TEST(ProvidersPath, TheOptionBeatsTheSettingBeatsDebiansFile) {
    QSettings settings = ProgramSettings();
    settings.remove(kProvidersPathKey);
    EXPECT_EQ(ChooseProvidersPath(""), DefaultProvidersPath());
    EXPECT_EQ(ChooseProvidersPath("/opt/mine.xml"), "/opt/mine.xml");
    settings.setValue(kProvidersPathKey, "/etc/set.xml");
    EXPECT_EQ(ChooseProvidersPath(""), "/etc/set.xml");
    EXPECT_EQ(ChooseProvidersPath("/opt/mine.xml"), "/opt/mine.xml");

    struct Case {
        QStringList args;
        bool window;
        QString providers;
        const char* printed;
    };
    const Case cases[] = {
        {{"quennel", "--providers", "/opt/mine.xml", "t.bin"}, true, "/opt/mine.xml", ""},
        {{"quennel", "t.bin", "--providers=/opt/mine.xml"}, true, "/opt/mine.xml", ""},
        {{"quennel", "t.bin"}, true, "", ""},
        {{"quennel", "--providers"}, false, "", "--providers is missing its value."},
        {{"quennel", "--help"}, false, "", "--providers <FILE>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const StartRequest r = ParseStartArguments(c.args);
        EXPECT_EQ(r.runWindow, c.window);
        EXPECT_EQ(r.providers, c.providers);
        EXPECT_TRUE((r.output + r.error).contains(QString::fromUtf8(c.printed))) << (r.output + r.error).toStdString();
    }
}

// The built-in code list knows 250-01 and 250-99; the named database adds
// 250-98; no source knows MCC 123.
TEST(ProvidersPath, CheckReadsTheNamedDatabaseForItsNotes) {
    QTemporaryDir dir;
    const QString database =
        WriteTemp(dir, "providers.xml",
                  "<serviceproviders><country code=\"ru\"><provider><name>Test</name><gsm>"
                  "<network-id mcc=\"250\" mnc=\"98\"/></gsm></provider></country></serviceproviders>");
    const QString table =
        WriteTemp(dir, "t.bin",
                  Encode({kCodes[0], kCodes[3], {0x52, 0xF0, 0x89, 0x01, "Test"}, {0x21, 0xF3, 0x10, 0x01, "Typo"}}));
    StartRequest noted;
    ASSERT_TRUE(RunWindowlessCommand({"quennel", "check", table, "--providers", database}, noted));
    EXPECT_EQ(noted.exitCode, 0);  // notes never change the exit status
    EXPECT_EQ(noted.output.toStdString(), "note: entry 4, 123-01: no country known for MCC 123 (a typo?)\n");
    EXPECT_EQ(noted.error, "");

    StartRequest missing;
    ASSERT_TRUE(RunWindowlessCommand({"quennel", "--providers", dir.filePath("none.xml"), "check", table}, missing));
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.output.toStdString(),
              "note: entry 3, 250-98: no operator known for 250-98 in Russia\n"
              "note: entry 4, 123-01: no country known for MCC 123 (a typo?)\n");
    EXPECT_TRUE(missing.error.startsWith("note: The providers database " + dir.filePath("none.xml")))
        << missing.error.toStdString();
}

// Nothing the window needs only later is started before its first paint:
// the providers are read once the window has been painted, and again after
// it was shown anew only if they never came.
TEST_F(HintsWindowTest, TheProvidersAreReadOnlyOnceTheWindowHasBeenPainted) {
    ProgramSettings().setValue(kProvidersPathKey, WriteTemp(dir, "providers.xml", kProvidersXml));
    form = std::make_unique<TForm1>();
    QSignalSpy painted(form.get(), &TForm1::firstPainted);
    QSignalSpy ready(form.get(), &TForm1::providersReady);
    form->show();
    EXPECT_EQ(painted.count(), 0);  // shown, not painted yet
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_EQ(painted.count(), 1);
    form->hide();
    form->show();
    ASSERT_TRUE(painted.wait(10000));
    QTest::qWait(50);
    EXPECT_EQ(ready.count(), 1);  // read once
}
