// Replacing in names (the replacer, its undo step) and finding an entry by
// its number or code.
#include "TestSupport.h"
#include "table/EntryLocating.h"
#include "table/NameReplacing.h"
#include "table/ReplaceNamesStep.h"
#include "table/Sorting.h"

#include <QUndoStack>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const ReplaceOptions kPlain{false, false};
const ReplaceOptions kCase{false, true};
const ReplaceOptions kRegex{true, false};

}  // namespace

TEST(NameReplacer, ReplacesInTheCodePagesBytesOrSaysWhyNot) {
    struct Case {
        const char* what;
        CodePageId page;
        std::string name;
        const char* find;  // UTF-8
        const char* with;  // UTF-8
        ReplaceOptions options;
        bool matched;
        std::string result;  // the new bytes, when replaced
        ReplaceRefusal refusal = ReplaceRefusal::None;
    };
    const CodePageId cp1251 = CodePageId::Windows1251, koi8r = CodePageId::Koi8R;
    const Case cases[] = {
        {"plain", cp1251, "MTS Moscow", "MTS", "MTC", kPlain, true, "MTC Moscow"},
        {"every occurrence, any case", cp1251, "mts-MTS", "MTS", "X", kPlain, true, "X-X"},
        {"match case", cp1251, "mts-MTS", "MTS", "X", kCase, true, "mts-X"},
        {"match case, none", cp1251, "mts", "MTS", "X", kCase, false, ""},
        {"no match", cp1251, "Beeline", "MTS", "X", kPlain, false, ""},
        {"plain text is no expression", cp1251, "a.b (x)", ".", "\\1", kPlain, true, "a\\1b (x)"},
        {"captures", cp1251, "Beeline 250", "(\\w+) (\\d+)", "\\2 \\1", kRegex, true, "250 Beeline"},
        {"whole match, backslash, empty group", cp1251, "MTS", "T(x)?", "[\\0\\1]\\\\", kRegex, true, "M[T]\\S"},
        {"empty match at the start", cp1251, "MTS", "^", "RU ", kRegex, true, "RU MTS"},
        {"empty matches between", cp1251, "ab", "x*", "-", kRegex, true, "-a-b-"},
        {"replaced by nothing", cp1251, "MTS RUS", " RUS", "", kPlain, true, "MTS"},
        {"control bytes kept", cp1251,
         "A\x01"
         "B",
         "a", "C", kPlain, true,
         "C\x01"
         "B"},
        {"too long", cp1251, std::string(250, 'W') + "MTS", "MTS", "MTS RU", kPlain, true, "", ReplaceRefusal::TooLong},
        {"255 bytes fit", cp1251, std::string(249, 'W') + "MTS", "MTS", "MTS R!", kPlain, true,
         std::string(249, 'W') + "MTS R!"},
        {"character not in the page", cp1251, "MTS", "MTS", "MTS \xe6\xbc\xa2", kPlain, true, "",
         ReplaceRefusal::NotInCodePage},
        {"Cyrillic in cp1251", cp1251, "MTS", "MTS", "\xd0\x9c\xd0\xa2\xd0\xa1", kPlain, true, "\xCC\xD2\xD1"},
        {"Cyrillic not in cp1252", CodePageId::Windows1252, "MTS", "MTS", "\xd0\x9c\xd0\xa2\xd0\xa1", kPlain, true, "",
         ReplaceRefusal::NotInCodePage},
        {"cp1251, Cyrillic any case", cp1251, "\xCC\xD2\xD1", "\xd0\xbc\xd1\x82\xd1\x81", "\xd0\x91", kPlain, true,
         "\xC1"},
        {"KOI8-R, Cyrillic any case", koi8r, "\xED\xF4\xF3", "\xd0\xbc\xd1\x82\xd1\x81",
         "\xd0\x9c\xd0\xa2\xd0\xa1-\xd0\xa0", kPlain, true, "\xED\xF4\xF3-\xF2"},
        {"KOI8-R, captures", koi8r, "\xED\xF4\xF3 1", "(\\w+) (\\d)", "\\2 \\1", kRegex, true, "1 \xED\xF4\xF3"},
    };
    for (const Case& c : cases) {
        const NameReplacer replacer(QString::fromUtf8(c.find), QString::fromUtf8(c.with), c.options, c.page);
        ASSERT_TRUE(replacer.Valid()) << c.what;
        const NameReplacement out = replacer.Replace(c.name);
        EXPECT_EQ(replacer.Matches(c.name), c.matched) << c.what;
        EXPECT_EQ(out.matched, c.matched) << c.what;
        EXPECT_EQ(out.refusal, c.refusal) << c.what;
        EXPECT_EQ(out.name, c.result) << c.what;
        EXPECT_EQ(out.reason.isEmpty(), c.refusal == ReplaceRefusal::None) << c.what;
    }
}

TEST(NameReplacer, NothingIsReplacedForAnEmptyTextOrABadExpression) {
    for (const auto& [find, options] : {std::pair{"", kPlain}, {"(", kRegex}, {"a[", kRegex}, {"*", kRegex}}) {
        const NameReplacer replacer(QString::fromUtf8(find), "x", options, kDefaultCodePage);
        EXPECT_FALSE(replacer.Valid()) << find;
        EXPECT_FALSE(replacer.Problem().isEmpty()) << find;
        EXPECT_FALSE(replacer.Matches("a(b[*")) << find;
        EXPECT_FALSE(replacer.Replace("a(b[*").matched) << find;
    }
    // The same texts as plain text are fine.
    EXPECT_EQ(NameReplacer("(", "x", kPlain, kDefaultCodePage).Replace("a(b").name, "axb");
}

