#include "platform/RtlFile.h"
#include "table/EntryTable.h"
#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

using namespace testsupport;

namespace {

// Loads `path` into a grid that already shows a small table; returns the
// error text, or an empty text when the file loaded.
std::string TryLoad(TStringGrid& g, const QString& path) {
    try {
        LoadTable(g, path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

TEST(HostileFiles, EveryCutPointLoadsWholeRecordsOrNothing) {
    QTemporaryDir dir;
    const auto recs = GeneratedTable(300);
    const std::string full = Encode(recs);
    std::vector<std::size_t> boundaries{0};
    for (const Rec& r : recs) boundaries.push_back(boundaries.back() + 5 + r.name.size());

    TStringGrid before;
    LoadTable(before, WriteTemp(dir, "start.bin", Encode({{0x52, 0xF0, 0x10, 0x01, "Start"}})));
    const auto start = Snapshot(before);
    const QString path = dir.filePath("cut.bin");
    std::size_t whole = 0;  // records wholly inside the prefix
    TStringGrid g;
    PrepareEntryGrid(g);
    for (std::size_t cut = 0; cut <= full.size(); ++cut) {
        while (whole < recs.size() && boundaries[whole + 1] <= cut) ++whole;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(full.data(), static_cast<qint64>(cut));
        }
        g.Model().AssignRows({start[1]});
        const auto shown = Snapshot(g);
        const std::string error = TryLoad(g, path);
        if (cut == boundaries[whole]) {
            ASSERT_EQ(error, "") << "cut " << cut;
            ASSERT_EQ(g.RowCount(), static_cast<int>(whole) + 1) << "cut " << cut;
            if (whole) {
                ASSERT_EQ(g.Cells(colName, static_cast<int>(whole)), recs[whole - 1].name);
            }
        } else {
            ASSERT_EQ(error, "Read beyond end of file. Record " + std::to_string(whole + 1) +
                                 ", which starts at byte offset " + std::to_string(boundaries[whole]) +
                                 ", is cut off")
                << "cut " << cut;
            ASSERT_EQ(Snapshot(g), shown) << "cut " << cut;
        }
    }
}

TEST(HostileFiles, OddFilesGiveAClearMessageAndChangeNothing) {
    QTemporaryDir dir;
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

    struct Case { const char* what; QString path; std::string startsWith; };
    const Case cases[] = {
        {"random bytes", WriteTemp(dir, "noise.bin", cutNoise), "Read beyond end of file. Record "},
        {"a folder", dir.path(), "File access denied"},
        {"a file that vanished", vanished, "File not found"},
        {"100 MB", big, "big.bin is 104857600 bytes long, too large for an operator table"},
    };
    for (const Case& c : cases) {
        TStringGrid g;
        LoadTable(g, WriteTemp(dir, "ok.bin", Encode({{0x13, 0x00, 0x62, 0x0C, "Kept"}})));
        const auto shown = Snapshot(g);
        const std::string error = TryLoad(g, c.path);
        EXPECT_EQ(error.rfind(c.startsWith, 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(Snapshot(g), shown) << c.what;
    }
}

TEST(HostileFiles, UnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = WriteTemp(dir, "locked.bin", Encode({{0x13, 0x00, 0x62, 0x0C, "X"}}));
    QFile::setPermissions(path, QFileDevice::Permissions());
    TStringGrid g;
    EXPECT_EQ(TryLoad(g, path), "File access denied");
    EXPECT_EQ(g.RowCount(), 2);
}
