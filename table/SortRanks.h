// The keys that order the entry rows by name and by MCC-MNC text, kept by
// the entry model from one sort to the next.
//
// Every distinct key gets an id once; a row keeps the id of its name and of
// its MCC-MNC text (EntryModel's stored rows), and loses it when that cell is
// written. A sort then gives a key only to the rows that have none, merges
// those keys into the ones already in order (binary search), and ranks every
// row by its id, so that after an edit it costs the changed rows, not the
// table. The keys are those of a locale and a code page: once either of them
// changes, every id is forgotten (Generation() moves on).
//
// A table of kPreparedSortRows records or more gets the keys of its records
// as loaded on a worker thread, a moment after the load.
#pragma once

#include "format/CodePage.h"

#include <QLocale>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Tables of at least this many rows get their keys made in the background.
inline constexpr int kPreparedSortRows = 5000;

class SortRanks {
public:
    static constexpr std::uint32_t kUnranked = UINT32_MAX;
    static constexpr int kKeys = 2;  // 0: by name, 1: by MCC-MNC text

    SortRanks();
    ~SortRanks();
    SortRanks(const SortRanks&) = delete;
    SortRanks& operator=(const SortRanks&) = delete;

    // Forgets every key, and for a table of kPreparedSortRows records or
    // more starts making the keys of the `records` records of `bytes` on
    // another thread; the work for an earlier table is dropped.
    void Prepare(std::shared_ptr<const std::string> bytes, int records);
    // Moves on whenever the ids given out so far no longer hold.
    std::uint64_t Generation() const { return generation_; }
    // Forgets every key when the locale or the code page is no longer the
    // one they were made in.
    void Check();

    // Whether the keys of the records of `bytes` are at hand; with `wait`, waits
    // for the background work when it is still running.
    bool HasLoaded(const std::string* bytes, bool wait);
    // The id of the key of the record that starts at `at` (HasLoaded first).
    std::uint32_t LoadedId(int key, std::uint32_t at) const;

    // Ids for cells' texts: equal texts get one id, known texts the id they
    // have. `progress` hears 0..100 while the keys are made.
    std::vector<std::uint32_t> Insert(int key, const std::vector<std::string>& cells,
                                      const std::function<void(int percent)>& progress = {});
    // The rank of every id: ranks[id] is the number of smaller keys.
    std::vector<std::uint32_t> RankOfIds(int key) const;

    struct Pool;
    struct Work;

private:
    void Adopt();

    std::uint64_t generation_ = 0;
    QLocale locale_;
    CodePageId page_;
    std::unique_ptr<Pool> pools_[kKeys];
    std::shared_ptr<Work> work_;                   // the background work for the table loaded last
    std::shared_ptr<const std::string> loaded_;    // the bytes whose records have ids, once adopted
    std::vector<std::uint32_t> starts_;            // where each of its records starts
    std::vector<std::uint32_t> recordIds_[kKeys];  // index = record
};
