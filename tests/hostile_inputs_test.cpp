// Small hostile inputs: tables, settings and recent-file lists that must
// neither freeze nor crash the program, nor change a table without a word.
#include "cli/StartArguments.h"
#include "platform/RtlFile.h"
#include "platform/Settings.h"
#include "table/CsvTable.h"
#include "table/DiskGuard.h"
#include "table/Editing.h"
#include "table/TableFile.h"
#include "table/Marks.h"
#include "ui/Unit1.h"
#include "ScriptedDialogs.h"
#include "WindowSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

// `count` records that all carry the code 250-01.
std::string EqualCodes(int count) {
    return Encode(std::vector<Rec>(static_cast<std::size_t>(count), Rec{0x52, 0xF0, 0x10, 0x01, "MTS"}));
}

std::string Tiny(int count) {
    return Encode(std::vector<Rec>(static_cast<std::size_t>(count), Rec{0x52, 0xF0, 0x10, 0x01, ""}));
}

std::string LoadError(const QString& path) {
    try {
        EntryGrid g;
        LoadTable(g, path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// Marks, their tips and `quennel check` grow with the table, not with the
// square of a group of equal codes: a tip names a few others and counts the rest.
TEST(HostileInputs, EqualCodesGiveShortTipsAndOutput) {
    QTemporaryDir dir;
    const int count = 3000;
    const QString path = WriteTemp(dir, "equal.bin", EqualCodes(count));
    EntryGrid g;
    LoadTable(g, path);
    const RowProblems problems = FindProblems(g.Model());
    ASSERT_EQ(problems.size(), static_cast<std::size_t>(count));
    for (const auto& [number, text] : problems) ASSERT_LT(text.size(), 120) << number;
    EXPECT_EQ(problems.at(1), "MCC-MNC 250-01 is also in entries 2, 3, 4 and 2996 more.");
    EXPECT_EQ(problems.at(3), "MCC-MNC 250-01 is also in entries 1, 2, 4 and 2996 more.");

    StartRequest check;
    ASSERT_TRUE(RunWindowlessCommand({"quennel", "check", path}, check));
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_LT(check.output.size(), 100 * count);
    EXPECT_TRUE(
        check.output.startsWith("entry 1, 250-01 MTS: MCC-MNC 250-01 is also in entries 2, 3, 4 and 2996 more.\n"))
        << check.output.left(200).toStdString();
}

// One limit on entries for the whole program: Open, Compare's read, CSV
// import and Add all stop at it, with one sentence.
TEST(HostileInputs, OneEntryLimitEverywhere) {
    QTemporaryDir dir;
    const QString over = WriteTemp(dir, "over.bin", Tiny(kMaxTableEntries + 1));
    const std::string sentence = "holds more than 65536 entries, the most an operator table may have.";
    EXPECT_EQ(LoadError(over), "over.bin " + sentence);
    try {
        ReadTable(over);
        ADD_FAILURE() << "Compare's read took the table";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "over.bin " + sentence);
    }
    std::string csv = "mcc,mnc,band,name\n";
    for (int i = 0; i <= kMaxTableEntries; ++i) csv += "250,01,0x01,\n";
    const CsvImport imported = ImportCsv(csv, kDefaultCodePage);
    ASSERT_EQ(imported.problems.size(), 1);
    EXPECT_TRUE(imported.problems[0].endsWith(QString::fromStdString("the CSV file " + sentence)))
        << imported.problems[0].toStdString();

    // At the limit a table opens, and Add says why it adds nothing.
    const QString full = WriteTemp(dir, "full.bin", Tiny(kMaxTableEntries));
    EntryGrid g;
    LoadTable(g, full);
    EXPECT_EQ(g.RowCount(), kMaxTableEntries + 1);
    const AddResult added = AddNewEntry(g.Model(), NewEntry{"New", "250", "99", "0x01"});
    EXPECT_FALSE(added.added);
    EXPECT_EQ(added.message.toStdString(),
              "The table holds 65536 entries, the most an operator table may have. Delete an entry before adding one.");
    EXPECT_EQ(g.RowCount(), kMaxTableEntries + 1);
}

#ifndef _WIN32
// A settings file that is a FIFO (or anything but a regular file) is not
// read: the program starts, and `quennel check` ends.
TEST(HostileInputs, ASettingsFileThatIsAFifoIsNotRead) {
    const QString path = ProgramSettingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    struct Remove {
        QString path;
        ~Remove() {
            QFile::remove(path);
            RetrySettingsStore();
        }
    } remove{path};
    {
        Watchdog watchdog(std::chrono::seconds(20), "reading settings from a FIFO");
        ProgramSettings().setValue("someKey", 1);
        EXPECT_EQ(ProgramSettings().value("someKey").toInt(), 1);  // kept for this run only
        ScriptedDialogs dialogs;
        TForm1 form;
        form.show();
        QCoreApplication::processEvents();
    }
    // The command line, in a home of its own whose settings file is a FIFO.
    QTemporaryDir home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(".config/Dorvask")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.filePath(".config/Dorvask/Quennel.conf")).constData(), 0600), 0);
    const QString table = WriteTemp(home, "t.bin", Tiny(2));
    QProcess quennel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));  // the English texts, whatever the machine's locale
    env.insert("HOME", home.path());
    env.remove("XDG_CONFIG_HOME");
    quennel.setProcessEnvironment(env);
    quennel.start(QStringLiteral(QUENNEL_EXECUTABLE), {"check", table});
    ASSERT_TRUE(quennel.waitForFinished(30000)) << "quennel check hangs on a FIFO settings file";
    EXPECT_EQ(quennel.exitCode(), 1);  // the two equal codes
    EXPECT_TRUE(quennel.readAllStandardError().contains("not a regular file"));
}
#endif

