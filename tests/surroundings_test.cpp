// Hostile surroundings rather than hostile files: what lies beside a table
// (links, devices, folders, other users' files under the backup's name), a
// settings lock that can't be taken, another save into the same folder,
// another program's change that hides itself, and broken system data files.
#include "format/Csv.h"
#include "platform/RtlFile.h"
#include "platform/Settings.h"
#include "providers/CountryNames.h"
#include "table/CsvTable.h"
#include "table/DiskGuard.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"
#include "ScriptedDialogs.h"
#include "WindowSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

#ifndef _WIN32
// The kind of thing under a name, links not followed: 'l', 'd', 'p', 'c', 'f' or '-' for nothing.
char KindOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return '-';
    if (S_ISLNK(st.st_mode)) return 'l';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISCHR(st.st_mode)) return 'c';
    return S_ISREG(st.st_mode) ? 'f' : '?';
}
#endif

#ifndef _WIN32
uid_t OwnerOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
}
#endif

#ifndef _WIN32
constexpr uid_t kNobody = 65534;
#endif

// A window with a table opened from a folder of its own, one entry added.
class WindowSave : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    TForm1 form;
    QTemporaryDir dir;
    std::string original = Encode(GeneratedTable(6));
    QString path;

    void SetUp() override {
        form.show();
        path = WriteTemp(dir, "plmn_text_table.bin", original);
    }
    void OpenAndEdit() {
        form.OpenTable(path);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
        form.Edit3()->setText("77");
        form.Button1()->click();
        ASSERT_TRUE(form.Modified());
    }
};

}  // namespace

#ifndef _WIN32
// The backup is the program's own file: whatever else stands under NAME~ (a
// link anywhere, a folder, a FIFO, another user's file) is left as it is,
// and the user says whether the table is saved without a backup.
TEST_F(WindowSave, TheBackupIsNeverWrittenThroughWhatStandsUnderItsName) {
    const QString backup = path + "~";
    const QString elsewhere = WriteTemp(dir, "elsewhere.bin", "not a table of yours");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    std::vector<Case> cases = {
        {"a link to another file", [&] { ASSERT_TRUE(QFile::link(elsewhere, backup)); }, "it is a symbolic link"},
        {"a dangling link", [&] { ASSERT_TRUE(QFile::link(dir.filePath("nowhere/x"), backup)); },
         "it is a symbolic link"},
        {"a link to the table itself", [&] { ASSERT_TRUE(QFile::link(path, backup)); }, "it is a symbolic link"},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(backup)); }, "it is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(backup).constData(), 0600), 0); },
         "it is not a regular file"},
    };
    if (::geteuid() == 0) {
        cases.push_back({"another user's file",
                         [&] {
                             WriteTemp(dir, "plmn_text_table.bin~", "theirs");
                             ASSERT_EQ(::chown(QFile::encodeName(backup).constData(), kNobody, kNobody), 0);
                         },
                         "it belongs to another user"});
    }
    for (const TModalResult answer : {mrNo, mrYes}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (answer == mrYes ? ", saved without a backup" : ", not saved"));
            if (form.Modified()) dialogs.messageAnswers.push_back(mrDiscard);
            form.CloseTable();
            dialogs.messages.clear();
            QFile::remove(backup);
            QDir(backup).removeRecursively();
            WriteTemp(dir, "plmn_text_table.bin", original);
            c.make();
            const char kind = KindOf(backup);
            const QString linkTarget = QFileInfo(backup).symLinkTarget();
            OpenAndEdit();
            dialogs.messageAnswers.push_back(answer);
            form.Save1()->trigger();
            ASSERT_EQ(dialogs.messages.size(), 1u);
            const QString asked = dialogs.LastMessage();
            EXPECT_TRUE(
                asked.startsWith("The backup " + backup + " was not written (" + c.why + "); it was left as it is."))
                << asked.toStdString();
            EXPECT_TRUE(asked.contains("Save plmn_text_table.bin without a backup this time?")) << asked.toStdString();
            EXPECT_EQ(dialogs.messages[0].defaultButton, mbNo);  // Enter keeps the table unsaved
            dialogs.messages.clear();
            EXPECT_EQ(KindOf(backup), kind);
            EXPECT_EQ(QFileInfo(backup).symLinkTarget(), linkTarget);
            EXPECT_EQ(ReadAll(elsewhere), "not a table of yours");
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
            EXPECT_EQ(ReadAll(path) == original, answer == mrNo);
            EXPECT_EQ(form.Modified(), answer == mrNo);
        }
    }
}
#endif

