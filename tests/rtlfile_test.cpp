/*
 * Checks reading and writing whole files through TByteFile and the helpers around it, with
 * failures reported as EInOutError codes. ErrorCodeOf turns such an exception into a number that a
 * test can compare. The tests that touch the disk work in a temporary folder of their own and read
 * the result back, so they show both what was reported and what the target holds afterwards. A
 * replacement takes effect only when it is complete; until then the old bytes must stay. The
 * Windows tests add file attributes, backups, change detection and long paths.
 */
#include "platform/RtlFile.h"
#include "TestSupport.h"
#include "table/DiskGuard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace testsupport;

namespace {

// Returns 0 when the action throws nothing, and `message` is then left as it was. An exception of
// another type is not caught here and fails the calling test.
int ErrorCodeOf(const std::function<void()>& action, std::string* message = nullptr) {
    try {
        action();
    } catch (const EInOutError& e) {
        if (message) *message = e.what();
        return e.ErrorCode;
    }
    return 0;
}

}  // namespace

// Code 32 stands for a code without a text of its own, which gets the general form with its
// number.
TEST(IoErrorText, RunTimeTexts) {
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(IoErrorText(code), text);
}

TEST(TByteFile, ResetReadsTheWholeFile) {
    QTemporaryDir dir;
    // The length is given because the third byte is zero: without it the string would end after
    // two bytes. The zero and the 0xFF show that the bytes are read as binary, not as text.
    const QString path = WriteTemp(dir, "t.bin", std::string("\x01\xFF\0x", 4));
    TByteFile f(path);
    f.Reset();
    EXPECT_EQ(f.Size(), 4u);
    EXPECT_EQ(f.TakeAll(), std::string("\x01\xFF\0x", 4));
}

TEST(TByteFile, OpenFailuresMapToRunTimeCodes) {
    QTemporaryDir dir;
    const QString plain = WriteTemp(dir, "plain", "x");
    struct Case {
        QString path;
        int code;
    };
    const Case cases[] = {
        {dir.filePath("missing.bin"), 2},
        {dir.path(), 5},             // a folder is not a table
        {plain + "/inside.bin", 3},  // a file used as a folder
        {QString(), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorCodeOf([&] { ReadFileBytes(c.path); }), c.code) << c.path.toStdString();
    }
}

TEST(TByteFile, ReadOnlyFileCanBeReadButNotReplaced) {
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "ro.bin", "abc");
    // Only the file loses its write permission. The folder stays writable, so the refusal has to
    // come from the file itself.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_EQ(ReadFileBytes(path), "abc");
    std::string message;
    EXPECT_EQ(ErrorCodeOf([&] { WriteFileBytes(path, "xyz"); }, &message), 5);
    EXPECT_EQ(message, "File access denied");
    EXPECT_EQ(ReadAll(path), "abc");
}

TEST(TByteFile, WriteReplacesOnlyWhenComplete) {
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "t.bin", "original");
    // The content starts with a zero byte, so without the length 4 it would be an empty string.
    WriteFileBytes(path, std::string("\x00new", 4));
    EXPECT_EQ(ReadAll(path), std::string("\x00new", 4));

    // Written but never closed: the target keeps its old bytes.
    {
        // Leaving the block destroys `f` with its output unfinished, which must drop "half"
        // instead of putting it in place.
        TByteFile f(path);
        f.Rewrite();
        f.WriteBytes("half");
    }
    EXPECT_EQ(ReadAll(path), std::string("\x00new", 4));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A missing folder on the way gives 3, while a missing file in an existing folder gives 2 when
    // read.
    EXPECT_EQ(ErrorCodeOf([&] { WriteFileBytes(dir.filePath("no/such/folder.bin"), "x"); }), 3);
}

