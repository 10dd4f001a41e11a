// Comparing two 65,536-entry tables (the loaded grid against the other
// file's records, and two record lists as `quennel diff` does), reading
// Debian's providers database, hint look-ups in it, and the unknown-code
// marks of a 65,536-entry table.
#include "BenchTables.h"
#include "format/PlmnFormat.h"
#include "providers/ProviderDatabase.h"
#include "table/Compare.h"
#include "table/TableFile.h"
#include "table/Marks.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 65536;

TableRecord Record(int mcc, int mnc, bool threeDigits, std::uint8_t band, std::string name) {
    TableRecord r;
    const int mnc3 = threeDigits ? mnc % 10 : 0x0F;
    const int mncHigh = threeDigits ? mnc / 10 : mnc;
    r.plmn = {static_cast<std::uint8_t>((mcc / 10 % 10) << 4 | mcc / 100),
              static_cast<std::uint8_t>(mnc3 << 4 | mcc % 10),
              static_cast<std::uint8_t>((mncHigh % 10) << 4 | mncHigh / 10 % 10)};
    r.band = band;
    r.name = std::move(name);
    return r;
}

// Distinct two-digit codes from 200-00 on, bands 1..15, names of varied length.
std::vector<TableRecord> Table() {
    std::vector<TableRecord> records;
    records.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        records.push_back(Record(200 + i / 100, i % 100, false, static_cast<std::uint8_t>(1 + i % 15),
                                 "Operator " + std::string(static_cast<std::size_t>(i % 12), 'x') + std::to_string(i)));
    }
    return records;
}

// The same table with one entry in a hundred renamed, one with another band,
// one gone, and as many three-digit codes added; the rest in another order.
std::vector<TableRecord> OtherTable() {
    std::vector<TableRecord> records = Table();
    std::vector<TableRecord> other;
    other.reserve(records.size() + records.size() / 100);
    for (int i = 0; i < kRows; ++i) {
        TableRecord r = records[static_cast<std::size_t>(i)];
        if (i % 100 == 0) r.name += " renamed";
        if (i % 100 == 1) r.band = static_cast<std::uint8_t>(r.band ^ 0x10);
        if (i % 100 == 2) {
            other.push_back(Record(200 + i / 100, 100 + i % 100, true, 0x01, "New " + std::to_string(i)));
            continue;
        }
        other.push_back(std::move(r));
    }
    std::rotate(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(other.size() / 3), other.end());
    return other;
}

void BM_CompareGridWithOtherTable(benchmark::State& state) {
    EntryModel grid;
    const std::vector<TableRecord> here = Table();
    ShowAsTexts(grid, here);
    const std::vector<TableRecord> other = OtherTable();
    std::size_t lines = 0;
    for (auto _ : state) {
        const TableComparison comparison = CompareTables(grid, other);
        lines = comparison.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_CompareGridWithOtherTable)->Unit(benchmark::kMillisecond);

void BM_CompareTwoTableFiles(benchmark::State& state) {
    const std::vector<TableRecord> here = Table(), other = OtherTable();
    for (auto _ : state) {
        const TableComparison comparison = CompareTables(here, other);
        benchmark::DoNotOptimize(comparison.lines.data());
    }
}
BENCHMARK(BM_CompareTwoTableFiles)->Unit(benchmark::kMillisecond);

void BM_LoadDebianProvidersDatabase(benchmark::State& state) {
    if (!QFileInfo::exists(kDefaultProvidersPath)) {
        state.SkipWithError("mobile-broadband-provider-info is not installed");
        return;
    }
    qsizetype codes = 0;
    for (auto _ : state) {
        const ProviderDatabase db = ProviderDatabase::Load(kDefaultProvidersPath);
        codes = db.CodeCount();
        benchmark::DoNotOptimize(codes);
    }
    state.counters["codes"] = static_cast<double>(codes);
}
BENCHMARK(BM_LoadDebianProvidersDatabase)->Unit(benchmark::kMillisecond);

// The built-in code list alone, and with Debian's database: what the window
// reads on its worker thread after the first paint.
void BM_LoadCodeList(benchmark::State& state) {
    const QString path = state.range(0) ? QString::fromUtf8(kDefaultProvidersPath) : QString();
    qsizetype codes = 0;
    for (auto _ : state) {
        const ProviderDatabase db = ProviderDatabase::Load(path, kBuiltInCodeListPath);
        codes = db.CodeCount();
        benchmark::DoNotOptimize(codes);
    }
    state.counters["codes"] = static_cast<double>(codes);
}
BENCHMARK(BM_LoadCodeList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One tooltip's hint, over a mix of listed codes, unknown MNCs and unknown
// MCCs; Debian's database alone (0) and with the code list (1).
void BM_HintText(benchmark::State& state) {
    const ProviderDatabase db = ProviderDatabase::Load(
        kDefaultProvidersPath, state.range(0) ? QString::fromUtf8(kBuiltInCodeListPath) : QString());
    const std::string codes[] = {"250-01", "310-260", "250-99", "999-01", "505-02"};
    std::size_t k = 0;
    for (auto _ : state) {
        const QString hint = db.HintText(std::string_view(codes[k++ % 5]));
        benchmark::DoNotOptimize(hint.constData());
    }
}
BENCHMARK(BM_HintText)->Arg(0)->Arg(1);

// The lighter marks found anew, as after each change: one look-up per row,
// with codes from 200-00 up, most of which the database does not know.
void BM_FindUnknownCodes(benchmark::State& state) {
    const ProviderDatabase db = ProviderDatabase::Load(kDefaultProvidersPath);
    EntryModel grid;
    const std::vector<TableRecord> here = Table();
    ShowAsTexts(grid, here);
    std::size_t marked = 0;
    for (auto _ : state) {
        const UnknownCodes unknown = FindUnknownCodes(grid, db);
        marked = unknown.size();
        benchmark::DoNotOptimize(marked);
    }
    state.counters["marked"] = static_cast<double>(marked);
}
BENCHMARK(BM_FindUnknownCodes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
