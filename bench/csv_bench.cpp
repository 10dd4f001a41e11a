// CSV export and import of a table of 65,536 entries: the export from a
// grid sorted by name, the import's reading and checking alone, and the
// whole import command that also fills a shown grid as one undo step.
#include "BenchTables.h"
#include "format/PlmnFormat.h"
#include "table/CsvTable.h"
#include "table/TableFile.h"
#include "table/Sorting.h"

#include <QApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

// Names of 4..30 bytes, Latin and Cyrillic, some with commas and quotes;
// every PLMN nibble and band value turns up.
std::vector<TableRecord> Records(int count) {
    std::vector<TableRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        TableRecord r;
        r.plmn = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i >> 4),
                  static_cast<std::uint8_t>(i * 11)};
        r.band = static_cast<std::uint8_t>(i);
        r.name = (i % 3 ? "Operator " : "\xCE\xEF\xE5\xF0\xE0\xF2\xEE\xF0 ") + std::to_string(i);
        if (i % 7 == 0) r.name += ", \"Ltd\"";
        r.name += std::string(static_cast<std::size_t>(i % 12), 'x');
        records.push_back(std::move(r));
    }
    return records;
}

constexpr int kRows = 65536;

void BM_ExportCsv(benchmark::State& state) {
    EntryModel grid;
    ShowAsTexts(grid, Records(kRows));
    SortEntries(grid, sortByName);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string csv = ExportCsv(grid);
        bytes = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.counters["csv_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

std::string Csv() {
    EntryModel grid;
    ShowAsTexts(grid, Records(kRows));
    return ExportCsv(grid);
}

void BM_ImportCsv(benchmark::State& state) {
    const std::string csv = Csv();
    for (auto _ : state) {
        const CsvImport got = ImportCsv(csv, kDefaultCodePage);
        if (!got.Ok() || got.records.size() != kRows) state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

void BM_ImportCsvTable(benchmark::State& state) {
    const std::string csv = Csv();
    EntryGrid grid;
    grid.resize(409, 487);
    grid.show();
    PrepareEntryGrid(grid);
    grid.Model().Load(SerializeTable(Records(kRows)));
    QUndoStack steps;
    for (auto _ : state) {
        if (!ImportCsvTable(grid.Model(), steps, csv).Ok()) state.SkipWithError("import failed");
        state.PauseTiming();
        steps.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCsvTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
