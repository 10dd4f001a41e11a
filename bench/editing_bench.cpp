// Editing a 65,536-row table in the shown window, each command timed to the
// grid painted: undo and redo of every kind of step, a delete of 1,000
// selected rows, one keystroke in the find field, the marks after a change.
// BM_StepMemory reports what 1,000 steps add to the resident memory.
#include "format/PlmnFormat.h"
#include "platform/Dialogs.h"
#include "platform/RtlFile.h"
#include "table/EntrySteps.h"
#include "ui/GridSelection.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <malloc.h>
#include <functional>
#include <memory>

namespace {

// One short of the most entries a table may have, so that an add has room.
constexpr int kRows = 65535;

std::vector<TableRecord> Records(int count) {
    std::vector<TableRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int mcc = 100 + (i / 1000) % 900, mnc = i % 1000;
        TableRecord r;
        r.plmn = {static_cast<std::uint8_t>((mcc / 10 % 10) << 4 | mcc / 100),
                  static_cast<std::uint8_t>((mnc % 10) << 4 | mcc % 10),
                  static_cast<std::uint8_t>((mnc / 10 % 10) << 4 | mnc / 100)};
        r.band = static_cast<std::uint8_t>(1 + i % 15);
        r.name = "Operator " + std::string(static_cast<std::size_t>(i % 12), 'x') + std::to_string(i);
        records.push_back(std::move(r));
    }
    return records;
}

// Answers the open dialog with the prepared table.
class OpenAnswer : public DialogHost {
public:
    QString path;
    std::optional<QString> RunFileDialog(QWidget*, const FileDialogRequest&) override { return path; }
    TModalResult ShowMessage(QWidget*, const MessageRequest&) override { return mrOk; }
};

// A shown window with the table opened through File > Open.
struct Window {
    Window() {
        host.path = dir.filePath("plmn_text_table.bin");
        WriteFileBytes(host.path, SerializeTable(Records(kRows)));
        DialogHost::Install(&host);
        form = std::make_unique<TForm1>();
        form->show();
        form->Open1()->trigger();
        Paint();
    }
    ~Window() { DialogHost::Install(nullptr); }
    // Runs the event loop until what the command changed has been painted.
    static void Paint() { QCoreApplication::processEvents(); }

    QTemporaryDir dir;
    OpenAnswer host;
    std::unique_ptr<TForm1> form;
};

Window& Shared() {
    static Window window;
    return window;
}

// Makes one step of a kind on the table (as the window makes it).
using MakeStep = std::function<void(TForm1&)>;

void AddStep(TForm1& f) {
    f.Edit2()->setText(QStringLiteral("999"));
    f.Edit3()->setText(QStringLiteral("999"));
    f.Button1()->click();
}

void DeleteOne(TForm1& f) {
    SelectEntryRows(*f.StringGrid1(), {2});  // early: almost every number changes
    f.Button2()->click();
}

void DeleteThousand(TForm1& f) {
    std::vector<int> rows(1000);
    for (int i = 0; i < 1000; ++i) rows[i] = 100 + i;
    SelectEntryRows(*f.StringGrid1(), rows);
    f.Button2()->click();
}

void Rename(TForm1& f) {
    EntryGrid& g = *f.StringGrid1();
    const int row = g.RowCount() / 2;
    f.undoStack->push(new RenameEntryStep(g.Model(), row, g.Cells(colName, row) + "!"));
}

void Move(TForm1& f) {
    EntryGrid& g = *f.StringGrid1();
    f.undoStack->push(new MoveEntryStep(g.Model(), 3, g.RowCount() - 2));
}

// Edit > Replace... of "Operator" by "Op" in every name, through Replace all.
void ReplaceAll(TForm1& f) {
    f.replaceAction->trigger();
    f.findBar->field->setText(QStringLiteral("Operator"));
    f.findBar->replaceField->setText(QStringLiteral("Op"));
    Window::Paint();
    f.findBar->replaceAllButton->click();
    f.findBar->Close();
}

// Times undo (redo: false) or redo of one step of a kind, each to the painted grid.
void UndoRedo(benchmark::State& state, const MakeStep& make, bool redo) {
    TForm1& f = *Shared().form;
    f.undoStack->clear();
    make(f);
    Window::Paint();
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            f.undoStack->undo();
            Window::Paint();
            state.ResumeTiming();
            f.undoStack->redo();
            Window::Paint();
        } else {
            f.undoStack->undo();
            Window::Paint();
            state.PauseTiming();
            f.undoStack->redo();
            Window::Paint();
            state.ResumeTiming();
        }
    }
    f.undoStack->undo();
    f.undoStack->clear();
    Window::Paint();
}

void BM_DeleteThousandSelected(benchmark::State& state) {
    TForm1& f = *Shared().form;
    for (auto _ : state) {
        state.PauseTiming();
        f.undoStack->clear();
        std::vector<int> rows(1000);
        for (int i = 0; i < 1000; ++i) rows[i] = 100 + i;
        SelectEntryRows(*f.StringGrid1(), rows);
        Window::Paint();
        state.ResumeTiming();
        f.Button2()->click();
        Window::Paint();
        state.PauseTiming();
        f.undoStack->undo();
        Window::Paint();
        state.ResumeTiming();
    }
    f.undoStack->clear();
}

