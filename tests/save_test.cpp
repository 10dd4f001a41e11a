/*
 * Checks that a loaded table is saved back byte for byte, and that a refused or failed save leaves
 * the target as it was. Encoded entries are written to a temporary folder, LoadTableFile fills an
 * EntryModel from them, some tests edit cells or reorder rows, and SaveTable writes the model out
 * for comparison with the bytes kept in memory. The tests compiled outside Windows also cover
 * permissions, ownership, hard links and file size limits.
 */
#include "platform/Application.h"
#include "platform/RtlFile.h"
#include "table/TableFile.h"
#include "table/Sorting.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace testsupport;

namespace {

// How many files a folder holds: a save must not leave a temporary one behind.
qsizetype FilesIn(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files).size(); }

// Loads a table file, saves it under another name (Save as...) and over
// itself (Save); both files must come out as the original.
void ExpectSavedUnchanged(const std::string& original, const std::string& what) {
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "plmn_text_table.bin", original);
    EntryModel g;
    LoadTableFile(g, path);
    SaveTable(g, dir.filePath("copy.bin"));
    EXPECT_EQ(ReadAll(dir.filePath("copy.bin")), original) << what;
    SaveTable(g, path);
    EXPECT_EQ(ReadAll(path), original) << what;
    EXPECT_TRUE(QFile::exists(path)) << what;  // a table of no entries is an empty file, not no file
    // The table itself and copy.bin.
    EXPECT_EQ(FilesIn(dir), 2) << what;
}

}  // namespace

TEST(SaveTable, LoadThenSaveReproducesTheFile) {
    for (int count : {0, 1, 40, 300}) ExpectSavedUnchanged(Encode(GeneratedTable(count)), std::to_string(count));
}

TEST(SaveTable, LoadThenSaveReproducesTheRealTable) {
    if (!QFile::exists(FixturePath())) GTEST_SKIP() << "fixture not present";
    ExpectSavedUnchanged(ReadAll(FixturePath()), "real table");
}

TEST(SaveTable, SortedThenUnsortedSavesTheOriginal) {
    QTemporaryDir dir;
    // The generated table is tested in any case; the fixture joins it only where it is present, so
    // this test needs no skip.
    std::vector<QString> paths = {WriteTemp(dir, "generated.bin", Encode(GeneratedTable(300)))};
    if (QFile::exists(FixturePath())) paths.push_back(FixturePath());
    for (const QString& path : paths) {
        const std::string original = ReadAll(path);
        EntryModel g;
        LoadTableFile(g, path);
        // The sorts run in turn on one model. The first two displace the rows; the last orders
        // them by the sequence numbers given on loading, which brings back the file's order.
        for (int itemIndex : {sortByName, sortByMccMnc, sortUnsorted}) SortEntries(g, itemIndex);
        SaveTable(g, dir.filePath("saved.bin"));
        EXPECT_EQ(ReadAll(dir.filePath("saved.bin")), original) << path.toStdString();
    }
}

TEST(SaveTable, ANameLongerThanARecordHoldsRefusesTheSaveAndLeavesTheTargetAlone) {
    QTemporaryDir dir;
    const std::string original =
        Encode({{0x52, 0xF0, 0x10, 0x01, "ABC"}, {0x13, 0x00, 0x62, 0x0C, "XY"}, {0x13, 0x00, 0x62, 0x0D, "Z"}});
    const QString path = WriteTemp(dir, "plmn_text_table.bin", original);
    EntryModel g;
    LoadTableFile(g, path);
    g.SetCells(colName, 2, std::string(256, 'x'));  // no command takes such a name
    // Moving the row after naming it makes the sequence number (2) and the row (3) differ, so a
    // message that mixed them up would not match.
    g.MoveRow(2, 3);                                // entry 2 now stands in row 3
    try {
        SaveTable(g, path);
        // Records a failure without leaving the test, so the checks of the file below still run.
        ADD_FAILURE() << "saved";
    } catch (const ETableError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Entry 2 (row 3) can't be saved: its name is 256 bytes long; a name holds at most 255.");
    }
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_EQ(FilesIn(dir), 1);
}