#ifndef _WIN32
// What stops a backup never stops a save that would work: a table another
// program deleted has nothing to keep but what was opened; a table root saves
// for its owner leaves a backup of that owner, which their own saves replace.
TEST_F(WindowSave, TheBackupNeverBlocksASaveThatWouldWork) {
    OpenAndEdit();
    ASSERT_TRUE(QFile::remove(path));
    dialogs.messageAnswers.push_back(mrYes);  // "changed on disk": save over it
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(dialogs.LastMessage().contains("was changed on disk"));
    EXPECT_FALSE(form.Modified());
    EXPECT_NE(ReadAll(path), original);
    EXPECT_EQ(ReadAll(path + "~"), original);

    if (::geteuid() != 0) return;  // only root can give files away
    dialogs.messages.clear();
    form.CloseTable();
    QFile::remove(path + "~");
    WriteTemp(dir, "plmn_text_table.bin", original);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    OpenAndEdit();
    form.Save1()->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(OwnerOf(path), kNobody);
    EXPECT_EQ(OwnerOf(path + "~"), kNobody);
    EXPECT_EQ(ReadAll(path + "~"), original);
}
#endif

// The backup holds the bytes the table had when it was opened, not what
// another program put there since (however large), also with two windows.
TEST_F(WindowSave, TheBackupHoldsWhatWasOpened) {
    OpenAndEdit();
    WriteTemp(dir, "plmn_text_table.bin", std::string(kMaxTableFileSize + 10, 'x'));
    dialogs.messageAnswers.push_back(mrYes);
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(path + "~"), original);

    // Two windows on one table: each one's backup is the table as opened.
    dialogs.messages.clear();
    form.CloseTable();
    QFile::remove(path + "~");
    WriteTemp(dir, "plmn_text_table.bin", original);
    OpenAndEdit();
    TForm1 other;
    other.OpenTable(path);
    other.Edit3()->setText("78");
    other.Button1()->click();
    other.Save1()->trigger();
    form.Save1()->trigger();  // asks: the other window changed the file
    ASSERT_EQ(dialogs.messages.size(), 1u) << dialogs.LastMessage().toStdString();
    EXPECT_EQ(ReadAll(path + "~"), original);
}

#ifndef _WIN32
// A change that keeps the size and puts the modification time back (cp -p,
// touch -r; any same-size change on a file system whose times say little)
// is still a change.
TEST_F(WindowSave, ChangedOnDiskSeesAChangeThatPutsTheTimeBack) {
    const auto changeHiddenly = [this] {
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
        std::string theirs = ReadAll(path);
        theirs[7] = static_cast<char>(theirs[7] ^ 0x20);
        QFile f(path);  // the same file, written in place
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(theirs.data(), static_cast<qint64>(theirs.size())), static_cast<qint64>(theirs.size()));
        f.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        ASSERT_EQ(DiskStamp::Of(path).modifiedNs,
                  std::int64_t{before.st_mtim.tv_sec} * 1000000000 + before.st_mtim.tv_nsec);
    };
    OpenAndEdit();
    changeHiddenly();
    dialogs.messageAnswers.push_back(mrNo);
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().contains("was changed on disk")) << dialogs.LastMessage().toStdString();
    EXPECT_TRUE(form.Modified());

    // After a save of ours too.
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(mrYes);
    form.Save1()->trigger();
    ASSERT_FALSE(form.Modified());
    form.Edit3()->setText("79");
    form.Button1()->click();
    dialogs.messages.clear();
    changeHiddenly();
    dialogs.messageAnswers.push_back(mrNo);
    form.Save1()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().contains("was changed on disk")) << dialogs.LastMessage().toStdString();
}
#endif