namespace {

class SaveGuardTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    std::string original = Encode(GeneratedTable(12));
    QString path;

    void SetUp() override {
        form.show();
        path = WriteTemp(dir, "plmn_text_table.bin", original);
        form.OpenTable(path);
        ASSERT_TRUE(dialogs.messages.empty());
    }
    void AddEntry(const QString& mnc) {
        form.Edit3()->setText(mnc);
        form.Button1()->click();
    }
};

}  // namespace

// The first save over the opened table keeps its bytes as NAME~; later saves
// keep that backup; the setting turns it off; a backup that can't be written
// stops the save.
TEST_F(SaveGuardTest, FirstSaveKeepsTheOpenedBytesAsABackup) {
    AddEntry("50");
    form.Save1()->trigger();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(path + "~"), original);
    const std::string once = ReadAll(path);
    EXPECT_NE(once, original);
    AddEntry("51");
    form.Save1()->trigger();
    EXPECT_EQ(ReadAll(path + "~"), original);  // still what the file held when opened
    EXPECT_NE(ReadAll(path), once);

    // Turned off: another table's first save keeps no backup.
    form.backupAction->setChecked(false);
    const QString other = WriteTemp(dir, "other.bin", original);
    form.OpenTable(other);
    AddEntry("52");
    form.Save1()->trigger();
    EXPECT_FALSE(QFileInfo::exists(other + "~"));
    form.backupAction->setChecked(true);

    // A backup that can't be written (its name is taken by a folder) stops the save unless the user says otherwise.
    const QString third = WriteTemp(dir, "third.bin", original);
    ASSERT_TRUE(QDir().mkdir(third + "~"));
    form.OpenTable(third);
    AddEntry("53");
    dialogs.messageAnswers.push_back(mrNo);
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().startsWith("The backup " + Shown(third) + "~ was not written (it is a folder)"))
        << dialogs.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(third), original);
    EXPECT_TRUE(form.Modified());
}