#ifndef _WIN32
TEST(SaveTable, FileErrorsLeaveTheTargetAlone) {
    QTemporaryDir dir;
    const std::string original = Encode(GeneratedTable(40));
    const QString path = WriteTemp(dir, "plmn_text_table.bin", original);
    EntryModel g;
    LoadTableFile(g, path);
    // The edits make the model differ from the file. Without them a save that wrongly went through
    // would write the original bytes, and the comparisons below would not notice.
    g.SetCells(colName, 5, "Renamed");
    g.SetCells(colHexCode, 5, HexCodeText({0x21, 0x1C, 0x2C, 0x04, 0x07}));

    // Gives the error code of a failed save, or 0 if it went through. Only EInOutError is caught;
    // another exception fails the test.
    const auto codeOfSave = [&] {
        try {
            SaveTable(g, path);
        } catch (const EInOutError& e) {
            return e.ErrorCode;
        }
        return 0;
    };

    // A file marked read-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Renaming over a file needs write permission on its folder, not on the file, so the save has
    // to look at the file's own mode to refuse this.
    EXPECT_EQ(codeOfSave(), kFileAccessDenied);
    // Writable again, so that the next failure can come only from the size limit.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadAll(path), original);

    // A disk that fills up.
    int code = 0;
    // Forty entries take at least 160 bytes, three for the PLMN and one for the band in each, so a
    // limit of 64 stops the write partway.
    WithFileSizeLimit(64, [&] { code = codeOfSave(); });
    EXPECT_EQ(code, kDiskFull);
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_EQ(FilesIn(dir), 1);
}
#endif

#ifndef _WIN32
TEST(SaveTable, TheReplacedFileKeepsItsOwnerGroupAndEveryModeBit) {
    struct Case {
        const char* what;
        mode_t mode;
        bool otherOwner;  // owned by 12345:23456, which only root can arrange and keep
    };
    // The leading octal digit holds the special bits: 4 is set-user-ID, 2 set-group-ID, 1 sticky.
    // 06750 thus sets the first two on top of 0750.
    const Case cases[] = {
        {"0640", 0640, false},
        {"set-group-ID 2750", 02750, false},
        {"set-user-ID 4755", 04755, false},
        {"sticky 1644", 01644, false},
        {"another owner, 0640", 0640, true},
        {"another owner, set-user-ID and set-group-ID 6750", 06750, true},
    };
    constexpr uid_t kUid = 12345;
    constexpr gid_t kGid = 23456;
    const std::string original = Encode(GeneratedTable(40));
    for (const Case& c : cases) {
        // GTEST_SKIP would end the whole test; this leaves out one case and goes on with the rest.
        if (c.otherOwner && geteuid() != 0) {
            std::printf("skipped \"%s\": only root can give a file to another owner\n", c.what);
            continue;
        }
        QTemporaryDir dir;
        const QString path = WriteTemp(dir, "plmn_text_table.bin", original);
        const QByteArray name = QFile::encodeName(path);
        struct stat before {};
        // Taken before chown, so its owner and group are the expected ones only for cases that
        // don't change them. The inode number stays valid, as neither chown nor chmod alters it.
        ASSERT_EQ(stat(name.constData(), &before), 0);
        if (c.otherOwner) {
            ASSERT_EQ(chown(name.constData(), kUid, kGid), 0) << c.what;
        }
        ASSERT_EQ(chmod(name.constData(), c.mode), 0) << c.what;  // after chown, which clears set-ID bits
        EntryModel g;
        LoadTableFile(g, path);
        g.SetCells(colName, 5, "Renamed");
        g.SetCells(colHexCode, 5, HexCodeText({0x21, 0x1C, 0x2C, 0x04, 0x07}));
        SaveTable(g, path);

        struct stat after {};
        ASSERT_EQ(stat(name.constData(), &after), 0) << c.what;
        // A new inode means a new file took the name, so its owner and mode had to be carried
        // over. Writing in place would have kept them anyway and proved nothing.
        EXPECT_NE(after.st_ino, before.st_ino) << c.what << ": the file was not replaced";
        EXPECT_NE(ReadAll(path), original) << c.what;
        // The mask drops the file type bits and keeps the nine permission bits and the three
        // special ones.
        EXPECT_EQ(after.st_mode & 07777, c.mode) << c.what << std::oct << ": mode 0" << (after.st_mode & 07777);
        EXPECT_EQ(after.st_uid, c.otherOwner ? kUid : before.st_uid) << c.what;
        EXPECT_EQ(after.st_gid, c.otherOwner ? kGid : before.st_gid) << c.what;
        EXPECT_EQ(FilesIn(dir), 1) << c.what;
    }
}
#endif

