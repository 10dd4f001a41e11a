/*
 * Carries out the phone commands of the command line. RunPhoneCommand matches the first argument
 * against a small table, lets ReadArguments split the rest into options and operands, and calls
 * Pull, Push or Restore with them. These three build a PhoneSession from the options and call its
 * Read before they use the phone's table; Push and Restore then meet in Send, which reports,
 * refuses or writes. Results and errors gather as text in the caller's StartRequest, while
 * progress notes go straight to standard error. A PhoneError or standard exception thrown by a
 * command ends in RunPhoneCommand as an error text and exit status 1.
 */
#include "cli/PhoneCommands.h"

#include "format/PlmnFormat.h"
#include "phone/PhoneError.h"
#include "phone/PhoneSession.h"
#include "table/Compare.h"
#include "table/FileErrorText.h"
#include "table/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

// What ReadArguments makes of a command line. The operands keep their order and are not counted
// there: Pull, Push and Restore each decide what they accept.
struct PhoneArguments {
    PhoneOptions options;
    bool force = false;
    QStringList operands;
};

// Takes the options out of `args` (the command first); nullopt and `error` on a usage error.
std::optional<PhoneArguments> ReadArguments(QStringList args, QString& error) {
    PhoneArguments read;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--force")) {
            read.force = true;
            continue;
        }
        // These three share the check for a missing value. The ++i below steps over the value, so
        // the loop does not read it again as an option or operand.
        if (a == QLatin1String("--serial") || a == QLatin1String("--adb") || a == QLatin1String("--timeout")) {
            if (i + 1 >= args.size()) {
                error = QCoreApplication::translate("StartArguments", "%1 is missing its value.").arg(a);
                return std::nullopt;
            }
            const QString value = args[++i];
            if (a == QLatin1String("--serial")) read.options.serial = value;
            else if (a == QLatin1String("--adb")) read.options.adb = value;
            else {
                bool ok = false;
                const double seconds = value.toDouble(&ok);
                // The upper limit also keeps the product below within an int: 3600 seconds make
                // 3600000 ms. Fractions are accepted, so "2.5" becomes 2500 ms, while "0", "-1"
                // and "abc" are usage errors.
                if (!ok || seconds <= 0 || seconds > 3600) {
                    error = QCoreApplication::translate(
                                "PhoneCommands", "--timeout takes a number of seconds (at most 3600), not \"%1\".")
                                .arg(value);
                    return std::nullopt;
                }
                read.options.timeoutMs = static_cast<int>(seconds * 1000);
            }
            continue;
        }
        // Reached only when no known option matched, so what still begins with two dashes is
        // refused instead of being taken for a file name. A single dash is let through: "-x"
        // becomes an operand.
        if (a.startsWith(QLatin1String("--"))) {
            error = QCoreApplication::translate("PhoneCommands", "Unknown option %1.").arg(a);
            return std::nullopt;
        }
        read.operands << a;
    }
    return read;
}

// The progress notes on standard error as they come: adb may take a while.
void ShowProgress(PhoneOptions& options) {
    // The lambda captures nothing, so it may outlive this call and be copied along with the
    // options. The notes bypass StartRequest because its text is only gathered while a command
    // runs.
    options.progress = [](const QString& note) {
        std::fputs((note + u'\n').toUtf8().constData(), stderr);
        std::fflush(stderr);
    };
}

// The count is passed as translate's number argument, which fills in %n and lets a translation
// choose its plural form.
QString Entries(qsizetype count) { return QCoreApplication::translate("PhoneCommands", "%n entries", "", count); }

// How `bytes` differs from the phone's table, in one line.
QString AgainstPhone(const std::vector<TableRecord>& records, const QByteArray& phoneBytes) {
    // The phone's bytes are parsed afresh here. If they don't parse as a whole table, the
    // comparison is skipped, since counts taken from a partial list of records would mislead.
    const TableParseResult phone = ParseTable(phoneBytes.toStdString());
    if (phone.error) return QCoreApplication::translate("PhoneCommands", "The phone's file is not a whole table.");
    const TableComparison c = CompareTables(records, phone.records);
    // The order of the two tests matters: Equal is asked only once Identical has said no, which is
    // why its answer can be worded as a difference of order alone.
    if (c.Identical()) return QCoreApplication::translate("PhoneCommands", "It is the same as the phone's table.");
    if (c.Equal())
        return QCoreApplication::translate("PhoneCommands", "It holds the phone's entries in another order.");
    return QCoreApplication::translate("PhoneCommands",
                                       "Against the phone's table: %1 only here, %2 only on the phone, %3 different.")
        .arg(c.onlyHere)
        .arg(c.onlyThere)
        .arg(c.differs);
}