#ifndef _WIN32
// A device node, a FIFO or a folder is never replaced by a table: Save as
// names it, and it stays what it was.
TEST_F(WindowSave, SaveAsNeverReplacesWhatIsNotARegularFile) {
    OpenAndEdit();
    const QString fifo = dir.filePath("fifo.bin");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::vector<std::pair<QString, char>> targets = {{fifo, 'p'}};
    if (::geteuid() == 0) {
        const QString null = dir.filePath("null");
        ASSERT_EQ(::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        targets.push_back({null, 'c'});
    }
    for (const auto& [target, kind] : targets) {
        dialogs.messages.clear();
        dialogs.fileAnswers.push_back(target);
        dialogs.messageAnswers.push_back(mrYes);  // "already exists. Replace?"
        form.Saveas1()->trigger();
        ASSERT_EQ(dialogs.messages.size(), 2u) << target.toStdString();
        EXPECT_EQ(dialogs.LastMessage().toStdString(),
                  (QFileInfo(target).fileName() + " is not a regular file while saving " + target + ".").toStdString());
        EXPECT_EQ(KindOf(target), kind);
    }
    // The same for the table layer's writers.
    for (const auto& [target, kind] : targets) {
        EXPECT_THROW(SaveTable(form.StringGrid1()->Model(), target), EInOutError);
        EXPECT_THROW(ExportCsvFile(form.StringGrid1()->Model(), target), EInOutError);
        EXPECT_EQ(KindOf(target), kind);
    }
}
#endif

namespace {

// Saves in both of the ways a temporary file is made.
class BothTempFiles : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { gByteFileNamedTempOnly = GetParam(); }
    void TearDown() override {
        gByteFileNamedTempOnly = false;
        gByteFileBeforeRenameHook = nullptr;
    }
    QTemporaryDir dir;
};

}  // namespace

// Two saves into one folder at once: the second one's clean-up never takes
// the first one's temporary file, however slow its rename.
TEST_P(BothTempFiles, TwoSavesIntoOneFolderAtOnceBothLand) {
    const QString a = WriteTemp(dir, "a.bin", "old a"), b = WriteTemp(dir, "b.bin", "old b");
    bool inside = false;
    gByteFileBeforeRenameHook = [&] {
        if (inside) return;
        inside = true;
        WriteFileBytes(b, "new b");  // runs while a's save waits to rename
    };
    EXPECT_NO_THROW(WriteFileBytes(a, "new a"));
    EXPECT_TRUE(inside);
    EXPECT_EQ(ReadAll(a), "new a");
    EXPECT_EQ(ReadAll(b), "new b");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"a.bin", "b.bin"}));
}

#ifndef _WIN32
// The clean-up takes only the program's exact names, and only this user's files.
TEST_P(BothTempFiles, CleanUpTakesOnlyThisUsersFilesOfTheExactPattern) {
    const QString t = WriteTemp(dir, "t.bin", "old");
    QStringList kept = {".t.bin.quennel-abcdeé", ".t.bin.quennel-abc-ef", ".t.bin.quennel-abcdefg", ".quennel-abcdef"};
    for (const QString& name : kept) WriteTemp(dir, name, "not ours");
    WriteTemp(dir, ".t.bin.quennel-Gone12", "a killed save's");
    if (::geteuid() == 0) {
        const QString theirs = WriteTemp(dir, ".t.bin.quennel-Their5", "another user's");
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kNobody, kNobody), 0);
        kept << ".t.bin.quennel-Their5";
    }
    WriteFileBytes(t, "new");
    kept << "t.bin";
    kept.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);
    EXPECT_TRUE(IsTempFileName(".t.bin.quennel-Gone12"));
}
#endif

