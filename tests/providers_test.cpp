// Country and operator hints from a small providers database written here,
// from a missing or broken one, and from the Debian file itself.
#include "TestSupport.h"
#include "providers/ProviderDatabase.h"

#include "cli/StartArguments.h"

#include <QDir>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Russia's operators with a shared code, a localized name listed first and a
// CDMA-only provider; three-digit MNCs with leading zeros, one listed twice;
// MCC 234 shared by the United Kingdom (two codes) and the Isle of Man (one);
// a country code QLocale does not know.
const char kProvidersXml[] = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE serviceproviders SYSTEM "serviceproviders.2.dtd">
<serviceproviders format="2.0">
<country code="ru">
	<name>Russian Federation</name>
	<provider>
		<name>MTS</name>
		<gsm>
			<network-id mcc="250" mnc="01"/>
			<apn value="internet.mts.ru"><usage type="internet"/><name>MTS Internet</name></apn>
		</gsm>
	</provider>
	<provider>
		<name xml:lang="ru">МегаФон</name>
		<name>MegaFon</name>
		<gsm><network-id mcc="250" mnc="02"/></gsm>
	</provider>
	<provider>
		<name>Yota</name>
		<gsm><network-id mcc="250" mnc="02"/><network-id mcc="250" mnc="11"/></gsm>
	</provider>
	<provider><name>Sky Link</name><cdma><sid value="1"/></cdma></provider>
</country>
<country code="us">
	<name>United States</name>
	<provider>
		<name>T-Mobile</name>
		<gsm><network-id mcc="310" mnc="260"/><network-id mcc="310" mnc="026"/></gsm>
	</provider>
	<provider>
		<name>Verizon</name>
		<gsm><network-id mcc="310" mnc="010"/><network-id mcc="310" mnc="010"/><network-id mcc="31" mnc="1"/></gsm>
	</provider>
</country>
<country code="im">
	<name>Isle of Man</name>
	<provider><name>Manx Telecom</name><gsm><network-id mcc="234" mnc="58"/></gsm></provider>
</country>
<country code="gb">
	<name>United Kingdom</name>
	<provider><name>O2</name><gsm><network-id mcc="234" mnc="10"/></gsm></provider>
	<provider><name>Vodafone</name><gsm><network-id mcc="234" mnc="15"/></gsm></provider>
</country>
<country code="zz">
	<name>Testland</name>
	<provider><name>Test Mobile</name><gsm><network-id mcc="001" mnc="01"/></gsm></provider>
</country>
</serviceproviders>
)";

// Gives a test a database freshly loaded from kProvidersXml. A load error is fatal in SetUp, so
// the test body doesn't run on an empty database, where many lookups would simply answer with
// nothing.
class ProvidersTest : public ::testing::Test {
public:
    // Kept as a member because the XML must stay on disk after SetUp: the notes test reads it
    // again in the background.
    QTemporaryDir dir;
    ProviderDatabase db;
    void SetUp() override {
        db = ProviderDatabase::Load(WriteTemp(dir, "serviceproviders.xml", kProvidersXml));
        ASSERT_TRUE(db.LoadError().isEmpty()) << db.LoadError().toStdString();
    }
};

