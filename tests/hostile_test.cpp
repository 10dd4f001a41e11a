/*
 * Feeds the table loader files that are cut short, random, huge, missing, unreadable, not regular
 * or growing during the load, and checks that a refused load gives one exact message and leaves
 * the grid alone. The tests follow one path: put a table in an EntryModel, take a Snapshot, call
 * TryLoad on the bad file, then compare the error text and usually a second Snapshot. Files live
 * in a QTemporaryDir for each test. The growing-file test also sets a global read hook, which it
 * has to clear before its captured locals die.
 */
#include "platform/RtlFile.h"
#include "table/TableFile.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace testsupport;

namespace {

// Loads `path` into a grid that already shows a small table; returns the
// error text, or an empty text when the file loaded.
std::string TryLoad(EntryModel& g, const QString& path) {
    // The loader reports failure by throwing, so the message is the exception's own text and a
    // normal return means success.
    try {
        LoadTableFile(g, path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// The bytes this process has read through read() and its kin so far.
std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    // The file holds pairs such as "rchar: 1234", and the colon stays part of the key. Where /proc
    // does not exist the loop never runs and the result is 0, so the difference of two calls is 0
    // as well.
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

}  // namespace

TEST(HostileFiles, EveryCutPointLoadsWholeRecordsOrNothing) {
    QTemporaryDir dir;
    const auto recs = GeneratedTable(300);
    const std::string full = Encode(recs);
    std::vector<std::size_t> boundaries{0};
    // A record takes four code bytes, a length byte and the name, so "Start" would take 10. Record
    // i, counted from 0, fills boundaries[i] up to boundaries[i + 1]; the leading 0 makes the list
    // one longer than recs.
    for (const Rec& r : recs) boundaries.push_back(boundaries.back() + 5 + r.name.size());

    const std::string start = Encode({{0x52, 0xF0, 0x10, 0x01, "Start"}});
    const QString path = dir.filePath("cut.bin");
    std::size_t whole = 0;  // records wholly inside the prefix
    EntryModel g;
    // The <= includes the uncut file as the last case. As cut only grows, whole never has to go
    // back.
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        while (whole < recs.size() && boundaries[whole + 1] <= cut) ++whole;
        {
            // The inner block closes the file, which flushes its bytes before the loader opens the
            // same path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(full.data(), static_cast<qint64>(cut));
        }
        // Restores a known table each round; otherwise a refused load would be compared with
        // whatever the previous cut left in the grid.
        g.Load(start);
        const auto shown = Snapshot(g);
        const std::string error = TryLoad(g, path);
        // A cut exactly between records is a valid shorter table. That includes cut 0: an empty
        // file loads and leaves only the header row, hence whole + 1 rows.
        if (cut == boundaries[whole]) {
            ASSERT_EQ(error, "") << "cut " << cut;
            ASSERT_EQ(g.RowCount(), static_cast<int>(whole) + 1) << "cut " << cut;
            if (whole) {
                ASSERT_EQ(g.Cells(colName, static_cast<int>(whole)), recs[whole - 1].name);
            }
        } else {
            // If the first record is 10 bytes long, cut 12 gives whole = 1, and the message must
            // name record 2 at offset 10.
            ASSERT_EQ(error, "Read beyond end of file. Record " + std::to_string(whole + 1) +
                                 ", which starts at byte offset " + std::to_string(boundaries[whole]) + ", is cut off")
                << "cut " << cut;
            ASSERT_EQ(Snapshot(g), shown) << "cut " << cut;
        }
    }
}

TEST(HostileFiles, OddFilesGiveAClearMessageAndChangeNothing) {
    QTemporaryDir dir;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // Random bytes that end inside a record (the last record's length runs past the end).
    std::string cutNoise = noise;
    while (ParseTable(cutNoise).error == std::nullopt) cutNoise.pop_back();

    const QString big = dir.filePath("big.bin");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(100 * 1024 * 1024));  // 100 MB, sparse
    }
    const QString vanished = WriteTemp(dir, "gone.bin", "x");
    QFile::remove(vanished);

