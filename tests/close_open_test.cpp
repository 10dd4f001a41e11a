// Another table without restarting: Close, a table named on the command
// line, a file dropped on the window, and the recent tables.
#include "ScriptedDialogs.h"
#include "WindowSupport.h"
#include "cli/StartArguments.h"
#include "platform/Settings.h"
#include "table/CodePageChoice.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Drives a real TForm1 through opening, closing, dropping and recent files, with the dialogs
// answered from a script. A test queues its answers in dialogs.fileAnswers and
// dialogs.messageAnswers before it triggers the action, then reads what was asked from
// dialogs.messages and dialogs.fileRequests. Those records pile up over a test, so a test that
// counts messages again after some were shown clears them first. ExpectStartState and ExpectLoaded
// describe the two resting states of the window, and the tests move between them.
class CloseOpenTest : public ::testing::Test {
public:
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Declared after dialogs and dir, so it is destroyed before them: members go in reverse order,
    // and the form goes while the scripted dialogs and the files still exist.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QString first, second;

    void SetUp() override {
        // The form from the member initializer was built before this line and may have seen
        // settings left by an earlier test. Clearing comes first, then a second form is built that
        // starts from empty settings.
        ProgramSettings().clear();
        form = std::make_unique<TForm1>();
        form->show();
        // The two tables differ in length, 12 and 5 entries, so the row count alone tells which
        // one is loaded.
        first = WriteTemp(dir, "first.bin", Encode(GeneratedTable(12)));
        second = WriteTemp(dir, "second.bin", Encode(GeneratedTable(5)));
    }

    // Used for a new window, after Close and after a failed open, so all three must end in the
    // same state. Close therefore has to put back what loading changes, down to the row height (16
    // with a table, 14 without), the header texts, the status panels and the undo stack.
    void ExpectStartState() {
        TForm1& f = *form;
        EXPECT_TRUE(f.StringGrid1()->isHidden());
        EXPECT_TRUE(f.RadioGroup1()->isHidden());
        EXPECT_EQ(f.RadioGroup1()->ItemIndex(), 2);
        EXPECT_FALSE(f.Label9()->isHidden());
        EXPECT_FALSE(f.Button1()->isEnabled());
        EXPECT_FALSE(f.Button2()->isEnabled());
        EXPECT_TRUE(f.FileItem(0)->isEnabled());
        EXPECT_FALSE(f.FileItem(1)->isEnabled());
        EXPECT_FALSE(f.FileItem(2)->isEnabled());
        EXPECT_FALSE(f.closeAction->isEnabled());
        EXPECT_EQ(f.StatusBar1()->Panels(0).Text, "");
        EXPECT_EQ(f.StatusBar1()->Panels(0).Width, 50);
        EXPECT_EQ(f.StatusBar1()->Panels(1).Text, "");
        EXPECT_EQ(f.undoStack->count(), 0);
        EXPECT_FALSE(f.Modified());
        EXPECT_EQ(f.StringGrid1()->RowCount(), 1);  // the header row, no entries
        EXPECT_EQ(f.StringGrid1()->DefaultRowHeight(), 14);
        EXPECT_EQ(f.StringGrid1()->Cells(colName, 0), "");
    }

    // Checks the state right after a load: first entry selected, nothing modified, path in the
    // status bar. RowCount includes the header, so 12 entries give 13 rows.
    void ExpectLoaded(const QString& path, int entries) {
        EXPECT_FALSE(form->StringGrid1()->isHidden());
        EXPECT_EQ(form->StatusBar1()->Panels(1).Text, path);
        EXPECT_EQ(form->StatusBar1()->Panels(0).Text, "Ready");
        EXPECT_EQ(form->StringGrid1()->RowCount(), entries + 1);
        EXPECT_EQ(form->StringGrid1()->DefaultRowHeight(), 16);
        EXPECT_EQ(form->StringGrid1()->Cells(colHexCode, 0), "Hex code");
        EXPECT_EQ(form->StringGrid1()->Row(), 1);
        EXPECT_TRUE(form->FileItem(0)->isEnabled());  // Open replaces the table
        EXPECT_TRUE(form->closeAction->isEnabled());
        EXPECT_FALSE(form->Modified());
    }

