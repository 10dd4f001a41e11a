// Sorting the entry rows by name through the grid model: SortEntries at
// table sizes from a real table's to a large merged one, and the literal
// bubble sort at a real table's size for comparison.
#include "table/TableFile.h"
#include "table/Sorting.h"
#include "tests/ReferenceSort.h"

#include <QLocale>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Operator-like names: a few words of Latin or Cyrillic (code page) letters,
// digits and blanks, in both cases; the sequence numbers run 1..count.
std::vector<Entry> Rows(int count) {
    static const std::string kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        "\xC0\xC1\xC2\xC3\xC4\xC5\xCA\xCB\xCC\xCD\xCE\xD2\xE0\xE1\xE2\xE3\xE4\xE5\xEA\xEB\xEC\xED\xEE\xF2";
    std::mt19937 random(1000003u * static_cast<unsigned>(count));
    std::vector<Entry> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i) {
        std::string name;
        const int words = 1 + static_cast<int>(random() % 3);
        for (int w = 0; w < words; ++w) {
            if (w) name += ' ';
            const int length = 2 + static_cast<int>(random() % 8);
            for (int k = 0; k < length; ++k) name += kLetters[random() % kLetters.size()];
        }
        rows.push_back({i, {{0x52, 0xF0, 0x10}, 0x01, name}});
    }
    return rows;
}

template <class Sort>
void SortByName(benchmark::State& state, Sort sort) {
    const std::vector<Entry> rows = Rows(static_cast<int>(state.range(0)));
    EntryModel grid;
    for (auto _ : state) {
        state.PauseTiming();
        grid.AssignEntries(rows);
        state.ResumeTiming();
        sort(grid);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SortEntriesByName(benchmark::State& state) {
    SortByName(state, [](EntryModel& grid) { SortEntries(grid, sortByName); });
}

void BM_BubbleSortByName(benchmark::State& state) {
    SortByName(state, [](EntryModel& grid) { testsupport::ReferenceBubbleSort(grid, sortByName); });
}

}  // namespace

// Five runs each; the median is the figure to go by on a shared machine.
BENCHMARK(BM_SortEntriesByName)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BubbleSortByName)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // A real locale, so the names go through the collator as a user's would;
    // the C locale compares character codes and is much faster.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