// The serial comes from the session's own device, so the suggested command names the phone just
// written even when several are connected.
QString RestartText(const PhoneSession& session) {
    return QCoreApplication::translate("PhoneCommands",
                                       "The phone shows the new names after a restart (adb -s %1 reboot).")
        .arg(session.Link().Device().serial);
}

// Writes `bytes` over the phone's table with the checks push and restore share.
// `backup`: the file is the backup Save keeps, a table too, but seldom the one meant.
int Send(PhoneSession& session, const QString& label, const QByteArray& bytes, bool backup, bool force,
         StartRequest& r) {
    // The session must have done its Read by now: the table used for the comparison and the path
    // shown both come from it. Push and Restore call Read just before they come here.
    const PhoneTable& table = session.Table();
    const TableParseResult parsed = ParseTable(bytes.toStdString());
    // This summary is added before the checks below, so a refused user still sees what would have
    // been sent and how it differs. Passing the strings to one arg call fills the markers in a
    // single pass; a file name that contains "%2" is therefore not mistaken for a marker.
    r.output += QCoreApplication::translate("PhoneCommands", "Sending %1 (%2) to %3: %4.\n")
                    .arg(label, Entries(static_cast<qsizetype>(parsed.records.size())), session.Link().Device().Label(),
                         table.path) +
                AgainstPhone(parsed.records, table.bytes) + u'\n';
    // With --force both this check and the next are passed over. Without it, either one returns 1
    // before anything is written.
    if (backup && !force) {
        r.error += QCoreApplication::translate(
                       "PhoneCommands",
                       "%1 is the backup Save keeps (the table before a save), not the saved table. Give --force to "
                       "send it all the same.\n")
                       .arg(label);
        return 1;
    }
    if (session.ChangedSinceLastSeen() && !force) {
        r.error += QCoreApplication::translate(
                       "PhoneCommands",
                       "The phone's table changed since it was last read here (it is kept as %1). Pull it again, "
                       "or give --force to write over it.\n")
                       .arg(QDir::toNativeSeparators(session.KeptPath()));
        return 1;
    }
    // The lines after this run only if Write returns. If it throws, the summary above stays in
    // r.output, because RunPhoneCommand only appends to r.error.
    const PhoneWriteReport report = session.Write(bytes);
    r.output += QCoreApplication::translate(
                    "PhoneCommands", "Written through %1 and read back: the phone holds the new table byte for byte.\n")
                    .arg(report.road);
    if (!report.mountNote.isEmpty()) r.output += report.mountNote + u'\n';
    r.output += RestartText(session) + u'\n';
    return 0;
}

