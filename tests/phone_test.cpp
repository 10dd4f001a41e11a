// The road to the phone and back over adb: `quennel pull`, `push` and
// `restore` against the stand-in adb (tests/fake-adb), which keeps one
// phone's file system in a temporary folder and plays one case a test: no
// device, a production build with su, a full partition, a hang, ...

#include "phone/AdbProcess.h"
#include "phone/PhonePath.h"
#include "phone/PhoneTableFinder.h"
#include "FakePhone.h"
#include "TestSupport.h"
#include "platform/Settings.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace fakephone;

namespace {

class Phone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = StandInAdbAbsent(); !why.empty()) GTEST_SKIP() << why;
    }
};

}  // namespace

TEST(PhonePath, OnlyPlainAbsolutePathsGoIntoTheShell) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"/system/etc/motorola/comm_drv/plmn_text_table.bin", true},
        {"/a/plmn_text_table.bin", true},
        {"/data/local/tmp/quennel-upload.bin", true},
        {"a/plmn_text_table.bin", false},
        {"/a/plmn text.bin", false},
        {"/a/x;reboot", false},
        {"/a/$(reboot)", false},
        {"/a/'x'", false},
        {"/a/../system/x", false},
        {"/a//x", false},
        {"/a/-rf", false},
        {"/a/\xD0\xB0", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafePhonePath(QString::fromUtf8(c.path)), c.safe) << c.path;
}

TEST(PhonePath, TablesAreFoundInAToolboxListing) {
    const QString listing =
        "/system/etc:\r\nmotorola\r\nplmn\r\n\r\n/system/etc/plmn:\r\nplmn_text_table.bin\r\nother.bin\r\n\r\n/a: No "
        "such file or directory\r\n";
    EXPECT_EQ(TablesInListing(QString(listing).remove(u'\r')), QStringList{"/system/etc/plmn/plmn_text_table.bin"});
}

