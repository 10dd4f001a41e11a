// The order of the names, and of the MCC-MNC texts, of a table in the
// user's locale and the table's code page, kept from one sort to the next.
//
// A row's text gets its collation key (QCollator, case sensitive) once: the
// row keeps the id of that key until the text is written, and a sort then
// makes keys only for the rows that have none, merges those into the keys
// already in order and ranks every row by its id. A new locale or code page
// forgets every key (Generation() moves on). The keys of a table just opened
// are made on threads of their own, which a sort waits for.
//
// The plain way, a key for every row and a stable sort by key, gives the
// same order: the sort tests hold the two together.
#pragma once

#include "format/CodePage.h"

#include <QLocale>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SortKeys {
public:
    enum Kind { kNames = 0, kCodes = 1 };
    static constexpr std::uint32_t kNoKey = UINT32_MAX;

    SortKeys();
    // A thread still making keys is waited for.
    ~SortKeys();
    SortKeys(const SortKeys&) = delete;
    SortKeys& operator=(const SortKeys&) = delete;

    // Forgets every key when the locale or the code page `page` is no longer
    // the one they were made in.
    void Check(CodePageId page);
    // Moves on whenever the ids given out so far no longer hold.
    std::uint64_t Generation() const { return generation_; }

    // The rank of each row's text (name bytes, or MCC-MNC texts): equal
    // texts share a rank, a text with a smaller key has a smaller rank.
    // ids[i] is the key id of row i, or kNoKey, when it gets one now (Check first).
    // `progress` hears 0..100 while new keys are made.
    std::vector<std::uint32_t> Ranks(Kind kind, const std::vector<std::string_view>& texts,
                                     std::vector<std::uint32_t>& ids,
                                     const std::function<void(int percent)>& progress = {});

    // Forgets every key and, for a table of many entries, starts making the
    // keys of the names and codes of the records of `table` (a table file's
    // bytes, whole records) in the code page `page` on threads of their own; true when it did: the
    // rows then have the ids 0..N-1 in file order.
    bool Prepare(std::shared_ptr<const std::string> table, std::size_t records, CodePageId page);

    struct Column;

private:
    void Adopt();  // takes what Prepare's threads made, waiting for them
    void Forget(CodePageId page);

    std::uint64_t generation_ = 1;
    QLocale locale_;
    CodePageId page_;
    std::unique_ptr<Column> columns_[2];
    std::future<std::unique_ptr<Column>> prepared_[2];
};
