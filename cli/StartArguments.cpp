/*
 * Turns the command line into a StartRequest, which says whether the editor window opens, what
 * goes to standard output and standard error, and which exit status to give. ParseStartArguments
 * first offers the arguments to RunWindowlessCommand; when that finds no command, a
 * QCommandLineParser reads the same arguments again as options and a file for the editor. Export,
 * Import and Check share one signature: they get operands already counted, a code page and the
 * request to fill, and return the exit status. What they throw is turned into error text and a
 * failure status by RunWindowlessCommand, so they need no try blocks of their own.
 */
#include "cli/StartArguments.h"

#include "cli/PhoneCommands.h"

#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "platform/Application.h"
#include "platform/RtlFile.h"
#include "platform/Translations.h"
#include "providers/ProviderDatabase.h"
#include "table/CodePageChoice.h"
#include "table/Compare.h"
#include "table/CsvTable.h"
#include "table/DiskGuard.h"
#include "table/EntrySteps.h"
#include "table/FileErrorText.h"
#include "table/TableDocument.h"
#include "table/TableFile.h"
#include "table/Marks.h"

#include <map>
#include <optional>

#include <QCommandLineParser>
#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The last line of every usage error.
QString TryHelpText() { return QCoreApplication::translate("StartArguments", "Try 'quennel --help'.") + u'\n'; }

// The file name that stands for standard output, written as a stream.
const QString kStandardOutput = QStringLiteral("-");

// The exception's text is read as UTF-8 before it goes through ExceptionText, so messages thrown
// further down have to be UTF-8 for file names in them to come out right.
QString Failure(const std::exception& e) { return Application::ExceptionText(QString::fromUtf8(e.what())); }

// The command table lets one or two operands through, so args[0] can be read without a check here,
// while args[1] needs the size test first.
int Export(const QStringList& args, CodePageId page, StartRequest& r) {
    TableDocument table;
    table.SetCodePage(page);
    NamingFile(args[0], FileUse::ReadTable, [&] { table.Open(args[0]); });  // as the window holds it after Open
    // Both a missing second operand and "-" lead to the stream. The size is tested first because
    // args[1] does not exist in `quennel export TABLE`.
    if (args.size() == 2 && args[1] != kStandardOutput)
        NamingFile(args[1], FileUse::Write, [&] { ExportCsvFile(table.Model(), args[1]); });
    else r.output = QString::fromStdString(ExportCsv(table.Model()));
    return 0;
}

// Works in two stages: the whole CSV file is read and judged first, and the table is written only
// when there is no problem. Every return with status 1 comes before the first write, which is what
// keeps the import all or nothing.
int Import(const QStringList& args, CodePageId page, StartRequest& r) {
    // The page is needed at this point, where the CSV text becomes records. NamingFile wraps just
    // the reading of the file and hands back its result; bad rows are reported through `imported`
    // and not as a failure to read.
    const CsvImport imported =
        ImportCsv(NamingFile(args[0], FileUse::ReadCsv, [&] { return ReadCsvFile(args[0]); }), page);
    if (!imported.Ok()) {
        // The order of the error text is the cause, when there is one, then the listed problems
        // one to a line, then the text about further problems that are not listed.
        if (!imported.cause.isEmpty()) r.error = imported.cause + u'\n';
        r.error += imported.problems.join(u'\n') + u'\n';
        if (const QString more = imported.MoreProblemsText(); !more.isEmpty()) r.error += more + u'\n';
        return 1;
    }
    // A note does not stop the import. It goes to standard error, so it can't mix with the table's
    // bytes when TABLE is "-".
    if (!imported.note.isEmpty()) r.error += QStringLiteral("quennel import: %1\n").arg(imported.note);
    // Saved as the window saves a table: the same checks, the same careful write.
    const std::string bytes = SerializeTable(imported.records);
    // The table is binary, so it travels in outputBytes. Passing it through the QString `output`
    // would decode it as text and could change bytes of names that are not valid UTF-8.
    if (args[1] == kStandardOutput) {
        r.outputBytes = QByteArray::fromStdString(bytes);
        return 0;
    }
    // No code page is set on this document: the names are bytes already, and a document's page
    // changes how they show, not what is stored.
    TableDocument table;
    table.Model().Load(bytes);
    NamingFile(args[1], FileUse::Write, [&] { table.SaveTo(args[1]); });
    return 0;
}