int Pull(const PhoneArguments& a, StartRequest& r) {
    const QString target = a.operands.value(0, QStringLiteral("plmn_text_table.bin"));
    // Checked before the session is made, so an existing target is refused without involving the
    // phone.
    if (QFileInfo::exists(target) && !a.force) {
        r.error += QCoreApplication::translate("PhoneCommands",
                                               "%1 exists already: give another name, or --force to replace it.\n")
                       .arg(target);
        return 1;
    }
    PhoneSession session(a.options);
    const PhoneTable& table = session.Read();
    // Parsed only for the entry count and the closing note; what goes to the target is
    // table.bytes, unchanged.
    const TableParseResult parsed = ParseTable(table.bytes.toStdString());
    if (table.searched)
        r.output += QCoreApplication::translate(
                        "PhoneCommands",
                        "The table is not at a known place; it was found at %1, which is kept as the phoneTablePath "
                        "setting.\n")
                        .arg(table.path);
    r.output +=
        QCoreApplication::translate("PhoneCommands", "Read %1 from %2 (%3).\n")
            .arg(table.path, session.Link().Device().Label(), Entries(static_cast<qsizetype>(parsed.records.size())));
    r.output += QCoreApplication::translate("PhoneCommands", "The phone's file is kept as it was in %1.\n")
                    .arg(QDir::toNativeSeparators(session.KeptPath()));
    // QSaveFile writes to a temporary file and puts it in the target's place on commit, so a write
    // that fails partway leaves an existing table as it was. The conditions run in order: commit
    // is tried only after the full length was written.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(table.bytes) != table.bytes.size() || !file.commit()) {
        r.error +=
            QCoreApplication::translate("PhoneCommands", "%1 can't be written: %2.\n").arg(target, file.errorString());
        return 1;
    }
    // The table counts as seen only once it has reached the user's file; a failed write has
    // returned above. Send asks the session about this state before it writes over the phone's
    // table.
    session.AcceptAsSeen();
    r.output += QCoreApplication::translate("PhoneCommands", "Written to %1.\n").arg(target);
    // A table with a broken end is still written out and the status stays 0: the user gets the
    // bytes as they are on the phone, with this note.
    if (parsed.error)
        r.output +=
            QCoreApplication::translate("PhoneCommands", "Note: the phone's file does not end at a whole record.\n");
    return 0;
}

int Push(const PhoneArguments& a, StartRequest& r) {
    if (a.operands.size() != 1) {
        r.error += QCoreApplication::translate("StartArguments", "Usage: %1")
                       .arg(QStringLiteral("quennel push [--serial S] [--force] TABLE")) +
                   u'\n';
        return 2;
    }
    // The local file is read before the session is made, so an exception over a bad file ends the
    // command before the phone is involved.
    const QString path = a.operands[0];
    // Read and checked as Open and Save check a table: whole records, a table's size.
    const QByteArray bytes =
        QByteArray::fromStdString(NamingFile(path, FileUse::ReadTable, [&] { return ReadTableBytes(path); }));
    PhoneSession session(a.options);
    session.Read();
    // A trailing tilde is what marks a backup: "names.bin~" needs --force, "names.bin" does not.
    return Send(session, QFileInfo(path).fileName(), bytes, path.endsWith(u'~'), a.force, r);
}

int Restore(const PhoneArguments& a, StartRequest& r) {
    if (!a.operands.isEmpty()) {
        r.error += QCoreApplication::translate("StartArguments", "Usage: %1")
                       .arg(QStringLiteral("quennel restore [--serial S] [--force]")) +
                   u'\n';
        return 2;
    }
    PhoneSession session(a.options);
    // Looked up before session.Read below. Reading keeps a copy of the phone's present table, and
    // on a phone with nothing kept yet that copy could itself pass for the original.
    const QString original = session.Kept().Original();
    if (original.isEmpty()) {
        r.error +=
            QCoreApplication::translate(
                "PhoneCommands", "No original of %1 is kept on this computer (in %2): there is nothing to restore.\n")
                .arg(session.Link().Device().Label(), QDir::toNativeSeparators(session.Kept().Folder()));
        return 1;
    }
    QFile file(original);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error += QCoreApplication::translate("PhoneCommands", "%1 can't be read: %2.\n")
                       .arg(QDir::toNativeSeparators(original), file.errorString());
        return 1;
    }
    const QByteArray bytes = file.readAll();
    session.Read();
    // The backup argument is false because the file comes from the session's kept tables, not from
    // a name the user typed. The check for a changed phone table still applies unless --force is
    // given.
    return Send(session, QDir::toNativeSeparators(original), bytes, false, a.force, r);
}

}  // namespace