    // Plays a whole drag: the enter event first, which the form must accept even for several files
    // or a folder, then the drop, where such a drop is refused with a message. sendEvent returns
    // only after the form has handled the event, so mime can live on the stack. The ASSERT needs a
    // void function and leaves only this helper when it fails, not the calling test.
    void Drop(const QList<QUrl>& urls) {
        QMimeData mime;
        mime.setUrls(urls);
        const QPointF at(300, 200);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
    }
};

}  // namespace

TEST_F(CloseOpenTest, CloseAsksAboutChangesAndGoesBackToTheStartState) {
    EXPECT_EQ(form->FileItem(3), form->closeAction);
    EXPECT_EQ(form->closeAction->shortcut(), QKeySequence("Ctrl+W"));
    ExpectStartState();

    form->OpenTable(first);
    ExpectLoaded(first, 12);
    form->closeAction->trigger();  // no changes: no question
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectStartState();

    // Open after Close is a first open.
    dialogs.fileAnswers.push_back(second);
    form->Open1()->trigger();
    ExpectLoaded(second, 5);

    // Button1 adds an entry, which is the quickest way to get unsaved changes: 5 entries become 6,
    // and with the header that makes the 7 rows expected below.
    form->Button1()->click();
    ASSERT_TRUE(form->Modified());
    // The answer has to be queued before the trigger, because the question is asked and answered
    // while trigger() is still running.
    dialogs.messageAnswers.push_back(mrCancel);
    form->closeAction->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(form->StringGrid1()->RowCount(), 7);  // Cancel keeps the table and the mark
    EXPECT_TRUE(form->Modified());

    dialogs.messageAnswers.push_back(mrSave);
    form->closeAction->trigger();
    ExpectStartState();
    // The saved file is the old bytes followed by the added entry, so a record can simply be
    // appended. The new entry's bytes 0x99 0xF9 0x10 hold the digits with the low half first: MCC
    // 999, MNC 01, with F in place of a third MNC digit.
    EXPECT_EQ(ReadAll(second), Encode(GeneratedTable(5)) + Encode({{0x99, 0xF9, 0x10, 0x01, "???"}}));
}

// Open while a table is open replaces it, as Open Recent and a drop do: the
// file is chosen first, then the unsaved-changes question closes the table.
TEST_F(CloseOpenTest, OpenWhileATableIsOpenClosesItFirst) {
    form->OpenTable(first);
    ExpectLoaded(first, 12);
    form->Button1()->click();
    ASSERT_TRUE(form->Modified());

    dialogs.fileAnswers.push_back(std::nullopt);  // a cancelled dialog asks nothing and keeps the table
    form->Open1()->trigger();
    dialogs.fileAnswers.push_back(second);
    dialogs.messageAnswers.push_back(mrCancel);
    form->Open1()->trigger();
    // Two file requests but one message show the order: the first Open stopped at the cancelled
    // file dialog, and only the second went on to the question about changes.
    ASSERT_EQ(dialogs.fileRequests.size(), 2u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("not saved"));
    EXPECT_EQ(form->StatusBar1()->Panels(1).Text, first);
    // 12 loaded entries, the added one and the header row.
    EXPECT_EQ(form->StringGrid1()->RowCount(), 14);
    EXPECT_TRUE(form->Modified());

    dialogs.fileAnswers.push_back(second);
    dialogs.messageAnswers.push_back(mrDiscard);
    form->Open1()->trigger();
    ExpectLoaded(second, 5);
    EXPECT_EQ(ReadAll(first), Encode(GeneratedTable(12)));  // discarded, not saved

    dialogs.messages.clear();
    dialogs.fileAnswers.push_back(first);  // no changes: no question
    form->Open1()->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectLoaded(first, 12);
}

TEST_F(CloseOpenTest, ATableNamedAtStartOpensAsOpenWouldOpenIt) {
    // The first 20 bytes end inside record 2, which starts at offset 5, so record 1 is whole. The
    // load must still fail as a whole rather than show that one record.
    const QString cut = WriteTemp(dir, "cut.bin", Encode(GeneratedTable(3)).substr(0, 20));
    const QString missing = dir.filePath("missing.bin");
    struct Case {
        QString path;
        QString error;
    };
    const Case cases[] = {
        {missing, "File not found: " + Shown(missing) + "."},
        {cut, "Read beyond end of file: " + Shown(cut) + ". Record 2, which starts at byte offset 5, is cut off."},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        // The list includes the program name, as argv does. Parsing accepts a path with no file
        // behind it, so the error for a missing table comes from OpenTable.
        const StartRequest start = ParseStartArguments({"quennel", c.path});
        ASSERT_TRUE(start.runWindow);
        form->OpenTable(start.file);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].type, TMsgDlgType::mtError);
        EXPECT_EQ(dialogs.LastMessage(), c.error);
        // A failed open leaves the window in its start state, which also lets the next case and
        // the good table after the loop use the same form.
        ExpectStartState();
    }
    form->OpenTable(ParseStartArguments({"quennel", first}).file);
    ExpectLoaded(first, 12);
}

