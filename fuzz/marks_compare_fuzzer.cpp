// Feeds arbitrary bytes through the suspicious-row marks and the comparison
// of two tables. The input is cut in two at the byte its first two bytes
// name; each part, cut back to whole records, is a table. Whatever the
// tables, nothing may crash or take memory out of proportion, and:
//  - every mark belongs to an entry of the table, and every tip stays short
//    (a group of equal codes names a few entries and counts the rest);
//  - the grid against the other table gives what the two record lists give,
//    a table against itself differs nowhere, and the counts add up;
//  - the diff text of any pair can be made.
#include "format/PlmnFormat.h"
#include "table/EntryModel.h"
#include "table/Compare.h"
#include "table/TableFile.h"
#include "table/Marks.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "marks_compare_fuzzer: %s\n", what);
    std::abort();
}

std::string WholeRecords(std::string_view bytes) {
    std::size_t pos = 0;
    while (bytes.size() - pos >= kFixedPartSize && bytes.size() - pos >= RecordLength(bytes.substr(pos)))
        pos += RecordLength(bytes.substr(pos));
    return std::string(bytes.substr(0, pos));
}

bool SameLines(const TableComparison& a, const TableComparison& b) {
    if (a.lines.size() != b.lines.size() || a.onlyHere != b.onlyHere || a.onlyThere != b.onlyThere ||
        a.differs != b.differs)
        return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const CompareLine &x = a.lines[i], &y = b.lines[i];
        if (x.kind != y.kind || x.mccMnc != y.mccMnc || x.number != y.number || x.otherNumber != y.otherNumber)
            return false;
    }
    return true;
}

}  // namespace

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "marks_compare_fuzzer";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t cut = std::min<std::size_t>(input.size(), data[0] | (data[1] << 8));
    const std::string a = WholeRecords(input.substr(0, cut));
    const std::string b = WholeRecords(input.substr(cut));
    const auto recordsA = ParseTable(a).records;
    const auto recordsB = ParseTable(b).records;

    EntryModel grid;
    grid.Load(a);
    const int entries = grid.RowCount() - 1;
    if (entries != static_cast<int>(recordsA.size())) Fail("rows are not the records");
    const RowProblems problems = FindProblems(grid);
    for (const auto& [number, text] : problems) {
        if (number < 1 || number > entries) Fail("a mark on no entry");
        if (text.size() > 400) Fail("a tip grows with the table");
    }
    if (NextMarkedRow(grid, problems, 1) < 0 || NextMarkedRow(grid, problems, 1) > entries)
        Fail("next mark off the grid");

    const TableComparison fromGrid = CompareTables(grid, recordsB);
    const TableComparison fromRecords = CompareTables(recordsA, recordsB);
    if (!SameLines(fromGrid, fromRecords)) Fail("the grid and its records compare differently");
    if (fromGrid.onlyHere + fromGrid.onlyThere + fromGrid.differs != static_cast<int>(fromGrid.lines.size()))
        Fail("counts do not add up");
    if (!CompareTables(recordsA, recordsA).Equal() || !CompareTables(grid, recordsA).Equal())
        Fail("a table differs from itself");
    (void)DiffText(fromGrid, QStringLiteral("a.bin"), QStringLiteral("b.bin"), grid.CodePage());
    return 0;
}