// adb is the one given, else the one the setting names, else the one on
// PATH; on Windows that one is adb.exe, found without its suffix.
TEST(FindAdb, GivenThenSettingThenPath) {
    QTemporaryDir dir;
    auto program = [&](const QString& folder) {
        QDir().mkpath(dir.filePath(folder));
#ifdef _WIN32
        const QString path = dir.filePath(folder + "/adb.exe");
#else
        const QString path = dir.filePath(folder + "/adb");
#endif
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    const QString onPath = program("path"), set = program("set"), given = program("given");
    const QByteArray oldPath = qgetenv("PATH");
    const QVariant oldSetting = ProgramSettings().value("adbPath");
    auto same = [](const QString& a, const QString& b) {
        return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath() && !a.isEmpty();
    };
    qputenv("PATH", QDir::toNativeSeparators(dir.filePath("path")).toLocal8Bit());
    ProgramSettings().remove("adbPath");
    EXPECT_TRUE(same(FindAdb({}), onPath)) << FindAdb({}).toStdString();
    ProgramSettings().setValue("adbPath", set);
    EXPECT_TRUE(same(FindAdb({}), set)) << FindAdb({}).toStdString();
    EXPECT_TRUE(same(FindAdb(given), given)) << FindAdb(given).toStdString();
    // A given adb that isn't there is said, not replaced by another.
    EXPECT_EQ(FindAdb(dir.filePath("none/adb")), QString());
    // A setting naming nothing falls back to PATH; no adb anywhere is empty.
    ProgramSettings().setValue("adbPath", dir.filePath("none/adb"));
    EXPECT_TRUE(same(FindAdb({}), onPath)) << FindAdb({}).toStdString();
    qputenv("PATH", QDir::toNativeSeparators(dir.filePath("none")).toLocal8Bit());
    EXPECT_EQ(FindAdb({}), QString());
    qputenv("PATH", oldPath);
    if (oldSetting.isValid()) ProgramSettings().setValue("adbPath", oldSetting);
    else ProgramSettings().remove("adbPath");
}

// Each case of the stand-in phone, and what pull (or push) then does.
TEST_F(Phone, EachCaseEndsAsTheUserIsTold) {
    struct Case {
        const char* name;
        QJsonObject phone;
        const char* command;  // "pull" or "push"
        QStringList extra;    // more arguments
        int code;
        const char* says;            // in standard output or error
        bool written;                // push: the phone holds the new table
        const char* road = "";       // a call every run of the case makes
        QString at = kMotorolaPath;  // where the phone keeps its table
    } cases[] = {
        {"no device", {{"devices", QJsonArray{}}}, "pull", {}, 1, "turn on USB debugging", false},
        {"unauthorized",
         {{"devices", QJsonArray{QJsonArray{"TA2090ABCD", "unauthorized", ""}}}},
         "pull",
         {},
         1,
         "accept the \"Allow USB debugging?\" prompt",
         false},
        {"two devices",
         {{"devices", QJsonArray{QJsonArray{"TA2090ABCD", "device", "MB525"}, QJsonArray{"0403", "device", "XT720"}}}},
         "pull",
         {},
         1,
         "Several phones are connected: MB525 (TA2090ABCD), XT720 (0403). Choose one",
         false},
        {"two devices, one chosen",
         {{"devices", QJsonArray{QJsonArray{"TA2090ABCD", "device", "MB525"}, QJsonArray{"0403", "device", "XT720"}}}},
         "pull",
         {"--serial", "TA2090ABCD"},
         0,
         "from MB525 (TA2090ABCD)",
         false},
        {"production build with su", {}, "push", {}, 0, "Written through su and read back", true, "su -c id"},
        {"no root at all", {{"su", false}}, "push", {}, 1, "The phone gives no root", false},
        {"read-only until remounted, adb root",
         {{"adb_root", true}},
         "push",
         {},
         0,
         "Written through adb root and read back",
         true,
         "remount"},
        {"an older phone's /a on a mount of its own: adb remount does /system only",
         {{"adb_root", true},
          {"mounts", QJsonArray{QJsonArray{"/dev/block/mtdblock3", "/system", "yaffs2", "ro"},
                                QJsonArray{"/dev/block/mtdblock7", "/a", "yaffs2", "ro"},
                                QJsonArray{"/dev/block/mtdblock5", "/data", "yaffs2", "rw"}}}},
         "push",
         {},
         0,
         "Written through adb root and read back",
         true,
         "mount -o remount,rw /dev/block/mtdblock7 /a",
         "/a/plmn_text_table.bin"},
        {"remount refused",
         {{"adb_root", true}, {"remount_refused", true}},
         "push",
         {},
         1,
         "refused to make /system writable",
         false},
        {"a shell without exit status: a failed rename is seen",
         {{"mv_fails", true}},
         "push",
         {},
         1,
         "could not rename",
         false},
        {"a shell with exit status", {{"shell_status", true}}, "push", {}, 0, "read back", true},
        {"no cp: the copy goes through dd", {{"cp", false}}, "push", {}, 0, "read back", true, "dd if="},
        {"a full partition", {{"full", QJsonArray{"/system"}}}, "push", {}, 1, "not enough space", false},
        {"a push whose read-back differs",
         {{"corrupt_rename", true}},
         "push",
         {},
         1,
         "WARNING: /system/etc/motorola/comm_drv/plmn_text_table.bin on the phone was replaced, but what reads "
         "back from it is not what was sent",
         false},
        {"a hang", {{"hang", "pull"}}, "pull", {"--timeout", "1"}, 1, "adb did not answer in time (1 s", false},
    };
    const QByteArray old = Table(40), edited = Table(41);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePhone phone(c.phone);
        phone.Put(c.at, old);
        QStringList args{QString::fromLatin1(c.command)};
        if (args[0] == QLatin1String("push")) {
            WriteLocal(phone, "edited.bin", edited);
            args << "edited.bin";
        }
        args += c.extra;
        const PhoneRun run = phone.Quennel(args);
        EXPECT_EQ(run.code, c.code) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE((run.out + run.err).simplified().contains(QString::fromUtf8(c.says).simplified()))
            << run.out.toStdString() << run.err.toStdString();
        if (*c.road) {
            EXPECT_TRUE(phone.Calls().filter(QString::fromUtf8(c.road)).size() > 0) << c.road;
        }
        if (args[0] != QLatin1String("push")) continue;
        // The old file unless the rename happened, nothing left beside it,
        // the mount as it was, and the original kept on this computer.
        if (c.written) EXPECT_EQ(phone.File(c.at), edited);
        else if (c.code != 0 && !QString::fromUtf8(c.says).startsWith("WARNING")) {
            EXPECT_EQ(phone.File(c.at), old);
        }
        EXPECT_FALSE(phone.Exists(c.at + ".quennel-new"));
        EXPECT_FALSE(phone.Exists("/data/local/tmp/quennel-upload.bin"));
        EXPECT_EQ(phone.MountMode("/system"), "ro");
        if (c.at.startsWith("/a/")) {
            EXPECT_EQ(phone.MountMode("/a"), "ro");
        }
        EXPECT_EQ(phone.Kept().size(), 1);
        EXPECT_TRUE(phone.Calls().filter("cp ").isEmpty());
    }
}