// quennel --codepage NAME TABLE: the window shows the names through NAME for
// this run, as View > Code page would, and the page chosen there stays.
TEST_F(CloseOpenTest, CodePageAtStartShowsNamesThroughItForThisRun) {
    // The same three bytes read differently in the two code pages: CC D2 D1 is "МТС" in
    // Windows-1251 and "лря" in KOI8-R, so the name shown tells which page was used.
    const QString table = WriteTemp(dir, "t.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "\xCC\xD2\xD1"}}));
    const StartRequest start = ParseStartArguments({"quennel", "--codepage", "koi8-r", table});
    ASSERT_TRUE(start.runWindow) << start.error.toStdString();
    EXPECT_EQ(start.file, table);
    ASSERT_EQ(start.codePage, CodePageId::Koi8R);
    // Without the option codePage stays empty, which differs from naming the default page: a
    // caller can tell that nothing was asked for.
    EXPECT_FALSE(ParseStartArguments({"quennel", table}).codePage);

    form->ShowCodePage(*start.codePage);
    form->OpenTable(start.file);
    const auto shownName = [&] { return form->StringGrid1()->ViewIndex(colName, 1).data().toString(); };
    EXPECT_EQ(shownName(), QStringLiteral("лря"));
    EXPECT_EQ(ChosenCodePage(), CodePageId::Windows1251);  // kept for the next start as it was
    // Collects all checked items instead of testing one, so a mark left on the stored page beside
    // KOI8-R would fail too.
    QStringList checked;
    for (QAction* item : form->codePageMenu->actions())
        if (item->isChecked()) checked << item->text();
    EXPECT_EQ(checked, QStringList{"KOI8-R"});

    // The help says so.
    const QString help = ParseStartArguments({"quennel", "--help"}).output;
    EXPECT_TRUE(help.contains("--codepage <NAME>    Shows names through code page NAME for this run"))
        << help.toStdString();
}

// The real executable, run with no display at all.
struct ProcessRun {
    // The order of the fields matters: callers unpack a run as [code, out, err], which binds by
    // position. With out and err swapped the tests would still compile.
    int code = -1;
    QString out, err;
};

// Runs the program to its end and returns its exit code and both streams, read as UTF-8. It uses
// EXPECT because ASSERT can't be used in a function that returns a value, so a timeout or crash is
// reported and the caller's checks still run. A process still running after 20 seconds is killed
// when the QProcess is destroyed.
ProcessRun RunQuennel(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));  // the English texts, whatever the machine's locale
    // The three variables are removed because the child would inherit them. A QT_QPA_PLATFORM set
    // for the test run, such as offscreen, would let the child open a window with no display, and
    // the tests for that case would not see its message.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    QProcess quennel;
    quennel.setProcessEnvironment(env);
    quennel.start(QStringLiteral(QUENNEL_EXECUTABLE), args);
    ProcessRun run;
    EXPECT_TRUE(quennel.waitForFinished(20000));
    EXPECT_EQ(quennel.exitStatus(), QProcess::NormalExit);
    run.code = quennel.exitCode();
    run.out = QString::fromUtf8(quennel.readAllStandardOutput());
    run.err = QString::fromUtf8(quennel.readAllStandardError());
    return run;
}