#ifndef _WIN32
TEST(TByteFile, FullDiskLeavesTheOriginalAlone) {
    QTemporaryDir dir;
    // Written before the limit applies, since its 300 bytes are themselves more than the 64
    // allowed later.
    const std::string original(300, 'o');
    const QString path = WriteTemp(dir, "t.bin", original);
    std::string message;
    int code = 0;
    // Writing 4096 bytes under a limit of 64 fails partway, which must be reported as a full disk.
    // The code is carried out of the limited section and checked afterwards.
    WithFileSizeLimit(64, [&] { code = ErrorCodeOf([&] { WriteFileBytes(path, std::string(4096, 'n')); }, &message); });
    EXPECT_EQ(code, 101);
    EXPECT_EQ(message, "Disk full");
    EXPECT_EQ(ReadAll(path), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}
#endif

#ifdef _WIN32
// Windows: the saved table keeps the replaced file's attributes (here hidden
// and system), the backup takes the table's, and a table saved over
// counts as changed on disk by its size and last-write time.
TEST(TByteFile, WindowsKeepsTheReplacedFilesAttributes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.bin");
    WriteFileBytes(path, "old");
    const auto attributes = [](const QString& file) {
        // The converted path is a temporary that lives until the call returns, so its pointer must
        // not be kept.
        return ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(file).utf16()));
    };
    constexpr DWORD kMarked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(::SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                     kMarked | FILE_ATTRIBUTE_ARCHIVE));
    // Taken before the save. The content then grows from 3 to 11 bytes, so the stamps differ by
    // size even if both writes get the same time.
    const DiskStamp opened = DiskStamp::Of(path);
    WriteFileBytes(path, "new, longer");
    EXPECT_EQ(ReadAll(path), "new, longer");
    // Masked, because only the hidden and system bits are compared and other attributes may
    // differ.
    EXPECT_EQ(attributes(path) & kMarked, kMarked);
    EXPECT_NE(DiskStamp::Of(path), opened);
    // A stamp and digest taken after the save describe the file as it now is, so it does not count
    // as changed.
    EXPECT_FALSE(ChangedOnDisk(path, {DiskStamp::Of(path), {}, ContentDigest::Of("new, longer")}));

    WriteOwnFile(BackupPath(path), "old", path);
    EXPECT_EQ(ReadAll(BackupPath(path)), "old");
    EXPECT_EQ(attributes(BackupPath(path)) & kMarked, kMarked);
    // Both files are hidden by now, so QDir::Hidden is needed to list the table and its backup.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left
}

// A table deeper than MAX_PATH (260 characters) is read, saved over, backed
// up and watched for changes as any other.
TEST(TByteFile, WindowsPathsLongerThanMaxPath) {
    QTemporaryDir dir;
    // Each pass adds a slash and 40 letters, so a start of 50 characters ends at 337 after seven
    // passes. The depth comes from many short names, as a single name may not exceed 255
    // characters.
    QString folder = dir.path();
    while (folder.size() < 300) folder += "/" + QString(40, u'f');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/plmn_text_table.bin";
    ASSERT_GT(path.size(), 300);
    WriteFileBytes(path, "old");
    EXPECT_EQ(ReadAll(path), "old");
    const DiskStamp opened = DiskStamp::Of(path);
    EXPECT_FALSE(ChangedOnDisk(path, {opened, {}, ContentDigest::Of("old")}));
    // The backup is written before the save, while "old" is still the table's content.
    WriteOwnFile(BackupPath(path), "old", path);
    WriteFileBytes(path, "new, longer");
    EXPECT_EQ(ReadAll(path), "new, longer");
    EXPECT_EQ(ReadAll(BackupPath(path)), "old");
    // The stamp and the digest both describe the old content, and neither fits the file any more.
    EXPECT_TRUE(ChangedOnDisk(path, {opened, {}, ContentDigest::Of("old")}));
    TByteFile file(path);
    // Reset() is called directly, not through ReadFileBytes, so that the open file can be asked
    // for its size: "new, longer" is 11 bytes.
    EXPECT_EQ(ErrorCodeOf([&] { file.Reset(); }), 0);
    EXPECT_EQ(file.Size(), 11u);
}
#endif