// A name as long as a file system allows (255 bytes: 127 Cyrillic letters
// and one more) is saved; its temporary name is cut to fit.
TEST_P(BothTempFiles, TheLongestNamesAreSaved) {
#ifdef _WIN32
    // Windows counts a name in UTF-16 units, 255 of them (Latin letters, so
    // that Wine's file system takes them too), and the path is then longer
    // than MAX_PATH.
    QString longest = QString(254, u'n') + u'a';
#else
    QString longest = QString(127, QChar(0x0416)) + u'a';
    ASSERT_EQ(QFile::encodeName(longest).size(), 255);
#endif
    const QString path = WriteTemp(dir, longest, "old");
    std::string tempName;
    gByteFileBeforeRenameHook = [&] {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (name.startsWith('.')) tempName = name.toUtf8().toStdString();
    };
    EXPECT_NO_THROW(WriteFileBytes(path, "new"));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_LE(tempName.size(), 255u);
    EXPECT_TRUE(IsTempFileName(tempName)) << tempName;
}

INSTANTIATE_TEST_SUITE_P(Surroundings, BothTempFiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NamedTempFiles" : "UnnamedTempFiles"; });

#ifndef _WIN32  // Windows keeps settings in the registry, without a lock file
// A settings lock that can't be taken (a folder in its place) never hangs:
// the write says so at once, the window tells the user once, and the table's
// work goes on; the language is not said to change when it won't.
TEST(Surroundings, ASettingsLockThatCantBeTakenNeverHangs) {
    const QString lock = ProgramSettingsPath() + ".lock";
    ASSERT_TRUE(QDir().mkpath(lock));
    struct Restore {
        QString lock;
        ~Restore() {
            QDir(lock).removeRecursively();
            RetrySettingsStore();
        }
    } restore{lock};
    const Watchdog watchdog(std::chrono::seconds(30), "a settings write under a lock folder");
    EXPECT_FALSE(WriteSetting("someKey", 2));
    EXPECT_EQ(ProgramSettings().value("someKey").toInt(), 2);  // for this run
    EXPECT_TRUE(SettingsNotKeptReason().contains(QDir::toNativeSeparators(lock)))
        << SettingsNotKeptReason().toStdString();

    ScriptedDialogs dialogs;
    TForm1 form;
    form.show();
    form.backupAction->toggle();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.LastMessage().startsWith("Quennel's settings can't be kept: the lock"))
        << dialogs.LastMessage().toStdString();
    form.backupAction->toggle();
    QTemporaryDir dir;
    form.OpenTable(WriteTemp(dir, "t.bin", Encode(GeneratedTable(4))));
    EXPECT_EQ(dialogs.messages.size(), 1u) << dialogs.LastMessage().toStdString();  // told once
    EXPECT_EQ(form.StringGrid1()->RowCount(), 5);
    EXPECT_EQ(form.RecentFiles().value(0), dir.filePath("t.bin"));
    QAction* russian = form.findChild<QAction*>("language_ru");
    ASSERT_NE(russian, nullptr);
    russian->trigger();
    EXPECT_TRUE(form.StatusBar1()->Message().startsWith("The language can't be kept"))
        << form.StatusBar1()->Message().toStdString();
}
#endif