TEST(StartArguments, HelpVersionAndOneFile) {
    struct Case {
        QStringList args;
        bool window;
        int code;
        QString file;
        // Text looked for in output and error joined together. An empty string is contained in any
        // text, so the cases that open the window check only the other fields.
        const char* printed;
    };
    // A bare "--" ends the options, so the "--help" after it is a file name. Usage errors give
    // exit code 2 and no window, while help and version give 0 and no window.
    const Case cases[] = {
        {{"quennel"}, true, 0, "", ""},
        {{"quennel", "/a/plmn_text_table.bin"}, true, 0, "/a/plmn_text_table.bin", ""},
        {{"quennel", "--", "--help"}, true, 0, "--help", ""},
        {{"quennel", "--help"}, false, 0, "", "Usage:"},
        {{"quennel", "--version"}, false, 0, "", "1.2.0.0"},
        {{"quennel", "a.bin", "b.bin"}, false, 2, "", "not 2"},
        {{"quennel", "--bogus"}, false, 2, "", "bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const StartRequest r = ParseStartArguments(c.args);
        EXPECT_EQ(r.runWindow, c.window);
        EXPECT_EQ(r.exitCode, c.code);
        EXPECT_EQ(r.file, c.file);
        EXPECT_TRUE((r.output + r.error).contains(QString::fromUtf8(c.printed)));
    }
}

TEST(StartArguments, HelpAndVersionNeedNoDisplay) {
    const ProcessRun version = RunQuennel({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.contains("quennel 1.2.0.0")) << version.out.toStdString();
    const ProcessRun help = RunQuennel({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("Usage: quennel")) << help.out.toStdString();
}

TEST_F(CloseOpenTest, ADroppedFileOpensAndAnythingElseIsRefused) {
    Drop({QUrl::fromLocalFile(first)});
    ExpectLoaded(first, 12);

    // Several files, or a folder: a message, and nothing changes.
    struct Case {
        QList<QUrl> urls;
        const char* says;
    };
    const Case refused[] = {
        {{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}, "2 files were dropped"},
        {{QUrl::fromLocalFile(dir.path())}, "is a folder"},
    };
    for (const Case& c : refused) {
        dialogs.messages.clear();
        Drop(c.urls);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.LastMessage().contains(c.says)) << dialogs.LastMessage().toStdString();
        // A refused drop must leave the open table as it was, even when that table is itself among
        // the dropped files, as in the first case.
        ExpectLoaded(first, 12);
    }

    // While the table has changes: Cancel keeps everything; Discard opens the dropped one.
    form->Button1()->click();
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mrCancel);
    Drop({QUrl::fromLocalFile(second)});
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(form->StatusBar1()->Panels(1).Text, first);
    // 12 entries, the one added by Button1 and the header: the cancelled drop has taken nothing
    // away.
    EXPECT_EQ(form->StringGrid1()->RowCount(), 14);
    EXPECT_TRUE(form->Modified());
    dialogs.messageAnswers.push_back(mrDiscard);
    Drop({QUrl::fromLocalFile(second)});
    ExpectLoaded(second, 5);
    EXPECT_EQ(ReadAll(first), Encode(GeneratedTable(12)));
}

TEST_F(CloseOpenTest, RecentTablesOutliveTheRunNewestFirst) {
    const QString cut = WriteTemp(dir, "cut.bin", "\x01\x02");
    form->OpenTable(first);
    form->OpenTable(cut);  // not loaded: not on the list
    form->OpenTable(second);
    form->OpenTable(first);
    // Opening first again moves it to the front instead of listing it twice, so four opens, one of
    // them failed, leave two names.
    EXPECT_EQ(form->RecentFiles(), (QStringList{first, second}));

    // The next run reads the list; picking an entry opens it as a drop would.
    form = std::make_unique<TForm1>();
    form->show();
    const QList<QAction*> items = form->recentMenu->actions();
    ASSERT_EQ(items.size(), 4);  // two tables, a separator, "Clear list"
    EXPECT_TRUE(items[0]->text().endsWith(QDir::toNativeSeparators(first)));
    EXPECT_EQ(items[3]->text(), "&Clear list");
    // The list is first, second, so index 1 is the second table. Opening it moves it to the front.
    items[1]->trigger();
    ExpectLoaded(second, 5);
    EXPECT_EQ(form->RecentFiles(), (QStringList{second, first}));

    // A table that has vanished is taken off the list with a message.
    QFile::remove(first);
    dialogs.messages.clear();
    // The actions are fetched again because the order has changed: the list is now second, first,
    // so index 1 is the deleted file.
    form->recentMenu->actions()[1]->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().contains("no longer exists"));
    EXPECT_EQ(form->RecentFiles(), (QStringList{second}));
    ExpectLoaded(second, 5);

    // At most eight, and "Clear list" empties it.
    for (int i = 0; i < 10; ++i)
        form->OpenTable(WriteTemp(dir, QStringLiteral("t%1.bin").arg(i), Encode(GeneratedTable(2))));
    // The ten opens come on top of the one table already listed. The newest eight stay, t9 down to
    // t2, and the older ones drop off the end.
    EXPECT_EQ(form->RecentFiles().size(), 8);
    EXPECT_EQ(form->RecentFiles().front(), dir.filePath("t9.bin"));
    // "Clear list" is the last action, so back() finds it however many tables are listed.
    form->recentMenu->actions().back()->trigger();
    EXPECT_TRUE(form->RecentFiles().isEmpty());
    EXPECT_EQ(form->recentMenu->actions().size(), 2);
}