#ifndef _WIN32
// As the README says: the replace is atomic, so a file with several hard
// links is split, the saved name getting the new table.
TEST(SaveTable, AHardLinkedTableIsSplitBySaving) {
    QTemporaryDir dir;
    const std::string original = Encode(GeneratedTable(40));
    const QString path = WriteTemp(dir, "plmn_text_table.bin", original);
    const QString other = dir.filePath("other_link.bin");
    // Both names now stand for one inode. Saving puts a new file under the first name, while the
    // second still leads to the old inode and its bytes.
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    EntryModel g;
    LoadTableFile(g, path);
    g.SetCells(colName, 5, "Renamed");
    g.SetCells(colHexCode, 5, HexCodeText({0x21, 0x1C, 0x2C, 0x04, 0x07}));
    SaveTable(g, path);
    EXPECT_EQ(ReadAll(path), ModelBytes(g));
    EXPECT_NE(ReadAll(path), original);
    EXPECT_EQ(ReadAll(other), original);
}
#endif

#ifndef _WIN32
// Death test: the save runs in a child process, which a SIGXFSZ would kill.
TEST(SaveDeathTest, AFileSizeLimitFailsTheSaveLikeAFullDisk) {
    // In this style the child runs the test again from its start, with a folder and table of its
    // own, so the file is also checked inside the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const std::string original = Encode(GeneratedTable(1000));
    // The table must be larger than the limit set below, or the save would simply succeed.
    ASSERT_GT(original.size(), 8192u);
    const QString path = WriteTemp(dir, "plmn_text_table.bin", original);
    EntryModel g;
    LoadTableFile(g, path);
    g.SetCells(colName, 7, "Renamed");
    g.SetCells(colHexCode, 7, HexCodeText({0x21, 0x1C, 0x2C, 0x04, 0x07}));
    // The result becomes the child's exit code: 2 if the save went through, 3 for the wrong error,
    // 4 if the table changed or the file count is not 1, 0 if all is well.
    const auto child = [&] {
        std::signal(SIGXFSZ, SIG_DFL);  // as a program starts, whatever its parent ignored
        // Must follow the reset above and precede the save: with SIGXFSZ still at its default, the
        // first write past the limit would end the process instead of returning an error.
        Application::PrepareProcess();
        rlimit limit{};
        // Read first so that the hard limit is kept and only the soft one is lowered.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8192;  // as prlimit --fsize=8192
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            SaveTable(g, path);
            std::fprintf(stderr, "saved\n");
            return 2;
        } catch (const EInOutError& e) {
            if (e.ErrorCode != kDiskFull || std::string(e.what()) != "Disk full") {
                std::fprintf(stderr, "error %d: %s\n", e.ErrorCode, e.what());
                return 3;
            }
        }
        if (ReadAll(path) != original || FilesIn(dir) != 1) {
            std::fprintf(stderr, "the original file was changed\n");
            return 4;
        }
        return 0;
    };
    // A child killed by a signal has no exit code, so it fails this check too. _Exit ends the
    // child at once, without exit handlers or static destructors.
    EXPECT_EXIT(std::_Exit(child()), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadAll(path), original);
}
#endif