// The hint and the knowledge are separate answers. An unfinished code such as 250-0 already has
// its country as a hint but counts as UnknownMnc, while the bare MCC 250 is Known and 25 is too
// short to give a country at all.
TEST_F(ProvidersTest, HintAndKnowledgeOfEachKindOfCode) {
    struct Case {
        const char* code;
        const char* hint;
        CodeKnowledge knowledge;
    };
    // MNCs are compared as text, not as numbers: 310-026 and 310-26 are different codes, as are
    // 250-01 and 250-001. Comparing them as integers would make the wrong operator appear for the
    // rows that expect none.
    const Case cases[] = {
        {"250-01", "Russia: MTS", CodeKnowledge::Known},
        {"250-02", "Russia: MegaFon, Yota", CodeKnowledge::Known},  // shared; the English name, in file order
        {"250-11", "Russia: Yota", CodeKnowledge::Known},
        {"250-99", "Russia: no operator known for 250-99", CodeKnowledge::UnknownMnc},
        {"250-001", "Russia: no operator known for 250-001", CodeKnowledge::UnknownMnc},  // not 250-01
        {"310-260", "United States: T-Mobile", CodeKnowledge::Known},
        {"310-026", "United States: T-Mobile", CodeKnowledge::Known},  // leading zero kept
        {"310-26", "United States: no operator known for 310-26", CodeKnowledge::UnknownMnc},
        {"310-010", "United States: Verizon", CodeKnowledge::Known},       // listed twice, named once
        {"234-58", "United Kingdom: Manx Telecom", CodeKnowledge::Known},  // the MCC's main country
        {"001-01", "Testland: Test Mobile", CodeKnowledge::Known},         // no QLocale territory: the file's name
        {"999-01", "No country known for MCC 999", CodeKnowledge::UnknownMcc},
        {"031-01", "No country known for MCC 031", CodeKnowledge::UnknownMcc},  // the malformed network-id is skipped
        {"2:0-01", "No country known for MCC 2:0", CodeKnowledge::UnknownMcc},  // a nibble above 9
        {"250-0:", "Russia: no operator known for 250-0:", CodeKnowledge::UnknownMnc},
        {"250-0", "Russia", CodeKnowledge::UnknownMnc},  // still being typed
        {"250-", "Russia", CodeKnowledge::UnknownMnc},
        {"250", "Russia", CodeKnowledge::Known},
        {"25", "", CodeKnowledge::UnknownMcc},
        {"", "", CodeKnowledge::UnknownMcc},
    };
    for (const Case& c : cases) {
        // HintText has an overload for plain characters and one for QString; both must give the
        // same text for the same code.
        EXPECT_EQ(db.HintText(std::string_view(c.code)).toStdString(), c.hint) << c.code;
        EXPECT_EQ(db.HintText(QString::fromLatin1(c.code)).toStdString(), c.hint) << c.code;
        EXPECT_EQ(db.Classify(c.code), c.knowledge) << c.code;
    }
    // Both providers list 250-02, so the names come back in file order. MegaFon's localized name
    // stands first in the file but is passed over for the one without a language.
    EXPECT_EQ(db.OperatorsOf("250-02"), QStringList({"MegaFon", "Yota"}));
    EXPECT_TRUE(db.OperatorsOf("250-99").isEmpty());
    EXPECT_EQ(db.CountryOf("310"), "United States");
    // An MCC without a country gives an empty text, not an error.
    EXPECT_EQ(db.CountryOf("999"), "");
    // Distinct codes are counted: three under 250, three under 310, three under 234 and one under
    // 001. The shared 250-02 and the repeated 310-010 count once, and the network-id with mcc 31
    // doesn't count, which also keeps the MCCs at four.
    EXPECT_EQ(db.CodeCount(), 10);
    EXPECT_EQ(db.MccCount(), 4);
}