    struct Case {
        const char* what;
        QString path;
        // Only the start is compared: the record number in the noise case depends on the random
        // bytes, and other messages may go on after this text.
        std::string startsWith;
    };
    const Case cases[] = {
        {"random bytes", WriteTemp(dir, "noise.bin", cutNoise), "Read beyond end of file. Record "},
        {"a folder", dir.path(), "File access denied"},
        {"a file that vanished", vanished, "File not found"},
        {"100 MB", big, "big.bin is 104857600 bytes long, too large for an operator table"},
    };
    for (const Case& c : cases) {
        EntryModel g;
        LoadTableFile(g, WriteTemp(dir, "ok.bin", Encode({{0x13, 0x00, 0x62, 0x0C, "Kept"}})));
        const auto shown = Snapshot(g);
        const std::string error = TryLoad(g, c.path);
        // rfind with position 0 can match only at the very start, so this is a prefix test. An
        // empty error, meaning the file loaded, fails it too.
        EXPECT_EQ(error.rfind(c.startsWith, 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(Snapshot(g), shown) << c.what;
    }
}

#ifndef _WIN32
TEST(HostileFiles, UnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "locked.bin", Encode({{0x13, 0x00, 0x62, 0x0C, "X"}}));
    // An empty permission set takes read access away from the owner too, which is why the test has
    // no meaning for root.
    QFile::setPermissions(path, QFileDevice::Permissions());
    EntryModel g;
    EXPECT_EQ(TryLoad(g, path), "File access denied");
    // Nothing was loaded into this grid before, so 2 is the row count a new EntryModel starts
    // with.
    EXPECT_EQ(g.RowCount(), 2);
}
#endif

#ifndef _WIN32
TEST(HostileFiles, WhatIsNotARegularFileIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.bin");
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero below never
    // reaches an end, so a loader that simply read them would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.bin");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString fifoLink = dir.filePath("link.bin");
    ASSERT_TRUE(QFile::link(fifo, fifoLink));
    const QString socketPath = dir.filePath("socket.bin");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // sun_path is a short fixed array. Strictly less leaves room for the terminating zero that the
    // zeroed address already holds.
    ASSERT_LT(static_cast<std::size_t>(socketName.size()), sizeof address.sun_path);
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder; no listen or connect is needed.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Case {
        const char* what;
        QString path;
        std::string message;
    };
    const Case cases[] = {
        {"a FIFO with no writer", fifo, "fifo.bin is not a regular file."},
        {"a link to a FIFO", fifoLink, "link.bin is not a regular file."},
        {"a link to /dev/zero", zero, "zero.bin is not a regular file."},
        {"/dev/null", QStringLiteral("/dev/null"), "null is not a regular file."},
        {"a socket", socketPath, "socket.bin is not a regular file."},
    };
    for (const Case& c : cases) {
        EntryModel g;
        LoadTableFile(g, WriteTemp(dir, "ok.bin", Encode({{0x13, 0x00, 0x62, 0x0C, "Kept"}})));
        const auto shown = Snapshot(g);
        std::string error;
        {
            // The block limits the watchdog to the load itself, and error is declared outside so
            // that it outlives it.
            const Watchdog watchdog(std::chrono::seconds(20), std::string("loading ") + c.what);
            error = TryLoad(g, c.path);
        }
        EXPECT_EQ(error, c.message) << c.what;
        EXPECT_EQ(Snapshot(g), shown) << c.what;
    }
    close(sock);
}
#endif

TEST(HostileFiles, AFileThatGrowsWhileItIsReadIsReadOnlyUpToTheLimit) {
    QTemporaryDir dir;
    const std::string start = Encode({{0x52, 0xF0, 0x10, 0x01, "ABC"}});
    const std::string record = Encode({{0x13, 0x00, 0x62, 0x0C, "XY"}});
    struct Case {
        const char* what;
        qint64 grownSize;     // the file's size once it has grown; -1: a record is appended
        std::string message;  // empty: the grown file loads
    };
    constexpr qint64 kHuge = 1024LL * 1024 * 1024;  // sparse: no disk space is used
    const Case cases[] = {
        {"grows to one byte past the limit", kMaxTableFileSize + 1,
         "grow.bin is 17039361 bytes long, too large for an operator table (at most 17039360 bytes)"},
        {"grows to 1 GB", kHuge,
         "grow.bin is 1073741824 bytes long, too large for an operator table (at most 17039360 bytes)"},
        {"grows by a record", -1, ""},
    };
    for (const Case& c : cases) {
        const QString path = WriteTemp(dir, "grow.bin", start);
        EntryModel g;
        // This load comes before the hook is set, or the hook would act on it instead of the load
        // under test.
        LoadTableFile(g, WriteTemp(dir, "ok.bin", Encode({{0x13, 0x00, 0x62, 0x0C, "Kept"}})));
        const auto shown = Snapshot(g);
        // The file still holds one short record when TryLoad starts and changes during the load. A
        // failed ASSERT in here leaves only the lambda, not the test.
        gByteFileBeforeReadHook = [&] {
            if (c.grownSize < 0) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::Append));
                f.write(record.data(), static_cast<qint64>(record.size()));
            } else {
                ASSERT_TRUE(QFile::resize(path, c.grownSize));
            }
        };
        const std::uint64_t readBefore = BytesReadSoFar();
        const std::string error = TryLoad(g, path);
        const std::uint64_t read = BytesReadSoFar() - readBefore;
        // The hook is global and refers to this round's path and c, so it must not outlive the
        // round.
        gByteFileBeforeReadHook = nullptr;
        EXPECT_EQ(error, c.message) << c.what;
        if (c.message.empty()) {
            EXPECT_EQ(ModelBytes(g), start + record) << c.what;
        } else {
            EXPECT_EQ(Snapshot(g), shown) << c.what;
        }
        // The limit and the byte past it, and a little for whatever else the
        // process read meanwhile; never the whole grown file.
        EXPECT_LE(read, static_cast<std::uint64_t>(kMaxTableFileSize) + 1 + 1024 * 1024) << c.what;
    }
}