// Takes "--NAME VALUE" out of `args`; the value, or nullopt when not there.
std::optional<QString> TakeOption(QStringList& args, const QString& name) {
    // Finds the first occurrence wherever it stands, before or after the command. Removing both
    // words leaves the command and its operands next to each other: "export a.bin --codepage 1251
    // b.csv" becomes "export a.bin b.csv".
    const qsizetype at = args.indexOf(name);
    // An option with nothing after it is left in the list and looks the same to the caller as one
    // not given. RunWindowlessCommand therefore tests for a missing value before it calls this.
    if (at < 0 || at + 1 >= args.size()) return std::nullopt;
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

// Prints the suspicious rows first and the notes about unknown codes after them. The status is 1
// for suspicious rows alone; a failure to read the table is thrown and becomes 2 through the
// command table, so a script can tell the two apart.
int Check(const QStringList& args, CodePageId page, StartRequest& r) {
    TableDocument table;
    table.SetCodePage(page);
    NamingFile(args[0], FileUse::ReadTable, [&] { table.Open(args[0]); });
    const EntryModel& model = table.Model();
    const RowProblems problems = FindProblems(model);
    // Keyed by entry number so that the loop below can walk the entries in the model's own order
    // and pick up the problems of each one as it comes.
    std::map<int, QString> byNumber(problems.begin(), problems.end());
    for (const Entry& entry : model.Entries()) {
        const auto found = byNumber.find(entry.number);
        if (found == byNumber.end()) continue;
        // One entry can have several problems, separated by line feeds; each gets a full line with
        // the entry's number and label repeated. The label and the problem go into one arg() call
        // on purpose: chained calls would search the inserted label as well, and a name holding
        // "%3" would then be replaced.
        for (const QString& line : found->second.split(u'\n'))
            r.output += QCoreApplication::translate("StartArguments", "entry %1, %2: %3")
                            .arg(entry.number)
                            .arg(EntryLabel(entry.record, page), line) +
                        u'\n';
    }
    // Codes the providers database does not know are notes only.
    const ProviderDatabase providers = ProviderDatabase::Load(
        ChooseProvidersPath(r.providers), QString::fromUtf8(kBuiltInCodeListPath), {}, UiLanguage());
    // A providers database that can't be loaded costs a note on standard error and nothing more:
    // the check goes on and its exit status stays that of the rows.
    if (!providers.LoadError().isEmpty())
        r.error += QCoreApplication::translate("StartArguments", "note: %1").arg(providers.LoadError()) + u'\n';
    std::vector<std::string> codes;  // in file order, as the table was just loaded
    codes.reserve(static_cast<std::size_t>(model.EntryCount()));
    for (const Entry& entry : model.Entries()) codes.push_back(entry.Code());
    // These lines go to standard output below the rows, and `problems` is not touched, so a table
    // with unknown codes but no suspicious row still gives 0.
    for (const CodeNote& note : UnknownCodeNotes(providers, codes)) r.output += note.text + u'\n';
    return problems.empty() ? 0 : 1;
}

// The help texts: plain lines within 80 columns, so that no terminal wraps them.
QString MainHelp() {
    // Printed for --help in place of the text QCommandLineParser would build, so an option added
    // to the parser has to be described here as well. The default providers path is split into
    // file name (%1) and folder (%2) because the text sets them on separate lines.
    return QCoreApplication::translate(
               "Help",
               "Usage: quennel [OPTIONS] [TABLE]\n"
               "       quennel COMMAND [ARGUMENTS]\n"
               "\n"
               "Quennel edits the operator-name table of Motorola phones (plmn_text_table.bin).\n"
               "Without a command it starts the editor, with TABLE opened when given.\n"
               "\n"
               "Options:\n"
               "  -h, --help           Shows this help.\n"
               "  -v, --version        Shows the version.\n"
               "  --providers <FILE>   Reads country and operator hints from FILE instead of\n"
               "                       the providersPath setting or %1 in\n"
               "                       %2.\n"
               "  --codepage <NAME>    Shows names through code page NAME for this run, as\n"
               "                       View > Code page would; the page chosen there stays\n"
               "                       the one the next start uses.\n"
               "\n"
               "Commands (they need no window or display):\n"
               "  export TABLE [CSV]   Writes the table as CSV, to standard output without CSV.\n"
               "  import CSV TABLE     Writes TABLE from a CSV file, all or nothing.\n"
               "  check TABLE          Lists suspicious rows; exit status 1 when there is any.\n"
               "  diff A B             Lists what differs; exit status 1 when anything does.\n"
               "  diff TABLE           Lists what changed since the backup TABLE~.\n"
               "  pull [TABLE]         Reads the table from the phone over adb (USB debugging).\n"
               "  push TABLE           Writes TABLE to the phone, checked byte for byte.\n"
               "  restore              Writes the phone's original table back to it.\n"
               "\n"
               "export, import, check and diff take --codepage NAME (1251, koi8-r, cp866, ...).\n"
               "quennel COMMAND --help shows a command's own usage.\n")
        .arg(QFileInfo(DefaultProvidersPath()).fileName(),
             QDir::toNativeSeparators(QFileInfo(DefaultProvidersPath()).path()));
}

// A command's own usage, for `quennel COMMAND --help`; empty for no such command.
QString CommandHelp(const QString& command) {
    // Shared by all four commands below. QT_TRANSLATE_NOOP only marks the text for the translation
    // tools; the translation itself happens at each use, so the static pointer does not tie the
    // text to the language of the first call.
    static const char* const kCodePage =
        QT_TRANSLATE_NOOP("Help",
                          "  --codepage NAME   Reads and writes names through code page NAME (1251,\n"
                          "                    1252, koi8-r, cp866, ...) instead of the one chosen in\n"
                          "                    the editor.\n");
    // The exit statuses in these texts are written by hand. They have to agree with what the
    // command functions return and with the `failure` column of the command table in
    // RunWindowlessCommand.
    if (command == QLatin1String("export"))
        return QCoreApplication::translate(
                   "Help",
                   "Usage: quennel export TABLE [CSV] [--codepage NAME]\n"
                   "\n"
                   "Writes TABLE as UTF-8 CSV under the header number,mcc,mnc,band,name,plmn,\n"
                   "in file order: to the file CSV (replaced only once every byte is written),\n"
                   "or to standard output without CSV or when CSV is -. A CSV that exists and\n"
                   "is not a regular file (a device, a FIFO) is refused.\n"
                   "\n"
                   "Options:\n") +
               QCoreApplication::translate("Help", kCodePage) +
               QCoreApplication::translate("Help",
                                           "\nExit status: 0 when written, 1 when a file can't be read or written.\n");
    if (command == QLatin1String("import"))
        return QCoreApplication::translate(
                   "Help",
                   "Usage: quennel import CSV TABLE [--codepage NAME]\n"
                   "\n"
                   "Writes TABLE from the CSV file CSV (as export writes it; number may be left\n"
                   "out). All or nothing: a CSV file with any bad row leaves TABLE as it was and\n"
                   "lists the problems, the first 20 of them with their lines. TABLE - writes\n"
                   "the table to standard output; a TABLE that exists and is not a regular file\n"
                   "(a device, a FIFO) is refused.\n"
                   "\n"
                   "Options:\n") +
               QCoreApplication::translate("Help", kCodePage) +
               QCoreApplication::translate("Help",
                                           "\nExit status: 0 when written, 1 when the CSV file has problems or a file\n"
                                           "can't be read or written.\n");
    if (command == QLatin1String("check"))
        return QCoreApplication::translate(
                   "Help",
                   "Usage: quennel check TABLE [--providers FILE] [--codepage NAME]\n"
                   "\n"
                   "Lists each suspicious row of TABLE (an MCC-MNC in several rows, digits that\n"
                   "are not decimal, MCC 000, a name still \"???\"), then, as notes, codes the\n"
                   "providers database does not know. Notes never change the exit status.\n"
                   "\n"
                   "Options:\n"
                   "  --providers FILE  Reads the providers database from FILE.\n") +
               QCoreApplication::translate("Help", kCodePage) +
               QCoreApplication::translate("Help",
                                           "\nExit status: 0 when no row is suspicious, 1 when any is, 2 when TABLE\n"
                                           "can't be read.\n");
    if (command == QLatin1String("diff"))
        return QCoreApplication::translate(
                   "Help",
                   "Usage: quennel diff A B [--codepage NAME]\n"
                   "       quennel diff TABLE [--codepage NAME]\n"
                   "\n"
                   "Compares the tables A and B by MCC-MNC and prints the entries only in A, only\n"
                   "in B, and those whose name or band differ.\n"
                   "With one table, compares its backup TABLE~ (the table as it was before the\n"
                   "first save over it) as A with TABLE as B: what the saves changed. Without a\n"
                   "backup it says so and the exit status is 2.\n"
                   "\n"
                   "Options:\n") +
               QCoreApplication::translate("Help", kCodePage) +
               QCoreApplication::translate("Help",
                                           "\nExit status: 0 when the tables are equal, 1 when not, 2 on an error.\n");
    // The empty string tells the caller to ask PhoneCommandHelp next, and after that to treat the
    // arguments as an ordinary start.
    return {};
}

}  // namespace

