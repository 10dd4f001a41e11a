// quennel --help and quennel COMMAND --help: within 80 columns, a line for
// each command, and each command's own usage.
#include "cli/StartArguments.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Checks every line instead of stopping at the first, so one run lists all that are too long.
void ExpectFitsEightyColumns(const QString& text) {
    for (const QString& line : text.split(u'\n')) EXPECT_LE(line.size(), 80) << line.toStdString();
}

}  // namespace

TEST(HelpText, FitsEightyColumnsWithALineForEachCommand) {
    const StartRequest help = ParseStartArguments({"quennel", "--help"});
    EXPECT_FALSE(help.runWindow);
    EXPECT_EQ(help.exitCode, 0);
    ExpectFitsEightyColumns(help.output);
    const QStringList lines = help.output.split(u'\n');
    // The trailing space requires something after the arguments on the same line. The text is
    // escaped below because the brackets in "[CSV]" would otherwise form a character class, and
    // the count of 1 rejects a missing line as well as a doubled one.
    for (const char* command : {"export TABLE [CSV] ", "import CSV TABLE ", "check TABLE ", "diff A B "}) {
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^  ") + QRegularExpression::escape(command))).size(),
                  1)
            << command;
    }
}

TEST(HelpText, EachCommandHasItsOwnUsage) {
    struct Case {
        QStringList args;
        const char* usage;
    };
    // Help wins over the command's own argument checks: import gets neither of its files here, and
    // check gets its table first, yet both print usage and exit with 0.
    const Case cases[] = {
        {{"quennel", "export", "--help"}, "Usage: quennel export TABLE [CSV]"},
        {{"quennel", "import", "-h"}, "Usage: quennel import CSV TABLE"},
        {{"quennel", "check", "t.bin", "--help"}, "Usage: quennel check TABLE"},
        {{"quennel", "diff", "--help"}, "Usage: quennel diff A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        StartRequest r;
        // Has to stop the case on failure, as the checks below read what the call put into r.
        ASSERT_TRUE(RunWindowlessCommand(c.args, r));
        EXPECT_FALSE(r.runWindow);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.output.startsWith(QString::fromUtf8(c.usage))) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains("Exit status"));
        ExpectFitsEightyColumns(r.output);
        // Requested help is ordinary output, so the error text stays empty.
        EXPECT_EQ(r.error, "");
    }
    // A file named --help is still a file after "--".
    EXPECT_EQ(ParseStartArguments({"quennel", "--", "--help"}).file, "--help");
}