TEST_F(Phone, PullThenPushOfAnUntouchedTableWritesThePhonesFileUnchanged) {
    FakePhone phone;
    const QString real = QStringLiteral(QUENNEL_FIXTURE_DIR "/real_plmn_text_table.bin");
    QFile fixture(real);
    const QByteArray bytes = fixture.open(QIODevice::ReadOnly) ? fixture.readAll() : Table(300);
    phone.Put(kMotorolaPath, bytes);
    const PhoneRun pull = phone.Quennel({"pull"});
    ASSERT_EQ(pull.code, 0) << pull.err.toStdString();
    const PhoneRun push = phone.Quennel({"push", "plmn_text_table.bin"});
    ASSERT_EQ(push.code, 0) << push.err.toStdString();
    EXPECT_TRUE(push.out.contains("It is the same as the phone's table."));
    EXPECT_EQ(phone.File(kMotorolaPath), bytes);
    EXPECT_TRUE(phone.Calls().filter(QRegularExpression("^-s TA2090ABCD shell .*mv ")).size() == 1);
    // Kept once, as read; the next pull of the same bytes keeps nothing more.
    ASSERT_EQ(phone.Kept().size(), 1);
    QFile kept(phone.Path("home/data/quennel/phone/TA2090ABCD/" + phone.Kept()[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);
}

TEST_F(Phone, PushAsksFirstAndRestorePutsTheOriginalBack) {
    FakePhone phone;
    const QByteArray original = Table(30), edited = Table(31), other = Table(32);
    phone.Put(kMotorolaPath, original);
    ASSERT_EQ(phone.Quennel({"pull"}).code, 0);
    // The backup Save keeps: said what it is, sent only with --force.
    WriteLocal(phone, "plmn_text_table.bin~", original);
    PhoneRun run = phone.Quennel({"push", "plmn_text_table.bin~"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("Sending plmn_text_table.bin~ (30 entries)")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("is the backup Save keeps")) << run.err.toStdString();
    // A file that is not a table is refused before adb is asked anything.
    WriteLocal(phone, "notes.txt", "not a table at all");
    const qsizetype calls = phone.Calls().size();
    EXPECT_EQ(phone.Quennel({"push", "notes.txt"}).code, 1);
    EXPECT_EQ(phone.Calls().size(), calls);
    // The phone's table changed since it was pulled: push refuses unless --force.
    phone.Put(kMotorolaPath, other);
    WriteLocal(phone, "edited.bin", edited);
    run = phone.Quennel({"push", "edited.bin"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("changed since it was last read here")) << run.err.toStdString();
    EXPECT_EQ(phone.File(kMotorolaPath), other);
    run = phone.Quennel({"push", "--force", "edited.bin"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("reboot")) << run.out.toStdString();
    EXPECT_EQ(phone.File(kMotorolaPath), edited);
    // Both phone files are kept; restore writes the first back.
    EXPECT_EQ(phone.Kept().size(), 2);
    run = phone.Quennel({"restore"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(phone.File(kMotorolaPath), original);
}

TEST_F(Phone, AWrongReadBackIsMendedByRestore) {
    FakePhone phone({{"corrupt_rename", true}});
    const QByteArray original = Table(20);
    phone.Put(kMotorolaPath, original);
    ASSERT_EQ(phone.Quennel({"pull"}).code, 0);
    WriteLocal(phone, "edited.bin", Table(21));
    const PhoneRun push = phone.Quennel({"push", "edited.bin"});
    EXPECT_EQ(push.code, 1);
    EXPECT_TRUE(push.err.contains("quennel restore")) << push.err.toStdString();
    EXPECT_NE(phone.File(kMotorolaPath), original);
    const PhoneRun restore = phone.Quennel({"restore"});
    ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
    EXPECT_EQ(phone.File(kMotorolaPath), original);
}

TEST_F(Phone, ATableElsewhereIsLookedForOnceAndSaid) {
    FakePhone phone;
    phone.Put("/system/etc/plmn/plmn_text_table.bin", Table(10));
    PhoneRun run = phone.Quennel({"pull"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("found at /system/etc/plmn/plmn_text_table.bin")) << run.out.toStdString();
    EXPECT_EQ(phone.Calls().filter("ls -R").size(), 1);
    run = phone.Quennel({"pull", "--force"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(phone.Calls().filter("ls -R").size(), 1);
    // No phone holds it: said where it was looked for.
    FakePhone empty;
    run = empty.Quennel({"pull"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("The phone has no plmn_text_table.bin")) << run.err.toStdString();
    // No adb at all.
    run = empty.Quennel({"pull", "--adb", empty.Path("no-such-adb")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("is not a program that can be run")) << run.err.toStdString();
}
