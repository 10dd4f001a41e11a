// The editor's commands on tables from a real table's size (1,000 rows) to a
// large merged one (65,536): load, save, add with its duplicate check,
// delete with its renumbering, and one keystroke in the in-place editor.
// The grid is a shown widget on the offscreen platform, so every signal the
// commands send reaches a real view.
#include "format/PlmnFormat.h"
#include "platform/RtlFile.h"
#include "table/Editing.h"
#include "table/EntryTable.h"
#include "table/Saving.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Records with distinct three-digit MCC-MNC codes and names of 4..20 bytes.
std::vector<TableRecord> Records(int count) {
    std::vector<TableRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int mcc = 100 + (i / 1000) % 900, mnc = i % 1000;
        const int d1 = mcc / 100, d2 = mcc / 10 % 10, d3 = mcc % 10;
        const int m1 = mnc / 100, m2 = mnc / 10 % 10, m3 = mnc % 10;
        TableRecord r;
        r.plmn = {static_cast<std::uint8_t>(d2 << 4 | d1), static_cast<std::uint8_t>(m3 << 4 | d3),
                  static_cast<std::uint8_t>(m2 << 4 | m1)};
        r.band = static_cast<std::uint8_t>(1 + i % 15);
        r.name = "Operator " + std::string(static_cast<std::size_t>(i % 12), 'x') + std::to_string(i);
        records.push_back(std::move(r));
    }
    return records;
}

struct Table {
    explicit Table(int count) : records(Records(count)) {
        grid.resize(409, 487);
        grid.show();
        path = dir.filePath("plmn_text_table.bin");
        WriteFileBytes(path, SerializeTable(records));
        Reload();
    }
    void Reload() {
        PrepareEntryGrid(grid);
        ShowTable(grid, records);
    }
    std::vector<TableRecord> records;
    TStringGrid grid;
    QTemporaryDir dir;
    QString path;
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond);
}

void BM_Load(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) LoadTable(table.grid, table.path);
}
BENCHMARK(BM_Load)->Apply(Sizes);

void BM_Save(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) SaveTable(table.grid.Model(), table.path);
}
BENCHMARK(BM_Save)->Apply(Sizes);

void BM_Add(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    const NewEntry entry{"New operator", "999", "999", "0x01"};
    const int rows = table.grid.RowCount();
    for (auto _ : state) {
        const AddOutcome outcome = AddEntry(table.grid, entry);
        ScrollToNewRow(table.grid, outcome.row);
        if (!outcome.added) state.SkipWithError("not added");
        state.PauseTiming();
        table.grid.SetRowCount(rows);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Add)->Apply(Sizes);

void BM_Delete(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        table.Reload();
        table.grid.SetCurrent(colName, 2);  // early in the table: almost every number changes
        state.ResumeTiming();
        DeleteEntry(table.grid);
    }
}
BENCHMARK(BM_Delete)->Apply(Sizes);

void BM_Keystroke(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)));
    TStringGrid& grid = table.grid;
    grid.OnSetEditText = [&grid](int, int row, const std::string&) { UpdateNameLength(grid, row); };
    grid.OnCreateEditor = [](QLineEdit& editor, int, int) { LimitNameInput(editor); };
    const int row = grid.RowCount() / 2;
    grid.SetTopRow(row);
    grid.SetCurrent(colName, row);
    SelectNameCell(grid);
    grid.edit(grid.ViewIndex(colName, row));
    auto* editor = grid.findChild<QLineEdit*>();
    if (!editor) {
        state.SkipWithError("no editor");
        return;
    }
    editor->end(false);
    for (auto _ : state) {
        QTest::keyClick(editor, Qt::Key_A);
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Keystroke)->Arg(1000)->Arg(10000)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