// Works through the arguments in a fixed order: a command's help, the phone commands, options
// without a value, the shared options, then diff and the command table. True means the request is
// complete, for a usage error too. On false `result` may already hold a providers path, so a
// caller should start again from a fresh request, as ParseStartArguments does.
bool RunWindowlessCommand(const QStringList& arguments, StartRequest& result) {
    // Drops the program's own name, so args[0] is the first word the user typed. The list is empty
    // for a plain start, which is why later uses of args[0] and last() test for that first.
    QStringList args = arguments.mid(1);
    // quennel COMMAND --help (or -h): the command's own usage, whatever else is given.
    if (!args.isEmpty() && (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))) {
        // With `quennel --help` the first word is "--help" itself, which CommandHelp does not
        // know. If PhoneCommandHelp has no text for it either, control passes on and
        // ParseStartArguments prints the main help.
        QString help = CommandHelp(args[0]);
        if (help.isEmpty()) help = PhoneCommandHelp(args[0]);
        if (!help.isEmpty()) {
            result.runWindow = false;
            result.output = help;
            result.exitCode = 0;
            return true;
        }
    }
    // pull, push and restore: the phone's table over adb.
    if (RunPhoneCommand(args, result)) return true;
    // A usage error says what is wrong and where the usage is; exit status 2.
    const auto usageError = [&result](const QString& what) {
        // Overwrites `error` and returns true, so a caller can write `return usageError(...)` and
        // be done: the command line counts as handled, even though nothing was run.
        result.runWindow = false;
        result.error = what + u'\n' + TryHelpText();
        result.exitCode = 2;
        return true;
    };
    // An option last on the line has no value: it is no file name either.
    for (const QString& option : {QStringLiteral("--codepage"), QStringLiteral("--providers")})
        if (!args.isEmpty() && args.last() == option)
            return usageError(QCoreApplication::translate("StartArguments", "%1 is missing its value.").arg(option));
    // --codepage NAME goes with any of the commands.
    std::optional<CodePageId> page;
    // The option is taken out before the command is looked up and its operands are counted.
    // `quennel --codepage 1251 check a.bin` thus still has "check" as args[0] and exactly one
    // operand.
    if (const auto name = TakeOption(args, QStringLiteral("--codepage"))) {
        // An unknown name ends here even when no command follows, so a start of the editor with
        // `--codepage nonsense` gets the same usage error as a command would.
        page = CodePageFromName(name->toStdString());
        if (!page)
            return usageError(QCoreApplication::translate("StartArguments", "Unknown code page \"%1\".").arg(*name));
    }
    // --providers FILE: the providers database `check` reads its notes from.
    if (const auto providers = TakeOption(args, QStringLiteral("--providers"))) result.providers = *providers;
    // One row for each command that works on operands alone. minArgs and maxArgs count the words
    // after the command's name, once the shared options are gone. `usage` is shown when the count
    // is wrong, with the code page option added to it.
    struct Command {
        const char* name;
        int minArgs, maxArgs;
        const char* usage;
        int (*run)(const QStringList&, CodePageId, StartRequest&);
        int failure;  // the exit status when a file can't be read or written
    };
    // Check has 2 in the last column because its 1 already means that suspicious rows were found.
    // The other two use 1 for failures of every kind. For example, `quennel import a.csv` has one
    // operand where two are needed and ends in a usage error with status 2, before Import is
    // called.
    static const Command commands[] = {
        {"export", 1, 2, "quennel export TABLE [CSV]", Export, 1},
        {"import", 2, 2, "quennel import CSV TABLE", Import, 1},
        {"check", 1, 1, "quennel check TABLE [--providers FILE]", Check, 2},
    };
    // Handled apart from the table below, since RunTableDiff takes two paths and fills two
    // std::string texts, and a single operand stands for a pair of files.
    if (!args.isEmpty() && args[0] == QStringLiteral("diff")) {
        result.runWindow = false;
        if (args.size() != 2 && args.size() != 3)
            return usageError(QCoreApplication::translate("StartArguments", "Usage: %1")
                                  .arg(QStringLiteral("quennel diff TABLE_A TABLE_B | quennel diff TABLE")));
        // One table: what changed since its backup, the table as it was before the first save over it.
        const QString before = args.size() == 3 ? args[1] : BackupPath(args[1]);
        // The last word is the newer table in both forms: for `diff A B` it is B, compared with A,
        // and for `diff T` it is T, compared with T's backup path.
        const QString after = args.last();
        // Tested only in the form with one table, where the user never typed the backup's name;
        // the message can then say which file was looked for and why it may be absent.
        if (args.size() == 2 && !QFileInfo::exists(before)) {
            return usageError(
                QStringLiteral("quennel diff: ") +
                QCoreApplication::translate("StartArguments",
                                            "%1 has no backup %2 to compare it with (the first save over a table keeps "
                                            "one); give two tables to compare them.")
                    .arg(after, before));
        }
        std::string out, err;  // names as the window shows them
        // A page from --codepage wins over the chosen one. The status comes from RunTableDiff and
        // is passed on as it is.
        result.exitCode = RunTableDiff(before, after, page.value_or(ChosenCodePage()), out, err);
        result.output = QString::fromStdString(out);
        result.error = QString::fromStdString(err);
        return true;
    }
    for (const Command& command : commands) {
        // Names match exactly, with case. With no arguments at all each row is skipped and the
        // function returns false, which starts the editor.
        if (args.isEmpty() || args[0] != QLatin1String(command.name)) continue;
        result.runWindow = false;
        const QStringList operands = args.mid(1);
        if (operands.size() < command.minArgs || operands.size() > command.maxArgs)
            return usageError(QCoreApplication::translate("StartArguments", "Usage: %1")
                                  .arg(QLatin1String(command.usage) + QStringLiteral(" [--codepage NAME]")));
        // Covers the whole command, so a failure at any stage ends as one line on standard error
        // and the row's failure status.
        try {
            // Names are read and written in the page the window chose.
            result.exitCode = command.run(operands, page.value_or(ChosenCodePage()), result);
        } catch (const std::exception& e) {
            // Added to the text and not put in its place: Import may have left a note in `error`
            // before its save failed, and both should be seen.
            result.error += QStringLiteral("quennel %1: %2\n").arg(QLatin1String(command.name), Failure(e));
            result.exitCode = command.failure;
        }
        return true;
    }
    // Not an error: the first word may be a table file to open or an option of the editor.
    return false;
}

