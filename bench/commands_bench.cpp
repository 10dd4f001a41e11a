// The editor's commands as the user waits for them, on tables from a real
// table's size (1,000 rows) to a large merged one (65,536): the main window
// is shown on the offscreen platform, each command goes through the window's
// own handler or control, and the clock runs from the command until the grid
// has painted its result.
//
// Open is the first open in a fresh window: every iteration builds and shows
// a new window with the clock stopped, so the load's allocations and the
// view's first layout are part of the figure.
#include "bench/BenchDialogs.h"
#include "format/PlmnFormat.h"
#include "platform/RtlFile.h"
#include "table/EntrySteps.h"
#include "table/TableFile.h"
#include "table/Sorting.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <stdexcept>

namespace {

BenchDialogs* g_dialogs = nullptr;

// Records with distinct three-digit MCC-MNC codes and names of 10..30 bytes.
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

// A table file of `count` records in a temporary folder.
struct TableFile {
    // equalCodes: every record carries the code 250-01, as a hostile table may.
    explicit TableFile(int count, bool equalCodes = false) : rows(count + 1) {
        path = dir.filePath(QStringLiteral("plmn_text_table.bin"));
        std::vector<TableRecord> records = Records(count);
        if (equalCodes)
            for (TableRecord& r : records) r.plmn = {0x52, 0xF0, 0x10};
        WriteFileBytes(path, SerializeTable(records));
    }
    QTemporaryDir dir;
    QString path;
    int rows;  // grid rows once loaded, the header included
};

// Counts the paints of the grid's viewport.
class GridPaints : public QObject {
public:
    explicit GridPaints(QWidget* viewport) : viewport_(viewport) { viewport->installEventFilter(this); }

    // Runs the event loop until the grid has painted after the command that
    // has just returned, and on until a pass brings no further paint: a
    // layout the view put off to the event loop, and the paint after it, are
    // part of what the user waits for. A command whose result needs no paint
    // of the grid gets one all the same, so every figure ends with one.
    void Wait() {
        if (!viewport_->isVisible()) throw std::logic_error("the grid is not shown");
        paints_ = 0;
        viewport_->update();
        QElapsedTimer waited;
        waited.start();
        while (paints_ == 0) {
            Pass();
            if (waited.elapsed() > 10000) throw std::runtime_error("the grid did not paint");
        }
        int seen = 0;
        do {
            seen = paints_;
            Pass();
        } while (paints_ != seen);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

private:
    static void Pass() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    QWidget* viewport_;
    int paints_ = 0;
};

// A fresh main window, shown and painted, the grid still empty and hidden.
struct Window {
    Window() {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) throw std::runtime_error("the window was not exposed");
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    ~Window() { form.hide(); }

    // File > Open with the dialog answered by `path`, until the grid has painted.
    void Open(const QString& path) {
        g_dialogs->fileAnswers.push_back(path);
        form.Open1()->trigger();
        paints.Wait();
    }

    TForm1 form;
    EntryGrid& grid = *form.StringGrid1();
    GridPaints paints{form.StringGrid1()->viewport()};
};

// Stops the benchmark when a command was refused or did not do its work.
bool Failed(benchmark::State& state, bool ok, const char* what) {
    if (!g_dialogs->message.isEmpty()) {
        const std::string text = "message box: " + g_dialogs->message.toStdString();
        g_dialogs->message.clear();
        state.SkipWithError(text.c_str());
        return true;
    }
    if (!ok) {
        state.SkipWithError(what);
        return true;
    }
    return false;
}

// Five runs of each; the medians are the figures to go by on a shared machine.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(65536)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_Open(benchmark::State& state) {
    const TableFile file(static_cast<int>(state.range(0)));
    long faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        const long before = MinorFaults();
        state.ResumeTiming();
        window->Open(file.path);
        state.PauseTiming();
        faults += MinorFaults() - before;
        const bool loaded = window->grid.RowCount() == file.rows;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);  // the next open gets its memory from the system, as in a fresh process
        if (Failed(state, loaded, "the table was not loaded")) break;
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Open)->Apply(Sizes);

// Save right after a sort by name: the rows go back into number order first.
void BM_SaveAfterSort(benchmark::State& state) {
    const TableFile file(static_cast<int>(state.range(0)));
    const std::string bytes = ReadFileBytes(file.path);
    Window window;
    window.Open(file.path);
    for (auto _ : state) {
        state.PauseTiming();
        window.form.RadioGroup1()->Button(sortByName)->click();
        window.paints.Wait();
        state.ResumeTiming();
        window.form.Save1()->trigger();
        window.paints.Wait();
    }
    Failed(state, ReadFileBytes(file.path) == bytes && window.form.RadioGroup1()->ItemIndex() == sortUnsorted,
           "the saved table differs from the opened one");
}
BENCHMARK(BM_SaveAfterSort)->Apply(Sizes);