// Replace all in every one of the 65,535 names, painted (the find bar open on them).
void BM_ReplaceAll(benchmark::State& state) {
    TForm1& f = *Shared().form;
    f.undoStack->clear();
    f.replaceAction->trigger();
    f.findBar->field->setText(QStringLiteral("Operator"));
    f.findBar->replaceField->setText(QStringLiteral("Op"));
    Window::Paint();
    for (auto _ : state) {
        f.findBar->replaceAllButton->click();
        Window::Paint();
        state.PauseTiming();
        f.undoStack->undo();
        Window::Paint();
        state.ResumeTiming();
    }
    f.findBar->Close();
    f.undoStack->clear();
    Window::Paint();
}

// Ctrl+A on the rows a find shows (every twelfth row: 5,461), then Delete, painted.
void BM_DeleteShown(benchmark::State& state) {
    TForm1& f = *Shared().form;
    f.undoStack->clear();
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.findAction->trigger();
        f.findBar->field->clear();
        f.findBar->field->setText(QStringLiteral("Operator xxxxxxxxxxx"));
        Window::Paint();
        shown = f.StringGrid1()->ShownRowCount();
        state.ResumeTiming();
        f.selectAllAction->trigger();
        Window::Paint();
        f.deleteEntryAction->trigger();
        Window::Paint();
        state.PauseTiming();
        f.undoStack->undo();
        f.findBar->Close();
        Window::Paint();
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
    f.undoStack->clear();
    Window::Paint();
}

// One keystroke in the find field at 65,536 rows: the rows filtered and painted.
void BM_FindKeystroke(benchmark::State& state) {
    TForm1& f = *Shared().form;
    f.findAction->trigger();
    f.findBar->field->clear();
    Window::Paint();
    const QString typed = QStringLiteral("Operator x");
    int at = 0;
    for (auto _ : state) {
        // Typing "Operator x" and taking it back again, one key at a time.
        if (at < typed.size()) f.findBar->field->setText(typed.left(++at));
        else f.findBar->field->setText(typed.left(typed.size() - (++at - typed.size())));
        if (at == 2 * typed.size()) at = 0;
        Window::Paint();
    }
    f.findBar->Close();
    Window::Paint();
}

// Marks found anew after a change (a rename) at 65,536 rows, painted.
void BM_MarksAfterChange(benchmark::State& state) {
    TForm1& f = *Shared().form;
    f.undoStack->clear();
    for (auto _ : state) {
        Rename(f);  // the step's push finds the marks again
        Window::Paint();
        state.PauseTiming();
        f.undoStack->undo();
        f.undoStack->clear();
        Window::Paint();
        state.ResumeTiming();
    }
    state.counters["marked"] = static_cast<double>(f.Problems().size());
}

// The bytes the heap hands out at the moment: what is held, not what the
// process has kept from the system.
double HeapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What 1,000 steps (adds, deletes, renames, moves in turn) add to the resident memory.
void BM_StepMemory(benchmark::State& state) {
    for (auto _ : state) {
        TForm1& f = *Shared().form;
        f.undoStack->clear();
        Window::Paint();
        const long before = ResidentKiB();
        const double heapBefore = HeapInUseMB();
        for (int i = 0; i < 1000; ++i) {
            switch (i % 4) {
            case 0:
                f.Edit1()->setText(QStringLiteral("Added %1").arg(i));
                f.Edit2()->setText(QStringLiteral("999"));
                f.Edit3()->setText(QStringLiteral("%1").arg(i, 3, 10, QChar(u'0')));
                f.Button1()->click();
                break;
            case 1:
                SelectEntryRows(*f.StringGrid1(), {1 + i * 37 % (f.StringGrid1()->RowCount() - 1)});
                f.Button2()->click();
                break;
            case 2: Rename(f); break;
            case 3: Move(f); break;
            }
        }
        Window::Paint();
        const long after = ResidentKiB();
        state.counters["steps"] = f.undoStack->count();
        state.counters["added_MB"] = (after - before) / 1024.0;
        state.counters["heap_MB"] = HeapInUseMB() - heapBefore;
        state.PauseTiming();
        while (f.undoStack->canUndo()) f.undoStack->undo();
        f.undoStack->clear();
        Window::Paint();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // First, while the table is as loaded: what 1,000 steps add to the resident memory.
    benchmark::RegisterBenchmark("BM_StepMemory", BM_StepMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, MakeStep> kinds[] = {
        {"Add", AddStep},   {"DeleteOne", DeleteOne}, {"DeleteThousand", DeleteThousand},
        {"Rename", Rename}, {"Move", Move},           {"ReplaceAll", ReplaceAll},
    };
    for (const auto& [name, make] : kinds) {
        benchmark::RegisterBenchmark((std::string("BM_Undo/") + name).c_str(), [make = make](benchmark::State& s) {
            UndoRedo(s, make, false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Redo/") + name).c_str(), [make = make](benchmark::State& s) {
            UndoRedo(s, make, true);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DeleteThousandSelected", BM_DeleteThousandSelected)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FindKeystroke", BM_FindKeystroke)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReplaceAll", BM_ReplaceAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DeleteShown", BM_DeleteShown)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MarksAfterChange", BM_MarksAfterChange)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