#ifndef _WIN32
// Save asks before writing over a file another program changed since it was
// opened; a failed save names the file; Save as says where Save writes.
TEST_F(SaveGuardTest, SaveAsksAboutAFileChangedOnDiskAndNamesTheFileOnFailure) {
    AddEntry("50");
    const std::string theirs = Encode({{0x52, 0xF0, 0x99, 0x01, "Theirs"}});
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(theirs.data(), static_cast<qint64>(theirs.size()));
    }
    dialogs.messageAnswers.push_back(mrNo);
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text.toStdString(),
              (path + " was changed on disk by another program since it was opened. Save over it?").toStdString());
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_TRUE(form.Modified());
    // Closing with Save, then No to the question, keeps the window and the changes.
    dialogs.messageAnswers.push_back(mrSave);
    dialogs.messageAnswers.push_back(mrNo);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_TRUE(form.Modified());
    EXPECT_EQ(ReadAll(path), theirs);
    dialogs.messageAnswers.push_back(mrYes);
    form.Save1()->trigger();
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_NE(ReadAll(path), theirs);
    EXPECT_FALSE(form.Modified());
    dialogs.messages.clear();
    AddEntry("51");
    form.Save1()->trigger();  // written by us since: no question
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();

    // A full disk names the file.
    AddEntry("52");
    WithFileSizeLimit(8, [&] { form.Save1()->trigger(); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.LastMessage().toStdString(), ("Disk full while saving " + path + ".").toStdString());

    // Save as: the status bar says where Save goes on writing.
    const QString copy = dir.filePath("copy.bin");
    dialogs.fileAnswers.push_back(copy);
    form.Saveas1()->trigger();
    EXPECT_EQ(form.StatusBar1()->Message().toStdString(),
              ("Saved a copy as " + copy + ". Save writes to " + path + ".").toStdString());
}
#endif

#ifndef _WIN32  // devices and FIFOs under Linux names
// Open Recent: a path that is there but no table gets Open's own message; a
// list entry too long to be a path is left out.
TEST(HostileInputs, RecentEntriesThatAreNoTables) {
    ProgramSettings().setValue("recentFiles", QStringList{QString(1 << 20, u'x'), "/dev/zero"});
    ScriptedDialogs dialogs;
    TForm1 form;
    form.show();
    EXPECT_EQ(form.RecentFiles(), QStringList{"/dev/zero"});
    ASSERT_GE(form.recentMenu->actions().size(), 1);
    EXPECT_EQ(form.recentMenu->actions()[0]->text(), "&1 /dev/zero");
    form.recentMenu->actions()[0]->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().contains("zero is not a regular file")) << dialogs.LastMessage().toStdString();
    ProgramSettings().remove("recentFiles");
}
#endif

#ifndef _WIN32
// Where saves must use named temporary files (FAT, NFS), a save killed in
// the middle leaves ".NAME.quennel-XXXXXX"; the next save into the folder
// removes it, but not a file a running save holds, nor other names.
TEST(HostileInputs, StaleTempFilesOfKilledSavesAreRemovedByTheNextSave) {
    QTemporaryDir dir;
    const QString table = WriteTemp(dir, "t.bin", Tiny(3));
    const auto names = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };

    // A plain save leaves nothing beside the table.
    WriteFileBytes(table, Tiny(4));
    EXPECT_EQ(names(), QStringList{"t.bin"});

    gByteFileNamedTempOnly = true;
    struct Reset {
        ~Reset() { gByteFileNamedTempOnly = false; }
    } reset;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // a save that dies before it ends
        TByteFile file(table);
        file.Rewrite();
        file.WriteBytes("half");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const QStringList left = names();
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression("^\\.t\\.bin\\.quennel-[A-Za-z0-9]{6}$").match(left[0]).hasMatch())
        << left[0].toStdString();

    // Other names stay; so does the temporary file of a save still running.
    WriteTemp(dir, "t.bin.quennel-abcdef", "mine");
    WriteTemp(dir, ".t.bin.quennel-abc", "mine too");
    const QString running = WriteTemp(dir, ".u.bin.quennel-Zz0000", "running");
    QFile held(running);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);

    WriteFileBytes(table, Tiny(5));
    EXPECT_EQ(ReadAll(table), Tiny(5));
    EXPECT_EQ(names(), (QStringList{".t.bin.quennel-abc", ".u.bin.quennel-Zz0000", "t.bin", "t.bin.quennel-abcdef"}));
}
#endif