// A table holds at most 65,536 entries: an add is timed on a table of one
// fewer at that size.
int RoomForOneMore(benchmark::State& state) { return std::min(static_cast<int>(state.range(0)), 65535); }

// A new entry added at the bottom of the table while the view shows its top.
void BM_Add(benchmark::State& state) {
    const TableFile file(RoomForOneMore(state));
    Window window;
    window.Open(file.path);
    TForm1& form = window.form;
    form.Edit1()->setText(QStringLiteral("New operator"));
    form.Edit2()->setText(QStringLiteral("999"));
    form.Edit3()->setText(QStringLiteral("999"));
    form.ComboBox1()->setEditText(QStringLiteral("0x01"));
    for (auto _ : state) {
        state.PauseTiming();
        if (window.grid.RowCount() > file.rows)
            window.grid.Model().RemoveRows(file.rows, window.grid.RowCount() - file.rows);
        window.grid.SetTopRow(1);
        window.paints.Wait();
        state.ResumeTiming();
        form.Button1()->click();
        window.paints.Wait();
        state.PauseTiming();
        if (Failed(state, window.grid.RowCount() == file.rows + 1, "the entry was not added")) break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Add)->Apply(Sizes);

// Deleting the second entry: every entry after it is renumbered.
void DeleteSecondEntry(benchmark::State& state, bool equalCodes) {
    const TableFile file(static_cast<int>(state.range(0)), equalCodes);
    Window window;
    window.Open(file.path);
    for (auto _ : state) {
        state.PauseTiming();
        window.form.undoStack->clear();
        LoadTable(window.grid, file.path);
        window.grid.SetTopRow(1);
        window.grid.SetCurrent(colName, 2);
        window.paints.Wait();
        state.ResumeTiming();
        window.form.Button2()->click();
        window.paints.Wait();
        state.PauseTiming();
        if (Failed(state, window.grid.RowCount() == file.rows - 1, "the entry was not deleted")) break;
        state.ResumeTiming();
    }
}

void BM_Delete(benchmark::State& state) { DeleteSecondEntry(state, false); }
BENCHMARK(BM_Delete)->Apply(Sizes);

// A hostile table: 20,000 records of one code, each marked as shared.
void EqualCodes(benchmark::internal::Benchmark* b) {
    b->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void BM_OpenEqualCodes(benchmark::State& state) {
    const TableFile file(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->Open(file.path);
        state.PauseTiming();
        const bool marked = window->form.Problems().size() == static_cast<std::size_t>(file.rows - 1);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Failed(state, marked, "the rows were not marked")) break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEqualCodes)->Apply(EqualCodes);

void BM_DeleteEqualCodes(benchmark::State& state) { DeleteSecondEntry(state, true); }
BENCHMARK(BM_DeleteEqualCodes)->Apply(EqualCodes);

void BM_SortByName(benchmark::State& state) {
    const TableFile file(static_cast<int>(state.range(0)));
    Window window;
    window.Open(file.path);
    TRadioGroup& group = *window.form.RadioGroup1();
    for (auto _ : state) {
        state.PauseTiming();
        group.Button(sortUnsorted)->click();
        window.paints.Wait();
        state.ResumeTiming();
        group.Button(sortByName)->click();
        window.paints.Wait();
    }
    Failed(state, group.ItemIndex() == sortByName, "the rows were not sorted");
}
BENCHMARK(BM_SortByName)->Apply(Sizes);

// A sort by name or by MCC-MNC as the user clicks it a moment after the
// open (the keys of the rows as loaded are made in the background meanwhile),
// or right after an edit: an entry added and another renamed since the last
// sort. Each is timed to the painted grid.
void SortAfter(benchmark::State& state, int itemIndex, bool edited) {
    const TableFile file(edited ? RoomForOneMore(state) : static_cast<int>(state.range(0)));
    std::unique_ptr<Window> window;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!window || !edited) {
            window.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            window = std::make_unique<Window>();
            window->Open(file.path);
            QTest::qWait(500);  // the user's moment between seeing the table and clicking
        }
        TForm1& form = window->form;
        if (edited) {
            form.RadioGroup1()->Button(sortUnsorted)->click();
            if (window->grid.RowCount() > file.rows) {  // the rename and the add before go, keeping the room
                form.undoStack->undo();
                form.undoStack->undo();
            }
            form.Edit1()->setText(QStringLiteral("New operator"));
            form.Edit2()->setText(QStringLiteral("999"));
            form.Edit3()->setText(QStringLiteral("%1").arg(++added % 1000, 3, 10, QChar(u'0')));
            form.ComboBox1()->setEditText(QStringLiteral("0x01"));
            form.Button1()->click();
            const int row = window->grid.RowCount() / 3;
            window->grid.SetCurrent(colName, row);
            form.undoStack->push(new RenameEntryStep(window->grid.Model(), row, "Renamed " + std::to_string(row)));
        }
        window->paints.Wait();
        state.ResumeTiming();
        form.RadioGroup1()->Button(itemIndex)->click();
        window->paints.Wait();
        state.PauseTiming();
        const bool sorted = form.RadioGroup1()->ItemIndex() == itemIndex;
        state.ResumeTiming();
        if (Failed(state, sorted, "the rows were not sorted")) break;
    }
}