// The request comes either whole from a command or from the parser below, never as a mixture:
// `command` lives only in the if statement and is dropped when no command was found.
StartRequest ParseStartArguments(const QStringList& arguments) {
    if (StartRequest command; RunWindowlessCommand(arguments, command)) return command;
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "StartArguments", "Quennel edits the operator-name table of Motorola phones (plmn_text_table.bin)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption providers(
        QStringLiteral("providers"),
        QCoreApplication::translate("StartArguments",
                                    "Reads country and operator hints from FILE instead of the\n"
                                    "providersPath setting or %1.")
            .arg(QDir::toNativeSeparators(DefaultProvidersPath())),
        QStringLiteral("FILE"));
    parser.addOption(providers);
    const QCommandLineOption codePage(
        QStringLiteral("codepage"),
        QCoreApplication::translate("StartArguments", "Shows names through code page NAME for this run."),
        QStringLiteral("NAME"));
    parser.addOption(codePage);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("StartArguments", "The table to open."),
                                 QStringLiteral("[file]"));
    parser.addPositionalArgument(
        QStringLiteral("diff"),
        QCoreApplication::translate("StartArguments",
                                    "quennel diff A B compares two tables and prints what differs\n"
                                    "(exit status 0 when they are equal, 1 when not, 2 on an error);\n"
                                    "quennel diff TABLE compares the backup TABLE~ with TABLE."),
        QStringLiteral("| diff A B"));
    parser.addPositionalArgument(
        QStringLiteral("export"),
        QCoreApplication::translate("StartArguments",
                                    "quennel export TABLE [CSV] writes the table as CSV (to standard output\n"
                                    "without CSV); quennel import CSV TABLE writes the table from CSV;\n"
                                    "quennel check TABLE lists suspicious rows (exit status 1 when any)\n"
                                    "and, as notes, codes the providers database does not know\n"
                                    "(--providers FILE reads another database).\n"
                                    "--codepage NAME reads names through another code page."),
        QStringLiteral("| export ... | import ... | check ..."));

    StartRequest request;
    // Returns a copy of the request as it stands at the call, so the output or error text has to
    // be set before stop() is called.
    const auto stop = [&request](int code) {
        request.runWindow = false;
        request.exitCode = code;
        return request;
    };
    // parse() only reports what is wrong. process() would print the message and end the program
    // itself, past the StartRequest that carries texts and status to the caller.
    if (!parser.parse(arguments)) {
        request.error = parser.errorText() + QStringLiteral("\n") + TryHelpText();
        return stop(2);
    }
    // Help is tested before the version and before the files are counted, so `quennel --help a b`
    // shows the help with status 0 and does not complain about two files.
    if (parser.isSet(help)) {
        request.output = MainHelp();
        return stop(0);
    }
    if (parser.isSet(version)) {
        // The literals are joined at compile time, so QUENNEL_VERSION has to be a macro that
        // expands to a string literal.
        request.output = QStringLiteral("quennel " QUENNEL_VERSION "\n");
        return stop(0);
    }
    const QStringList files = parser.positionalArguments();
    // A mistyped command ends up here as well: in `quennel exprot a.bin` neither word is a
    // command, so both count as files and the message speaks of 2.
    if (files.size() > 1) {
        request.error =
            QCoreApplication::translate("StartArguments", "Give one table file to open, not %1.").arg(files.size()) +
            u'\n' + TryHelpText();
        return stop(2);
    }
    if (!files.isEmpty()) request.file = files.front();
    // Empty when the option was not given, which is also what the field means by empty.
    request.providers = parser.value(providers);
    // A name no page has was refused with the commands' own usage error.
    if (parser.isSet(codePage)) request.codePage = CodePageFromName(parser.value(codePage).toStdString());
    return request;
}