TEST_F(ProvidersTest, CountryNamesFindTheirMccs) {
    struct Case {
        const char* text;
        QStringList mccs;
    };
    // Any part of a country's name matches, whatever its case and with outer spaces dropped.
    // "united" therefore finds both the United Kingdom and the United States, with the MCCs in
    // ascending order. A blank text must find nothing, although an empty string is part of every
    // name.
    const Case cases[] = {
        {"Russia", {"250"}},
        {"rUSS", {"250"}},
        {"Russian Federation", {"250"}},  // the database's own name
        {"united", {"234", "310"}},
        {" States ", {"310"}},
        {"Testland", {"001"}},
        {"Isle of Man", {}},  // MCC 234 is the United Kingdom's
        {"Narnia", {}},
        {"", {}},
        {"  ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(db.MccsOfCountryName(QString::fromUtf8(c.text)), c.mccs) << c.text;
}

// A table's own bytes: two- and three-digit MNCs as the file stores them.
TEST_F(ProvidersTest, NotesNameTheTableEntriesWithUnknownCodes) {
    // The high nibble of the second byte is the third MNC digit, or F when there is none. 0x13
    // 0x00 0x62 reads as MCC 310 and MNC 2, 6, 0, and 0x52 0x10 0x00 as 250 and 0, 0, 1.
    const std::vector<TableRecord> records = ParseTable(Encode({
                                                            {0x52, 0xF0, 0x10, 0x01, "MTS"},   // 250-01
                                                            {0x13, 0x00, 0x62, 0x13, "T-Mo"},  // 310-260
                                                            {0x52, 0x10, 0x00, 0x01, "Odd"},   // 250-001
                                                            {0x99, 0xF9, 0x10, 0x01, "Typo"},  // 999-01
                                                            {0x52, 0xF0, 0x20, 0x01, "Meg"},   // 250-02
                                                            {0x52, 0xF0, 0x99, 0x01, "New"},   // 250-99
                                                        }))
                                                 .records;
    // Known codes give no note, so six entries leave three notes. A note carries the entry's place
    // in the table counted from 1, not its own place among the notes: notes[1] is about entry 4.
    const std::vector<CodeNote> notes = UnknownCodeNotes(db, CodesOf(records));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].text, "note: entry 3, 250-001: no operator known for 250-001 in Russia");
    EXPECT_EQ(notes[0].knowledge, CodeKnowledge::UnknownMnc);
    EXPECT_EQ(notes[1].text, "note: entry 4, 999-01: no country known for MCC 999 (a typo?)");
    EXPECT_EQ(notes[1].knowledge, CodeKnowledge::UnknownMcc);
    EXPECT_EQ(notes[1].number, 4);
    EXPECT_EQ(notes[1].mccMnc, "999-01");
    EXPECT_EQ(notes[2].text, "note: entry 6, 250-99: no operator known for 250-99 in Russia");

    // result() blocks until the background read is done, so the comparison below can't run early.
    // The outcome must match the direct load of the same file.
    const ProviderDatabase loaded = LoadProviderDatabaseInBackground(dir.filePath("serviceproviders.xml")).result();
    EXPECT_EQ(loaded.CodeCount(), db.CodeCount());
    EXPECT_EQ(loaded.HintText(std::string_view("250-02")), "Russia: MegaFon, Yota");
}

// Whatever goes wrong, Load returns a database that can still be asked: it is empty, its LoadError
// names the path and the reason, and the lookups tried here give nothing instead of throwing.
TEST(ProvidersLoad, AnUnusableFileGivesNoHintsAndSaysWhy) {
    QTemporaryDir dir;
    // A folder with the extension of a database gets past a test for existence, so it needs a
    // reason of its own.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    const std::string good = kProvidersXml;
    struct Case {
        QString path;
        const char* because;
    };
    // The cases go from the path, through the XML syntax, to the content. The last two are
    // well-formed XML and still fail: one has the wrong root element, the other has a country but
    // no network-id, which would otherwise look like a database that knows no code.
    const Case cases[] = {
        {dir.filePath("missing.xml"), "does not exist"},
        {dir.filePath("folder.xml"), "is not a regular file"},
        {WriteTemp(dir, "cut.xml", good.substr(0, good.size() / 2)), "line "},
        {WriteTemp(dir, "bad.xml", "<serviceproviders><country code=\"ru\"></provider></serviceproviders>"), "line 1"},
        {WriteTemp(dir, "empty.xml", ""), "line "},
        {WriteTemp(dir, "page.xml", "<html><body>250-01</body></html>"), "root element is <html>"},
        {WriteTemp(dir, "none.xml", "<serviceproviders format=\"2.0\"><country code=\"ru\"/></serviceproviders>"),
         "lists no network codes"},
    };
    // 999-01 gets a note from a working database, so the empty list expected below comes from the
    // failed load and not from the entry.
    const std::vector<TableRecord> records = ParseTable(Encode({{0x99, 0xF9, 0x10, 0x01, "Typo"}})).records;
    for (const Case& c : cases) {
        const ProviderDatabase db = ProviderDatabase::Load(c.path);
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_TRUE(db.LoadError().contains(c.path)) << db.LoadError().toStdString();
        EXPECT_TRUE(db.LoadError().contains(QLatin1StringView(c.because))) << db.LoadError().toStdString();
        EXPECT_TRUE(db.IsEmpty());
        EXPECT_EQ(db.HintText(std::string_view("250-01")), "");
        EXPECT_EQ(db.HintText(std::string_view("999-01")), "");
        // With no data, Classify says Known, because nothing can be said against a code. Answering
        // UnknownMcc here would mark every row of a table as a possible typo whenever the database
        // is missing.
        EXPECT_EQ(db.Classify("999-01"), CodeKnowledge::Known);
        EXPECT_TRUE(db.MccsOfCountryName(u"Russia").isEmpty());
        EXPECT_TRUE(UnknownCodeNotes(db, CodesOf(records)).empty());
    }
}