// Each of these iterations opens a window and waits half a second: a few
// of them make the figure, not as many as the timed part alone would ask for.
void FewSizes(benchmark::internal::Benchmark* b) { Sizes(b->Iterations(4)); }
void BM_SortByNameAfterOpen(benchmark::State& state) { SortAfter(state, sortByName, false); }
BENCHMARK(BM_SortByNameAfterOpen)->Apply(FewSizes);
void BM_SortByMccMncAfterOpen(benchmark::State& state) { SortAfter(state, sortByMccMnc, false); }
BENCHMARK(BM_SortByMccMncAfterOpen)->Apply(FewSizes);
void BM_SortByNameAfterEdits(benchmark::State& state) { SortAfter(state, sortByName, true); }
BENCHMARK(BM_SortByNameAfterEdits)->Apply(Sizes);
void BM_SortByMccMncAfterEdits(benchmark::State& state) { SortAfter(state, sortByMccMnc, true); }
BENCHMARK(BM_SortByMccMncAfterEdits)->Apply(Sizes);

// The name cell of an entry in the middle of the table, ready for the
// in-place editor, as a double-click leaves it.
void ReadyToRename(Window& window) {
    EntryGrid& grid = window.grid;
    const int row = grid.RowCount() / 2;
    grid.SetTopRow(row - 5);
    grid.SetCurrent(colName, row);
    window.form.Cloc();
    window.paints.Wait();
}

// The in-place editor, opened with F2 when it is not open yet.
QLineEdit* NameEditor(Window& window) {
    EntryGrid& grid = window.grid;
    if (!grid.indexWidget(grid.currentIndex())) {
        QTest::keyClick(&grid, Qt::Key_F2);
        window.paints.Wait();
    }
    return qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
}

// One keystroke in the in-place name editor: a letter, then Backspace.
void BM_Keystroke(benchmark::State& state) {
    const TableFile file(static_cast<int>(state.range(0)));
    Window window;
    window.Open(file.path);
    ReadyToRename(window);
    QLineEdit* editor = NameEditor(window);
    if (Failed(state, editor != nullptr, "no editor")) return;
    editor->end(false);
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(editor, typed ? Qt::Key_Backspace : Qt::Key_A);
        typed = !typed;
        window.paints.Wait();
    }
    Failed(state, true, "");
}
BENCHMARK(BM_Keystroke)->Apply(Sizes);

// Enter that keeps a changed name: the editor closes, the cell keeps the
// new name and the title bar marks the change.
void BM_Rename(benchmark::State& state) {
    const TableFile file(static_cast<int>(state.range(0)));
    Window window;
    window.Open(file.path);
    ReadyToRename(window);
    bool typed = false;
    for (auto _ : state) {
        state.PauseTiming();
        QLineEdit* editor = NameEditor(window);
        if (Failed(state, editor != nullptr, "no editor")) break;
        editor->end(false);
        QTest::keyClick(editor, typed ? Qt::Key_Backspace : Qt::Key_A);
        typed = !typed;
        window.paints.Wait();
        state.ResumeTiming();
        QTest::keyClick(editor, Qt::Key_Return);
        window.paints.Wait();
        state.PauseTiming();
        if (Failed(state, window.form.Modified() && !window.grid.indexWidget(window.grid.currentIndex()),
                   "the name was not kept"))
            break;
        window.form.undoStack->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Rename)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at every new window that it has no use
    // for size hints; nothing else it says is dropped.
    static const QtMessageHandler defaultHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints"))) defaultHandler(type, context, text);
    });
    QApplication app(argc, argv);
    // A real locale, so the names are sorted through the collator as a user's are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    BenchDialogs dialogs;
    g_dialogs = &dialogs;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
