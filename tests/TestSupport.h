// Small fixtures shared by the tests: generated tables, an independent
// encoder for the file layout, and file helpers in a temporary folder.
#pragma once

#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "table/EntryModel.h"
#include "table/Editing.h"
#include "table/TableFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// One record spelled out field by field, encoded without the code under test.
struct Rec {
    std::uint8_t b0, b1, b2, band;
    std::string name;
};

inline std::string Encode(const std::vector<Rec>& recs) {
    std::string out;
    for (const Rec& r : recs) {
        out += static_cast<char>(r.b0);
        out += static_cast<char>(r.b1);
        out += static_cast<char>(r.b2);
        out += static_cast<char>(r.band);
        out += static_cast<char>(static_cast<std::uint8_t>(r.name.size()));
        out += r.name;
    }
    return out;
}

// The records spelled out, as table records.
inline std::vector<TableRecord> Records(const std::vector<Rec>& recs) {
    std::vector<TableRecord> records;
    for (const Rec& r : recs) records.push_back({{r.b0, r.b1, r.b2}, r.band, r.name});
    return records;
}

// A table of `count` records with varied PLMNs, bands and names, including
// a name of length 0, one of length 255 and every byte value in names.
inline std::vector<Rec> GeneratedTable(int count) {
    std::vector<Rec> recs;
    for (int i = 0; i < count; ++i) {
        Rec r;
        r.b0 = static_cast<std::uint8_t>((i * 37 + 0x21) & 0xFF);
        r.b1 = static_cast<std::uint8_t>((i % 3 == 0) ? (0xF0 | (i % 10)) : ((i * 7) & 0xFF));
        r.b2 = static_cast<std::uint8_t>((i * 11) & 0xFF);
        r.band = static_cast<std::uint8_t>(i % 0x22);
        if (i == 0) r.name = "";
        else if (i == 1) r.name = std::string(255, 'W');
        else if (i == 2) {
            for (int b = 0; b < 128; ++b) r.name += static_cast<char>(b);
        } else if (i == 3) {
            for (int b = 128; b < 256; ++b) r.name += static_cast<char>(b);
        } else r.name = "Op " + std::to_string(i) + ((i % 5 == 0) ? " \xCC\xD2\xD1" : "");
        recs.push_back(r);
    }
    return recs;
}

// The MCC-MNC texts of records, in their order.
inline std::vector<std::string> CodesOf(const std::vector<TableRecord>& records) {
    std::vector<std::string> codes;
    for (const TableRecord& r : records) codes.push_back(PlmnToText(r.plmn[0], r.plmn[1], r.plmn[2]));
    return codes;
}

inline QString WriteTemp(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    return path;
}

inline std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    return std::string(all.constData(), static_cast<std::size_t>(all.size()));
}

// A path as messages show it: with the system's own separators.
inline QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

inline QString FixturePath() { return QStringLiteral(QUENNEL_FIXTURE_DIR "/real_plmn_text_table.bin"); }

#ifndef _WIN32
// Runs `action` with the process's file size limited to `bytes`: the system
// then refuses a longer write as a full disk would.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& action) {
    struct Restore {
        rlimit limit{};
        void (*handler)(int) = nullptr;
        ~Restore() {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore;
    getrlimit(RLIMIT_FSIZE, &restore.limit);
    restore.handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = restore.limit;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    action();
}

#endif

// Aborts the test program, naming what hung, when it is still alive after
// `limit`: a call that blocks must fail the test, not stall the run.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string what)
        : thread_([this, limit, what = std::move(what)] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

// The file bytes of a model's entries in grid order, as Save writes them.
inline std::string ModelBytes(const EntryModel& model) {
    std::string out;
    for (const Entry& entry : model.Entries()) AppendRecord(entry.record, out);
    return out;
}

// The records as a table's entries, numbered 1..N.
inline void LoadRecords(EntryModel& model, const std::vector<TableRecord>& records) {
    model.Load(SerializeTable(records));
}

// The texts of one grid row, a cell per column (row 0: the captions).
using CellRow = std::vector<std::string>;
inline CellRow RowCells(const EntryModel& model, int row) {
    CellRow cells;
    for (int c = 0; c < kEntryColumns; ++c) cells.push_back(model.Cells(c, row));
    return cells;
}

// Every row's cells, the header included.
inline std::vector<CellRow> Snapshot(const EntryModel& model) {
    std::vector<CellRow> rows;
    for (int r = 0; r < model.RowCount(); ++r) rows.push_back(RowCells(model, r));
    return rows;
}

// A new entry checked as Add checks it and, when good, put in as the new
// bottom row numbered N + 1, as the add step puts it.
struct AddResult {
    bool added = false;
    int row = 0;
    QString message;
    EntryField field = EntryField::None;
};
inline AddResult AddNewEntry(EntryModel& model, const NewEntry& in) {
    EntryCheck check = CheckNewEntry(model, in);
    if (!check.record) return {false, 0, check.message, check.field};
    const int row = model.RowCount();
    model.InsertRows(row, {Entry{row, std::move(*check.record)}});
    return {true, row, {}, EntryField::None};
}

}  // namespace testsupport