// Fills `result` only when a name matches; on false it is untouched, and the caller can go on to
// read the arguments in another way.
bool RunPhoneCommand(const QStringList& args, StartRequest& result) {
    // A new command needs a row here and its own branch in PhoneCommandHelp. The functions return
    // the exit status and add their text to the request.
    static const struct {
        const char* name;
        int (*run)(const PhoneArguments&, StartRequest&);
    } commands[] = {{"pull", Pull}, {"push", Push}, {"restore", Restore}};
    for (const auto& command : commands) {
        // The emptiness test must come first, as args[0] is not valid on an empty list.
        if (args.isEmpty() || args[0] != QLatin1String(command.name)) continue;
        // Set as soon as the name is known, so a usage error or a failed command doesn't open the
        // window either.
        result.runWindow = false;
        QString error;
        std::optional<PhoneArguments> read = ReadArguments(args, error);
        if (!read) {
            result.error =
                error + u'\n' + QCoreApplication::translate("StartArguments", "Try 'quennel --help'.") + u'\n';
            result.exitCode = 2;
            return true;
        }
        // Must come before the run: the commands hand these options to the PhoneSession
        // constructor, so the callback has to be in place by then.
        ShowProgress(read->options);
        try {
            result.exitCode = command.run(*read, result);
        } catch (const PhoneError& e) {
            // PhoneError has its own handler, ahead of the general one, because its message comes
            // from Text() and not from what().
            result.error += QStringLiteral("quennel %1: %2\n").arg(QLatin1String(command.name), e.Text());
            result.exitCode = 1;
        } catch (const std::exception& e) {
            result.error +=
                QStringLiteral("quennel %1: %2\n").arg(QLatin1String(command.name), QString::fromUtf8(e.what()));
            result.exitCode = 1;
        }
        return true;
    }
    return false;
}

QString PhoneCommandHelp(const QString& command) {
    // The macro only marks the text for the translation tools; the translation happens where
    // kOptions is passed to translate, whose "Help" context must match the one given here. --force
    // is left out of the shared text because it means something different for each command.
    static const char* const kOptions =
        QT_TRANSLATE_NOOP("Help",
                          "  --serial S         The phone with serial S, when several are connected.\n"
                          "  --adb PATH         Runs adb from PATH instead of the adbPath setting or PATH.\n"
                          "  --timeout SECONDS  Gives up on an adb command after SECONDS (60).\n");
    if (command == QLatin1String("pull"))
        return QCoreApplication::translate("Help",
                                           "Usage: quennel pull [OPTIONS] [TABLE]\n"
                                           "\n"
                                           "Reads the operator-name table from the phone connected through adb (USB\n"
                                           "debugging on) and writes it to TABLE (plmn_text_table.bin in the current\n"
                                           "folder). The phone's file is also kept as it was, dated, under the user's\n"
                                           "data folder, for restore.\n"
                                           "\n"
                                           "Options:\n") +
               QCoreApplication::translate("Help", kOptions) +
               QCoreApplication::translate("Help",
                                           "  --force            Replaces TABLE when it exists.\n"
                                           "\nExit status: 0 when read, 1 when not, 2 on a usage error.\n");
    if (command == QLatin1String("push"))
        return QCoreApplication::translate(
                   "Help",
                   "Usage: quennel push [OPTIONS] TABLE\n"
                   "\n"
                   "Writes TABLE over the phone's operator-name table: with root (adb root and\n"
                   "adb remount, or su), beside the phone's file first, then renamed over it,\n"
                   "then read back and compared byte for byte. The phone's file as it was is\n"
                   "kept first. The phone shows the new names after a restart.\n"
                   "\n"
                   "Options:\n") +
               QCoreApplication::translate("Help", kOptions) +
               QCoreApplication::translate("Help",
                                           "  --force            Writes even when the phone's table changed since it\n"
                                           "                     was read, or TABLE is a backup (name ending in ~).\n"
                                           "\nExit status: 0 when written, 1 when not, 2 on a usage error.\n");
    if (command == QLatin1String("restore"))
        return QCoreApplication::translate(
                   "Help",
                   "Usage: quennel restore [OPTIONS]\n"
                   "\n"
                   "Writes the phone's original table (the first one kept from this phone) back,\n"
                   "as push writes a table.\n"
                   "\n"
                   "Options:\n") +
               QCoreApplication::translate("Help", kOptions) +
               QCoreApplication::translate("Help",
                                           "  --force            Writes even when the phone's table changed since it\n"
                                           "                     was read.\n"
                                           "\nExit status: 0 when written, 1 when not, 2 on a usage error.\n");
    // An empty string tells the caller that the command is not one of these three.
    return {};
}