TEST(StartArguments, DiffComparesTwoTablesWithoutADisplay) {
    QTemporaryDir dir;
    std::vector<Rec> other = GeneratedTable(6);
    // One changed name in six entries gives one pair that differs, hence "different: 1" and exit
    // code 1.
    other[2].name = "Renamed";
    const QString a = WriteTemp(dir, "a.bin", Encode(GeneratedTable(6)));
    const QString b = WriteTemp(dir, "b.bin", Encode(other));
    const QString c = WriteTemp(dir, "c.bin", Encode(GeneratedTable(6)));
    struct Case {
        QStringList args;
        int code;
        std::string out;
        std::string err;
    };
    // Exit codes follow the usual diff: 0 for no differences, 1 for differences, 2 when the
    // comparison can't be made. With one table the backup, its name plus "~", comes first in the
    // header and the table second.
    const Case cases[] = {
        {{"diff", a, c}, 0, "no differences", ""},
        {{"diff", a, b}, 1, "different: 1", ""},
        {{"diff", a, dir.filePath("missing.bin")}, 2, "", "File not found"},
        // One table: against its backup, the table before the first save over it.
        {{"diff", a}, 2, "", "quennel diff: " + a.toStdString() + " has no backup " + a.toStdString() + "~"},
        {{"diff", b}, 1, b.toStdString() + "~: 6 entries, " + b.toStdString() + ": 6 entries\n", ""},
        {{"diff", c}, 0, "no differences", ""},
    };
    // Written before the loop runs the cases. Only b.bin and c.bin get a backup; a.bin must stay
    // without one for the case that expects the "has no backup" error.
    WriteTemp(dir, "b.bin~", Encode(GeneratedTable(6)));
    WriteTemp(dir, "c.bin~", Encode(GeneratedTable(6)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto [code, out, err] = RunQuennel(c.args);
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(out.contains(QString::fromStdString(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromStdString(c.err))) << err.toStdString();
    }
    // Against the backup as A: what the saves changed is "~" lines, B's name on the right.
    const auto [code, out, err] = RunQuennel({"diff", b});
    EXPECT_TRUE(out.contains("\"Renamed\"")) << out.toStdString();
}

TEST(StartArguments, ExportImportAndCheckWithoutADisplay) {
    QTemporaryDir dir;
    std::vector<Rec> recs = GeneratedTable(40);
    // Index 5 is entry 6 in messages, since entries are numbered from 1. That is the number the
    // check case expects.
    recs[5].name = "???";  // a mark for check
    const QString table = WriteTemp(dir, "table.bin", Encode(recs));
    const QString clean = WriteTemp(dir, "clean.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}}));
    const QString csv = dir.filePath("table.csv");
    const QString copy = dir.filePath("copy.bin");
    const QString bad = WriteTemp(dir, "bad.csv", "number,mcc,mnc,band,name\n1,25,01,0x01,x\n");
    struct Case {
        QStringList args;
        int code;
        const char* out;
        const char* err;
    };
    // The order of the cases matters: the export writes table.csv, the next case imports it into
    // copy.bin, and the bad import then aims at the same copy.bin. An unreadable file gives 1 for
    // export and import but 2 for check, where 1 already means that entries were marked.
    const Case cases[] = {
        {{"export", table}, 0, "number,mcc,mnc,band,name,plmn\r\n1,", ""},
        {{"export", table, csv}, 0, "", ""},
        {{"import", csv, copy}, 0, "", ""},
        {{"import", bad, copy}, 1, "", "Line 2: MCC error"},
        // A file that can't be read or written is named, with the cause.
        {{"import", dir.filePath("missing.csv"), copy}, 1, "", "quennel import: File not found: "},
        {{"import", dir.filePath("missing.csv"), copy}, 1, "", "missing.csv.\n"},
        {{"import", csv, dir.filePath("nowhere/t.bin")}, 1, "", "nowhere/t.bin.\nThe folder "},
        {{"export", dir.filePath("missing.bin")}, 1, "", "quennel export: File not found: "},
        {{"check", table}, 1, "entry 6, ", ""},
        {{"check", clean}, 0, "", ""},
        {{"check", dir.filePath("missing.bin")}, 2, "", "quennel check: File not found: "},
        {{"--codepage", "koi8-r", "export", clean}, 0, "MTS", ""},
        {{"--codepage", "klingon", "export", clean}, 2, "", "Unknown code page"},
        {{"export"}, 2, "", "Usage: quennel export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto [code, out, err] = RunQuennel(c.args);
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << out.left(300).toStdString();
        // The expected text is written with "/", so it is turned into the platform's separators to
        // match paths such as nowhere/t.bin on Windows too. Empty expected texts match anything.
        EXPECT_TRUE(err.contains(QDir::toNativeSeparators(QString::fromUtf8(c.err)))) << err.toStdString();
    }
    EXPECT_EQ(ReadAll(copy), Encode(recs));  // export then import gives the table back; the bad import wrote nothing
}

#ifndef _WIN32  // Windows always has a display
// Without a display the program says so and how to go on, instead of Qt's
// abort: a word taken for a table name, a table, or nothing.
TEST(StartArguments, WithoutADisplayTheProgramSaysSoAndStops) {
    for (const QStringList& args : {QStringList{"help"}, QStringList{"plmn_text_table.bin"},
                                    QStringList{"--codepage", "koi8-r", "plmn_text_table.bin"}, QStringList{}}) {
        // RunQuennel removes the display variables, so these arguments, which would open the
        // window elsewhere, reach the message instead.
        const auto [code, out, err] = RunQuennel(args);
        EXPECT_EQ(code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith("quennel: there is no display to show the window on")) << err.toStdString();
        EXPECT_TRUE(err.endsWith("Try 'quennel --help'.\n")) << err.toStdString();
        // last() must not be called on an empty list, and with no arguments there is no table to
        // name. In the code page case the last argument is the table, not the option's value.
        if (!args.isEmpty()) {
            EXPECT_TRUE(err.contains(args.last() + " is not opened")) << err.toStdString();
        }
    }
}
#endif

// Usage errors say what is wrong and end with the way to the usage; an
// option last on the line is missing its value, not a file name.
TEST(StartArguments, UsageErrorsSayHowToGetHelp) {
    QTemporaryDir dir;
    const QString table = WriteTemp(dir, "t.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "MTS"}}));
    const struct {
        QStringList args;
        const char* what;
    } cases[] = {
        {{"export", table, "--codepage"}, "--codepage is missing its value."},
        {{"check", table, "--providers"}, "--providers is missing its value."},
        {{"export", table, "--codepage", "klingon"}, "Unknown code page \"klingon\"."},
        {{"export"}, "Usage: quennel export TABLE [CSV] [--codepage NAME]"},
        {{"diff", table, table, table}, "Usage: quennel diff TABLE_A TABLE_B | quennel diff TABLE"},
        {{"a.bin", "b.bin"}, "Give one table file to open, not 2."},
        {{"--codepage", "klingon", "a.bin"}, "Unknown code page \"klingon\"."},
        {{"a.bin", "--codepage"}, "--codepage is missing its value."},
        {{"--bogus"}, "Unknown option 'bogus'."},
    };
    for (const auto& c : cases) {
        const auto [code, out, err] = RunQuennel(c.args);
        EXPECT_EQ(code, 2) << c.args.join(' ').toStdString();
        // Compares the whole error text, not a part of it, so any extra line on standard error
        // fails. For the window cases it also shows that usage errors are reported before the
        // missing display is.
        EXPECT_EQ(err, QString::fromUtf8(c.what) + "\nTry 'quennel --help'.\n") << c.args.join(' ').toStdString();
        EXPECT_TRUE(out.isEmpty());
    }
    // Had export taken the trailing "--codepage" as its CSV name, a file of that name would now be
    // in the current folder, which the child process shares with the test.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("--codepage")));
}
