// Feeds arbitrary bytes through the whole load command: they are written to
// a file, and the table file's load reads that file into an entry model
// (under a QCoreApplication). Whatever the input,
// nothing may crash, and:
//  - a table that loads shows one numbered row per record, and saving the
//    entries' records gives the input back byte for byte;
//  - a refused input raises the cut-off-record error, and the grid is left
//    exactly as it was.
// The splitting into records and the text forms of every record are checked
// on their own as well.
#include "format/PlmnFormat.h"
#include "platform/RtlFile.h"
#include "table/EntryModel.h"
#include "table/TableFile.h"

#include <QCoreApplication>
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "load_fuzzer: %s\n", what);
    std::abort();
}

// The application, the grid and the file the inputs go through, made once
// and never destroyed.
struct Fixture {
    int argc = 1;
    char name[12] = "load_fuzzer";
    char* argv[2] = {name, nullptr};
    QCoreApplication* app = nullptr;
    EntryModel* grid = nullptr;
    int fd = -1;
    QString path;
    std::string startTable;

    Fixture() {
        app = new QCoreApplication(argc, argv);
        grid = new EntryModel;
        // A file in memory, opened by the load through its /proc name.
        fd = memfd_create("plmn_text_table.bin", MFD_CLOEXEC);
        if (fd < 0) Fail("memfd_create failed");
        path = QStringLiteral("/proc/self/fd/%1").arg(fd);
        startTable = "\x52\xF0\x10\x01\x05Start";
        // One load before the first input, so that what Qt sets up once on
        // first use (fonts, styles) is not taken for a leak of some input.
        const std::string table = "\x52\xF0\x10\x01\x05Start";
        if (pwrite(fd, table.data(), table.size(), 0) != static_cast<ssize_t>(table.size())) Fail("pwrite failed");
        LoadTableFile(*grid, path);
        QCoreApplication::sendPostedEvents();
    }
};

Fixture& TheFixture() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void WriteInput(int fd, std::string_view bytes) {
    if (ftruncate(fd, 0) != 0) Fail("ftruncate failed");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) Fail("pwrite failed");
        done += static_cast<std::size_t>(n);
    }
}

std::vector<Entry> Snapshot(const EntryModel& grid) { return grid.Entries(); }

// The parser and the text forms of every record, without the grid.
void CheckParser(std::string_view bytes, const TableParseResult& parsed) {
    if (parsed.error) {
        if (!parsed.records.empty() || parsed.error->offset >= bytes.size() || parsed.error->record == 0)
            Fail("inconsistent parse error");
        return;
    }
    if (SerializeTable(parsed.records) != bytes) Fail("records do not serialize back to the input");
    for (const TableRecord& r : parsed.records) {
        const std::string text = PlmnToText(r.plmn[0], r.plmn[1], r.plmn[2]);
        if (text.size() != 6 && text.size() != 7) Fail("MCC-MNC text of odd length");
        const auto fixed = FixedBytes(r);
        if (ParseHexCodeText(HexCodeText(fixed)) != fixed) Fail("hex code text does not read back");
        if (HexToByte(ByteToHex(r.band)) != r.band) Fail("band text does not read back");
        (void)BandClassOfText(ByteToHex(r.band));
    }
}

}  // namespace

// Fontconfig, which Qt's offscreen platform loads fonts through, keeps a few
// blocks it never frees: not a leak of the load command.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture& f = TheFixture();
    QCoreApplication::sendPostedEvents();  // what the view queued last time, so nothing piles up
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TableParseResult parsed = ParseTable(bytes);
    CheckParser(bytes, parsed);

    EntryModel& grid = *f.grid;
    grid.Load(f.startTable);
    const std::vector<Entry> before = Snapshot(grid);
    WriteInput(f.fd, bytes);
    try {
        LoadTableFile(grid, f.path);
    } catch (const EInOutError& e) {
        // Only a cut-off record is refused; the grid must not have changed.
        if (!parsed.error) Fail("a whole table was refused");
        const std::string expected = "Read beyond end of file. Record " + std::to_string(parsed.error->record) +
                                     ", which starts at byte offset " + std::to_string(parsed.error->offset) +
                                     ", is cut off";
        if (e.ErrorCode != kReadBeyondEof || e.what() != expected) Fail("refused with an unexpected error");
        if (Snapshot(grid) != before) Fail("a refused load changed the grid");
        return 0;
    }
    if (parsed.error) Fail("a cut-off table loaded");
    if (grid.RowCount() != static_cast<int>(parsed.records.size()) + 1) Fail("row count is not records + 1");
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.Cells(colNumber, r) != std::to_string(r)) Fail("rows are not numbered 1..N");
    }
    std::string saved;
    for (const Entry& entry : grid.Entries()) AppendRecord(entry.record, saved);
    if (saved != bytes) Fail("saving the loaded grid does not give the input back");
    return 0;
}