TEST(ReplaceNamesStep, UndoGivesTheBytesBackAfterASortToo) {
    const std::vector<Rec> recs = {
        {0x52, 0xF0, 0x10, 0x13, "MTS"}, {0x52, 0xF0, 0x20, 0x03, "MegaFon"}, {0x52, 0xF0, 0x99, 0x0C, "Beeline"}};
    EntryModel model;
    LoadRecords(model, Records(recs));
    const std::string before = ModelBytes(model);
    QUndoStack stack;
    stack.push(new ReplaceNamesStep(model, {{1, "MTC"}, {3, "Beeline RU"}}));
    std::vector<Rec> after = recs;
    after[0].name = "MTC";
    after[2].name = "Beeline RU";
    EXPECT_EQ(ModelBytes(model), Encode(after));
    EXPECT_EQ(stack.text(0).section(u'\n', 0, 0), "Replace in 2 names");
    SortEntries(model, sortByName);  // Beeline RU, MegaFon, MTC
    stack.undo();
    SortEntries(model, sortUnsorted);
    EXPECT_EQ(ModelBytes(model), before);
    stack.redo();
    EXPECT_EQ(ModelBytes(model), Encode(after));

    stack.push(new ReplaceNamesStep(model, {{2, "MF"}}));
    EXPECT_EQ(stack.text(1).section(u'\n', 0, 0), "Replace in 1 name");
}

TEST(LocateEntry, FindsByNumberOrCodeAndSaysWhyNot) {
    // 250-01, 250-02, 310-260, 255-3? (a nibble above 9 in the MNC)
    const std::vector<Rec> recs = {{0x52, 0xF0, 0x10, 0x13, "MTS"},
                                   {0x52, 0xF0, 0x20, 0x03, "MegaFon"},
                                   {0x13, 0x00, 0x62, 0x01, "T-Mobile"},
                                   {0x52, 0xF5, 0xF3, 0x13, "Odd"}};
    EntryModel model;
    LoadRecords(model, Records(recs));
    ASSERT_EQ(model.At(4).Code(), "255-3?");
    struct Case {
        const char* text;
        int row;
        const char* problem;  // the start of it
    };
    const Case cases[] = {
        {"2", 2, ""},
        {" 3 ", 3, ""},
        {"004", 4, ""},
        {"250-01", 1, ""},
        {"25002", 2, ""},
        {"310-260", 3, ""},
        {"310260", 3, ""},
        {"255-3?", 4, ""},
        {"2553?", 4, ""},
        {"", 0, "Type an entry number"},
        {"0", 0, "There is no entry 0: the entries are numbered 1 to 4."},
        {"5", 0, "There is no entry 5"},
        {"250-03", 0, "No entry has the code 250-03."},
        {"25003", 0, "No entry has the code 250-03 or the number 25003."},
        {"250030", 0, "No entry has the code 250-030."},
        {"25-001", 0, "\"25-001\" is neither"},
        {"MTS", 0, "\"MTS\" is neither"},
        {"-1", 0, "\"-1\" is neither"},
        {"1234567", 0, "\"1234567\" is neither"},
    };
    for (const Case& c : cases) {
        const EntryLocation found = LocateEntry(model, QString::fromUtf8(c.text));
        EXPECT_EQ(found.row, c.row) << c.text;
        if (c.row) {
            EXPECT_TRUE(found.problem.isEmpty()) << c.text;
        } else {
            EXPECT_TRUE(found.problem.startsWith(QString::fromUtf8(c.problem)))
                << c.text << ": " << found.problem.toStdString();
        }
    }
    EntryModel empty;
    EXPECT_EQ(LocateEntry(empty, "1").problem, "The table has no entries.");
}

TEST(ReplaceNamesStep, RealTableReplacedAndUndoneGivesItsBytesBack) {
    if (!QFile::exists(FixturePath())) GTEST_SKIP() << "fixture not present";
    const std::string original = ReadAll(FixturePath());
    EntryModel model;
    model.Load(original);
    // Every blank doubled; the empty match at each name's start puts in nothing, so every name matches.
    const NameReplacer replacer("^| ", "\\0\\0", kRegex, model.CodePage());
    std::vector<std::pair<int, std::string>> names;
    for (int row = 1; row < model.RowCount(); ++row) {
        NameReplacement out = replacer.Replace(model.At(row).record.name);
        ASSERT_TRUE(out.matched);
        ASSERT_EQ(out.refusal, ReplaceRefusal::None) << model.At(row).record.name;
        names.emplace_back(row, std::move(out.name));
    }
    QUndoStack stack;
    stack.push(new ReplaceNamesStep(model, names));
    const std::string after = ModelBytes(model);
    for (const auto& [row, name] : names) ASSERT_EQ(model.At(row).record.name, name);
    EXPECT_GT(after.size(), original.size());
    stack.undo();
    EXPECT_EQ(ModelBytes(model), original);
    stack.redo();
    EXPECT_EQ(ModelBytes(model), after);
}