#ifndef _WIN32
// System data files that are not what they should be: a FIFO, an endless
// device, a catalogue whose count runs past its end. They are read no
// further than a regular file's limit, and a broken catalogue gives nothing.
TEST(Surroundings, BrokenSystemDataFilesAreRefusedWithoutWaiting) {
    QTemporaryDir dir;
    const QString locale = dir.filePath("locale/ru/LC_MESSAGES");
    ASSERT_TRUE(QDir().mkpath(locale));
    const QString json = dir.filePath("iso_3166-1.json");
    WriteTemp(dir, "iso_3166-1.json", R"({"3166-1": [{"alpha_2": "RU", "name": "Russian Federation"}]})");
    // A catalogue of one message whose count says 0xFFFFFFFF.
    QByteArray mo(28, '\0');
    const auto put = [&mo](int at, quint32 value) { qToLittleEndian(value, mo.data() + at); };
    put(0, 0x950412deU);
    put(8, 0xFFFFFFFFU);
    put(12, 28);
    put(16, 36);
    mo.resize(44);
    put(28, 18), put(32, 44), put(36, 6), put(40, 62);
    mo += QByteArray("Russian Federation") + "Russia";
    QFile::remove(locale + "/iso_3166-1.mo");
    WriteTemp(dir, "locale/ru/LC_MESSAGES/iso_3166-1.mo", mo.toStdString());
    EXPECT_TRUE(ReadMoFile(locale + "/iso_3166-1.mo").isEmpty());
    put(8, 1);
    WriteTemp(dir, "locale/ru/LC_MESSAGES/iso_3166-1.mo", mo.toStdString());
    EXPECT_EQ(ReadMoFile(locale + "/iso_3166-1.mo").value("Russian Federation"), "Russia");

    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Watchdog watchdog(std::chrono::seconds(30), "reading a data file that is a FIFO or /dev/zero");
    for (const QString& broken : {fifo, QStringLiteral("/dev/zero")}) {
        EXPECT_TRUE(ReadMoFile(broken).isEmpty());
        EXPECT_TRUE(LocalCountryNames("ru", broken, dir.filePath("locale")).isEmpty());
        QFile::remove(locale + "/iso_3166-1.mo");
        ASSERT_TRUE(QFile::link(broken, locale + "/iso_3166-1.mo"));
        EXPECT_FALSE(LocalCountryNames("ru", json, dir.filePath("locale")).isEmpty());  // Qt's own name serves
    }
}
#endif

// A CSV field longer than any column can hold refuses the file when the
// reader reaches it, not after the field has been taken in.
TEST(Surroundings, ACsvFieldPastTheLongestNameIsRefusedEarly) {
    const std::string header = "number,mcc,mnc,band,name,plmn\r\n";
    for (const bool quoted : {false, true}) {
        const std::string name(kMaxCsvFieldBytes + 1, 'A');
        const std::string field = quoted ? "\"" + name + "\"" : name;
        const CsvImport refused = ImportCsv(header + "1,250,01,0x01," + field + ",0x52F010\r\n", kDefaultCodePage);
        ASSERT_EQ(refused.problems.size(), 1) << quoted;
        EXPECT_TRUE(refused.problems[0].startsWith("Line 2: a field holds more than 4096 bytes"))
            << refused.problems[0].toStdString();
        std::size_t rows = 0;
        const auto error = ReadCsv(
            "a,b\r\n" + field + "\r\n", [&rows](const CsvRow&) { return ++rows, true; }, kMaxCsvFieldBytes);
        ASSERT_TRUE(error && error->kind == CsvError::FieldTooLong);
        EXPECT_EQ(rows, 1u);  // the header only: the long field was never handed on
    }
    // The longest name the code page allows still comes in.
    const std::string longest(255, 'B');
    EXPECT_TRUE(ImportCsv(header + "1,250,01,0x01,\"" + longest + "\",0x52F010\r\n", kDefaultCodePage).Ok());
}

// The digest Save keeps of what it wrote is that of the whole, however the
// bytes came in pieces, and tells other bytes apart.
TEST(Surroundings, TheDigestOfAFileIsTheSameWhateverItsPieces) {
    std::string bytes(200 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + i / 7);
    const QByteArray whole = ContentDigest::Of(bytes);
    for (const std::size_t piece : {1u, 5u, 4096u, 65535u, 65536u, 65537u, 70000u, 300000u}) {
        ContentDigest digest;
        for (std::size_t at = 0; at < bytes.size(); at += piece) digest.Add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(digest.Result(), whole) << piece;
    }
    std::string other = bytes;
    other[100000] = static_cast<char>(other[100000] ^ 1);
    EXPECT_NE(ContentDigest::Of(other), whole);
    EXPECT_NE(ContentDigest::Of(std::string_view(bytes).substr(1)), whole);
    EXPECT_NE(ContentDigest::Of(bytes + std::string(1, '\0')), whole);
}