// A providers file with one <provider> for each name, all under one code.
std::string ManyProvidersForOneCode(int count) {
    // Names repeat after count / 2 providers, so an even count gives each name twice: 20,000
    // providers make Op0 to Op9999, and provider 10,000 is Op0 again. To write any providers,
    // count must be at least 2, as count / 2 is the divisor.
    std::string xml = "<serviceproviders format=\"2.0\"><country code=\"ru\">\n";
    for (int i = 0; i < count; ++i)
        xml += "<provider><name>Op" + std::to_string(i % (count / 2)) +
               "</name><gsm><network-id mcc=\"250\" mnc=\"01\"/></gsm></provider>\n";
    return xml + "</country></serviceproviders>\n";
}

// Entities: Qt bounds what one expands to, not what all uses of it do; a
// file of 10 KB would give a name of 8 million characters.
TEST(ProvidersHostile, EntitiesAreRefusedAndNamesAreCut) {
    QTemporaryDir dir;
    std::string uses;
    // 2,000 references of three bytes each stand for 4,000 characters apiece, so about 10 KB of
    // file would expand to the 8 million.
    for (int i = 0; i < 2000; ++i) uses += "&a;";
    const std::string provider =
        "<gsm><network-id mcc=\"250\" mnc=\"01\"/></gsm></provider></country></serviceproviders>\n";
    const QString bomb =
        WriteTemp(dir, "bomb.xml",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE serviceproviders [<!ENTITY a \"" + std::string(4000, 'A') +
                      "\">]>\n<serviceproviders><country code=\"ru\"><provider><name>" + uses + "</name>" + provider);
    // The entity declaration is the reason for the refusal, not the DOCTYPE: kProvidersXml has a
    // DOCTYPE too and loads without an error.
    const ProviderDatabase refused = ProviderDatabase::Load(bomb);
    EXPECT_TRUE(refused.IsEmpty());
    EXPECT_TRUE(refused.LoadError().contains("declares entities")) << refused.LoadError().toStdString();
    EXPECT_TRUE(refused.LoadError().contains(bomb));

    // Notes never change check's exit status, whatever the database.
    const QString table = WriteTemp(dir, "t.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}}));
    StartRequest checked;
    // The same file is now given to the check command. The table's own bytes are good, so the exit
    // code stays 0 and the database's trouble is only told in the error text.
    ASSERT_TRUE(RunWindowlessCommand({"quennel", "check", table, "--providers", bomb}, checked));
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_TRUE(checked.error.contains("declares entities")) << checked.error.toStdString();

    // A name written out at length is cut; so is a country's.
    const std::string longName(1 << 20, 'B');
    // Country code zz has no QLocale territory, so the hint has to use the country name from the
    // file. With a real country code the long name would be replaced and its cut would go unseen.
    const ProviderDatabase cut = ProviderDatabase::Load(WriteTemp(
        dir, "long.xml",
        "<serviceproviders><country code=\"zz\"><name>" + longName + "</name><provider><name>" + longName +
            "</name><gsm><network-id mcc=\"001\" mnc=\"01\"/></gsm></provider></country></serviceproviders>"));
    ASSERT_TRUE(cut.LoadError().isEmpty()) << cut.LoadError().toStdString();
    const QString hint = cut.HintText(std::string_view("001-01"));
    // The three dots count towards kMaxProviderNameLength, so that many characters less three are
    // left of the name. Country and operator are cut separately, each to the full limit.
    EXPECT_EQ(hint,
              QString(kMaxProviderNameLength - 3, u'B') + "...: " + QString(kMaxProviderNameLength - 3, u'B') + "...");
}

// 20,000 providers for one code: each name is listed once, the hint names
// three; closing the window stops a read still running and waits for it.
TEST(ProvidersHostile, ManyProvidersForOneCode) {
    QTemporaryDir dir;
    const ProviderDatabase db = ProviderDatabase::Load(WriteTemp(dir, "many.xml", ManyProvidersForOneCode(20000)));
    ASSERT_TRUE(db.LoadError().isEmpty()) << db.LoadError().toStdString();
    // Half of the 20,000 providers repeat a name, which leaves 10,000. Three are named in the
    // hint, so it counts 10,000 - 3 = 9,997 more.
    EXPECT_EQ(db.OperatorsOf("250-01").size(), 10000);
    EXPECT_EQ(db.HintText(std::string_view("250-01")), "Russia: Op0, Op1, Op2 and 9997 more");
    // An empty text means there is nothing to warn about; a code with many operators is still a
    // known one.
    EXPECT_EQ(UnknownCodeText(db, "250-01"), "");

    QFuture<ProviderDatabase> load = LoadProviderDatabaseInBackground(dir.filePath("many.xml"));
    // cancel() only asks the read to stop. The wait after it makes sure that the task has ended
    // before the results are counted and before dir deletes the file it reads.
    load.cancel();
    load.waitForFinished();
    EXPECT_TRUE(load.isCanceled());
    // A canceled load hands over no database, not even a partial one. Code that takes the result
    // must check for this first, as result() needs a result to return.
    EXPECT_EQ(load.resultCount(), 0);
}

// The code list (here a small one) and the database file read as one.
const char kCodeList[] =
    "# A few lines as scripts/gen-codelist.sh writes them.\n"
    "mcc\tmnc\tcountry\tcountryName\tbrand\toperator\tstatus\n"
    "250\t01\tRU\tRussian Federation\tMTS\tMobile TeleSystems\tOperational\n"
    "250\t99\tRU\tRussian Federation\tBeeline\tVimpelCom\tOperational\n"
    "250\t20\tRU\tRussian Federation\tTele2\tTele2\tOperational\n"
    "645\t01\tZM\tZambia\tAirtel\tBharti Airtel\tOperational\n"
    "645\t04\tZM\tZambia\tCell Z\tZamtel\tNot operational\n"
    "212\t10\tMC\tMonaco\tOffice des Telephones\tMonaco Telecom\tOperational\n"
    "363\t01\tAW\tAruba\tSETAR\t\tUnknown\n"
    "314\t\tUS\tUnited States of America\t\tReserved for Public Safety\tUnknown\n"
    "901\t01\t\tInternational\t\tICO Satellite Management\tNot operational\n"
    "9x9\t01\tZZ\tNowhere\tBad\tBad\tOperational\n"
    "\n";

// The list is loaded along with the XML and may contain a comment line, a header, a blank line and
// a row with a bad MCC (9x9) without causing an error. A row without an MNC, like 314, adds its
// country but no code.
TEST(ProvidersCodeList, ACodeEitherSourceKnowsIsKnown) {
    QTemporaryDir dir;
    const ProviderDatabase db = ProviderDatabase::Load(WriteTemp(dir, "serviceproviders.xml", kProvidersXml),
                                                       WriteTemp(dir, "codes.tsv", kCodeList));
    ASSERT_TRUE(db.LoadError().isEmpty()) << db.LoadError().toStdString();
    struct Case {
        const char* code;
        const char* hint;
        CodeKnowledge knowledge;
    };
    // A list entry reads as brand, then operator and status in brackets: Cell Z, Zamtel and "Not
    // operational" give "Cell Z (Zamtel; Not operational)". An operator equal to the brand is
    // dropped, as for Tele2, and so is the status Operational. Without a brand the operator takes
    // its place, as for 901-01.
    const Case cases[] = {
        {"250-01", "Russia: MTS (Mobile TeleSystems)", CodeKnowledge::Known},  // the file's "MTS" not again
        {"250-02", "Russia: MegaFon, Yota", CodeKnowledge::Known},             // the file alone
        {"250-99", "Russia: Beeline (VimpelCom)", CodeKnowledge::Known},       // the list alone
        {"250-20", "Russia: Tele2", CodeKnowledge::Known},
        {"645-04", "Zambia: Cell Z (Zamtel; Not operational)", CodeKnowledge::Known},
        {"645-02", "Zambia: no operator known for 645-02", CodeKnowledge::UnknownMnc},
        {"212-10", "Monaco: Office des Telephones (Monaco Telecom)", CodeKnowledge::Known},
        {"363-01", "Aruba: SETAR", CodeKnowledge::Known},  // an unknown status is not said
        {"314-100", "United States: no operator known for 314-100", CodeKnowledge::UnknownMnc},  // a country, no code
        {"901-01", "International: ICO Satellite Management (Not operational)", CodeKnowledge::Known},
        {"310-260", "United States: T-Mobile", CodeKnowledge::Known},
        {"001-01", "Testland: Test Mobile", CodeKnowledge::Known},
        {"999-01", "No country known for MCC 999", CodeKnowledge::UnknownMcc},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.HintText(std::string_view(c.code)).toStdString(), c.hint) << c.code;
        EXPECT_EQ(db.Classify(c.code), c.knowledge) << c.code;
    }
    // The same finding as in a note, but as a full sentence without an entry number.
    EXPECT_EQ(UnknownCodeText(db, "645-02"), "No operator known for 645-02 in Zambia.");
    EXPECT_EQ(db.MccsOfCountryName(u"Russian Federation"), QStringList{"250"});
    // 310 is only in the XML, under "United States", and the longer name is only in the list's row
    // for 314. Finding both means that the spellings are tied to the country, not to the MCC they
    // were read with.
    EXPECT_EQ(db.MccsOfCountryName(u"United States of America"), QStringList({"310", "314"}));
    EXPECT_EQ(db.MccsOfCountryName(u"zambia"), QStringList{"645"});

    // A source that can't be read is left out and named; the other one counts.
    struct Broken {
        QString xml, list;
        const char* says;
        const char* hint;
    };
    // One source fails in each case, and the hint shows which one is left: "MTS" alone comes from
    // the XML, the added "Mobile TeleSystems" from the list. The good files are those written for
    // the load above, so that load has to come first.
    const Broken broken[] = {
        {dir.filePath("serviceproviders.xml"), dir.filePath("none.tsv"), "The code list", "Russia: MTS"},
        {dir.filePath("serviceproviders.xml"), WriteTemp(dir, "empty.tsv", "# nothing\n"), "lists no network codes",
         "Russia: MTS"},
        {WriteTemp(dir, "cut.xml", std::string(kProvidersXml).substr(0, 300)), dir.filePath("codes.tsv"), "line ",
         "Russia: MTS (Mobile TeleSystems)"},
    };
    for (const Broken& b : broken) {
        const ProviderDatabase partial = ProviderDatabase::Load(b.xml, b.list);
        // With two sources, a LoadError doesn't mean an empty database: the message and usable
        // hints come together here. Code that drops the database on any error would lose the half
        // that was read.
        EXPECT_TRUE(partial.LoadError().contains(QLatin1StringView(b.says))) << partial.LoadError().toStdString();
        EXPECT_EQ(partial.HintText(std::string_view("250-01")), b.hint);
    }
}

TEST(ProvidersCodeList, TheBuiltInList) {
    // A null path for the providers file leaves that source out without an error, so what follows
    // is checked against the list alone.
    const ProviderDatabase db = ProviderDatabase::Load(QString(), kBuiltInCodeListPath);
    ASSERT_TRUE(db.LoadError().isEmpty()) << db.LoadError().toStdString();
    EXPECT_GT(db.CodeCount(), 2900);
    // The number of MCCs is exact while the number of codes has only a lower bound. New operators
    // in the list pass, but a new or lost MCC needs a change here.
    EXPECT_EQ(db.MccCount(), 238);
    // Countries Debian's database lacks.
    for (const auto& [mcc, country] : std::vector<std::pair<const char*, const char*>>{{"645", "Zambia"},
                                                                                       {"648", "Zimbabwe"},
                                                                                       {"637", "Somalia"},
                                                                                       {"436", "Tajikistan"},
                                                                                       {"363", "Aruba"},
                                                                                       {"212", "Monaco"},
                                                                                       {"250", "Russia"}})
        EXPECT_EQ(db.CountryOf(mcc), country) << mcc;
    // Only the start is fixed, since the operator name and status after the brand come from the
    // list and may change with it.
    EXPECT_TRUE(db.HintText(std::string_view("250-01")).startsWith("Russia: MTS"))
        << db.HintText(std::string_view("250-01")).toStdString();
}

// The phone's table against both sources: an unknown-country note only for
// an MCC no source knows, and far fewer notes than Debian's database alone gives.
TEST(ProvidersCodeList, TheRealTableHasFewUnknownCodes) {
    // The test depends on two files that a machine may not have. Without either one it is skipped,
    // not failed.
    if (!QFileInfo::exists(FixturePath())) GTEST_SKIP() << "no real table";
    if (!QFileInfo::exists(kDefaultProvidersPath)) GTEST_SKIP() << "mobile-broadband-provider-info is not installed";
    const std::vector<TableRecord> records = ParseTable(ReadAll(FixturePath())).records;
    // Counts the notes of one kind by adding each comparison as 0 or 1. The notes are made again
    // on every call, so a count always belongs to the database passed in.
    const auto count = [&records](const ProviderDatabase& db, CodeKnowledge knowledge) {
        int n = 0;
        for (const CodeNote& note : UnknownCodeNotes(db, CodesOf(records))) n += note.knowledge == knowledge;
        return n;
    };
    const ProviderDatabase debian = ProviderDatabase::Load(kDefaultProvidersPath);
    const ProviderDatabase both = ProviderDatabase::Load(kDefaultProvidersPath, kBuiltInCodeListPath);
    ASSERT_TRUE(both.LoadError().isEmpty()) << both.LoadError().toStdString();
    std::printf("unknown MCC rows %d -> %d, unknown MNC rows %d -> %d\n", count(debian, CodeKnowledge::UnknownMcc),
                count(both, CodeKnowledge::UnknownMcc), count(debian, CodeKnowledge::UnknownMnc),
                count(both, CodeKnowledge::UnknownMnc));
    // Limits instead of exact numbers, because the installed Debian file can differ from one
    // machine to another. The counts printed above show how close a run came to them.
    EXPECT_LE(count(both, CodeKnowledge::UnknownMcc), 5);
    // Integer division rounds the limit down: if Debian alone left 100 rows unknown, both sources
    // together could leave 32 at most, as 100 / 3 is 33 and the count must be below it.
    EXPECT_LT(count(both, CodeKnowledge::UnknownMnc), count(debian, CodeKnowledge::UnknownMnc) / 3);
    for (const CodeNote& note : UnknownCodeNotes(both, CodesOf(records))) {
        if (note.knowledge != CodeKnowledge::UnknownMcc) continue;
        // The first three characters are the MCC, as 999 in 999-01. Classify and KnowsMcc must
        // agree, or a note would blame the country when only the operator is unknown.
        EXPECT_FALSE(both.KnowsMcc(note.mccMnc.substr(0, 3))) << note.mccMnc;
    }
}

TEST(ProvidersLoad, TheDebianDatabase) {
    if (!QFileInfo::exists(kDefaultProvidersPath)) GTEST_SKIP() << "mobile-broadband-provider-info is not installed";
    const ProviderDatabase db = ProviderDatabase::Load(kDefaultProvidersPath);
    ASSERT_TRUE(db.LoadError().isEmpty()) << db.LoadError().toStdString();
    // Loose limits and a few well-known codes, so that an update of the package doesn't break the
    // test.
    EXPECT_GT(db.CodeCount(), 500);
    EXPECT_EQ(db.CountryOf("250"), "Russia");
    EXPECT_EQ(db.CountryOf("234"), "United Kingdom");
    EXPECT_TRUE(db.OperatorsOf("250-01").contains("MTS"));
    EXPECT_TRUE(db.KnowsCode("310-260"));
    EXPECT_TRUE(db.MccsOfCountryName(u"Russia").contains("250"));
    EXPECT_EQ(db.Classify("999-01"), CodeKnowledge::UnknownMcc);
}

}  // namespace
