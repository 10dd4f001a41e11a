#include "table/Sorting.h"

#include <QCoreApplication>

#include "format/CodePage.h"
#include "platform/RtlFile.h"
#include "table/EntryModel.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Progress positions where reading the keys ends and where sorting ends;
// moving the rows takes the rest up to 100.
constexpr int kKeysRead = 70;
constexpr int kSorted = 90;

// Passes positions on only when they go up, so the bar never steps back and
// the receiver is not called twice for one position.
class ProgressReport {
public:
    explicit ProgressReport(const std::function<void(int)>& sink) : sink_(sink) {}
    void operator()(int position) {
        if (!sink_ || position <= last_) return;
        last_ = position;
        sink_(position);
    }

private:
    const std::function<void(int)>& sink_;
    int last_ = -1;
};

// A name or MCC-MNC text as the collator of a real locale orders it.
// QCollator::compare puts the empty text before every other text, while the
// collator's keys make a text of nothing but ignorable characters (control
// characters, say) equal to the empty one; leading with the flag gives the
// comparison's order.
struct TextKey {
    bool nonEmpty;
    QCollatorSortKey key;

    bool operator<(const TextKey& other) const {
        if (nonEmpty != other.nonEmpty) return !nonEmpty;
        return key.compare(other.key) < 0;
    }
};

int NumberKey(const std::string& text, int row) {
    const std::optional<int> value = SequenceNumber(text);
    if (!value) {
        RaiseInOutError(kInvalidNumericInput, QCoreApplication::translate("Sorting", "The sequence number \"%1\" in row %2 is not a whole number")
                                                  .arg(EntryModel::DisplayText(text))
                                                  .arg(row)
                                                  .toStdString());
    }
    return *value;
}

// The sequence number of every entry row (numbers[0] for grid row 1).
std::vector<int> ReadNumbers(const EntryModel& grid) {
    const int entries = grid.RowCount() - 1;
    std::vector<int> numbers;
    numbers.reserve(entries);
    for (int row = 1; row <= entries; ++row) {
        const std::optional<int> number = grid.EntryNumber(row);
        numbers.push_back(number ? *number : NumberKey(grid.Cells(colNumber, row), row));
    }
    return numbers;
}

// One key per entry row (keys[0] for grid row 1), with progress up to kKeysRead.
template <class Key, class MakeKey>
std::vector<Key> ReadKeys(const EntryModel& grid, int column, MakeKey makeKey, ProgressReport& report) {
    const int entries = grid.RowCount() - 1;
    const int step = std::max(1, entries / 10);
    std::vector<Key> keys;
    keys.reserve(entries);
    for (int row = 1; row <= entries; ++row) {
        keys.push_back(makeKey(grid.Cells(column, row), row));
        if (row % step == 0) report(static_cast<int>(static_cast<long long>(kKeysRead) * row / entries));
    }
    return keys;
}

}  // namespace

std::vector<int> NumberOrder(const std::vector<int>& numbers) {
    const int entries = static_cast<int>(numbers.size());
    std::vector<int> rows(entries, 0);
    bool permutation = true;
    for (int i = 0; i < entries && permutation; ++i) {
        const int n = numbers[i];
        permutation = n >= 1 && n <= entries && rows[n - 1] == 0;
        if (permutation) rows[n - 1] = i + 1;
    }
    if (permutation) return rows;
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&numbers](int a, int b) { return numbers[a - 1] < numbers[b - 1]; });
    return rows;
}

namespace {

// The grid rows in key order; equal keys keep their order.
template <class Key>
std::vector<int> SortedRows(const std::vector<Key>& keys) {
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return keys[a - 1] < keys[b - 1]; });
    return rows;
}

// Calls use(makeKey) with the maker of the keys that order names and MCC-MNC
// texts in a locale: makeKey(cell) gives the key of a cell's bytes.
template <class Use>
void WithTextKeys(const QLocale& locale, CodePageId page, Use use) {
    if (locale.language() == QLocale::C) {
        // The C locale's collator compares character codes, but its keys
        // end at the first NUL; the decoded texts make exact keys.
        use([page](std::string_view cell) { return DecodeCodePage(cell, page); });
    } else {
        QCollator collator{locale};
        collator.setCaseSensitivity(Qt::CaseSensitive);
        use([&collator, page](std::string_view cell) {
            return TextKey{!cell.empty(), collator.sortKey(QString::fromStdU16String(DecodeCodePage(cell, page)))};
        });
    }
}

// The grid rows ordered by a rank each (ranks[0] for grid row 1); equal ranks
// keep their order.
std::vector<int> RankOrder(const std::vector<std::uint32_t>& ranks) {
    const std::uint32_t top = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
    std::vector<int> next(top + 2, 0);  // the first place of each rank
    for (std::uint32_t rank : ranks) ++next[rank + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<int> rows(ranks.size());
    for (std::size_t i = 0; i < ranks.size(); ++i) rows[next[ranks[i]]++] = static_cast<int>(i + 1);
    return rows;
}

// The orders of a table's rows as loaded, worked out on another thread: for
// each record of the packed bytes, its rank by name and by MCC-MNC text.
struct PreparedOrders {
    std::shared_ptr<const std::string> bytes;
    QLocale locale;
    CodePageId page = kDefaultCodePage;  // the names are ordered as this code page shows them
    std::atomic<bool> dropped{false};
    std::promise<void> done;
    std::shared_future<void> ready = done.get_future().share();
    // Set by the worker before `done`.
    bool complete = false;
    std::vector<std::uint32_t> starts;    // where each record starts, in file order
    std::vector<std::uint32_t> ranks[2];  // by name, by MCC-MNC text; index = record

    static int Which(int column) { return column == colName ? 0 : 1; }

    // The work waits a moment, so that the open and the paint that shows the
    // table have the processor to themselves, unless a sort needs it now.
    static constexpr std::chrono::milliseconds kDelay{150};
    std::mutex mutex;
    std::condition_variable wake;
    bool wanted = false;

    void Want() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            wanted = true;
        }
        wake.notify_all();
    }
    void Drop() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            dropped = true;
        }
        wake.notify_all();
    }
    // No grid holds the rows any more: only this work does.
    bool Unwanted() const { return dropped || bytes.use_count() == 1; }

    void Run() {
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait_for(lock, kDelay, [this] { return wanted || dropped; });
        }
        if (!Unwanted()) Work();
    }

    void Work() {
        const std::string_view all(*bytes);
        for (std::size_t at = 0; at < all.size(); at += RecordLength(all.substr(at)))
            starts.push_back(static_cast<std::uint32_t>(at));
        for (int column : {colName, colMccMnc}) {
            WithTextKeys(locale, page, [&](auto makeKey) {
                std::vector<decltype(makeKey(std::string_view()))> keys;
                keys.reserve(starts.size());
                for (std::uint32_t at : starts) {
                    if (keys.size() % 1024 == 0 && Unwanted()) return;
                    const std::string_view rest = all.substr(at);
                    const std::string_view name = rest.substr(kFixedPartSize, RecordLength(rest) - kFixedPartSize);
                    const auto byte = [rest](std::size_t i) { return static_cast<std::uint8_t>(rest[i]); };
                    keys.push_back(column == colName ? makeKey(name) : makeKey(PlmnToText(byte(0), byte(1), byte(2))));
                }
                // Equal keys share a rank; a rank is the number of smaller keys.
                const std::vector<int> sorted = SortedRows(keys);
                std::vector<std::uint32_t>& rank = ranks[Which(column)];
                rank.assign(keys.size(), 0);
                for (std::size_t i = 1; i < sorted.size(); ++i) {
                    const bool tie = !(keys[sorted[i - 1] - 1] < keys[sorted[i] - 1]);
                    rank[sorted[i] - 1] = tie ? rank[sorted[i - 1] - 1] : static_cast<std::uint32_t>(i);
                }
            });
            if (Unwanted()) return;
        }
        complete = true;
    }
};

std::shared_ptr<PreparedOrders> g_prepared;  // the work for the table loaded last

// The prepared ranks of the grid's rows by a column (ranks[0] for grid row
// 1), or nullopt when there are none for its rows: another table, another
// locale, or a row that is no longer as loaded.
std::optional<std::vector<std::uint32_t>> PreparedRanks(const EntryModel& grid, int column) {
    const std::shared_ptr<PreparedOrders> prepared = g_prepared;
    if (!prepared || prepared->bytes != grid.LoadedData() || !(prepared->locale == QLocale()) ||
        prepared->page != ActiveCodePage())
        return std::nullopt;
    const int entries = grid.RowCount() - 1;
    std::vector<std::uint32_t> ranks(entries);
    for (int row = 1; row <= entries; ++row) {
        const auto packed = grid.LoadedBytes(row);
        if (!packed) return std::nullopt;
        ranks[row - 1] = static_cast<std::uint32_t>(packed->data() - prepared->bytes->data());
    }
    prepared->Want();
    prepared->ready.wait();
    if (!prepared->complete) return std::nullopt;
    const std::vector<std::uint32_t>& starts = prepared->starts;
    const std::vector<std::uint32_t>& byRecord = prepared->ranks[PreparedOrders::Which(column)];
    for (std::uint32_t& at : ranks)
        at = byRecord[std::lower_bound(starts.begin(), starts.end(), at) - starts.begin()];
    return ranks;
}

}  // namespace

void PrepareSortOrders(const EntryModel& grid) {
    if (g_prepared) g_prepared->Drop();
    g_prepared.reset();
    if (!grid.LoadedData() || grid.RowCount() - 1 < kPreparedSortRows) return;
    auto prepared = std::make_shared<PreparedOrders>();
    prepared->bytes = grid.LoadedData();
    prepared->locale = QLocale();
    prepared->page = ActiveCodePage();
    QThreadPool::globalInstance()->start([prepared] {
        try {
            prepared->Run();
        } catch (...) {
            // Without the orders a sort works them out itself.
        }
        prepared->done.set_value();
    });
    g_prepared = std::move(prepared);
}

void SortEntries(EntryModel& grid, int itemIndex, const std::function<void(int position)>& progress) {
    int column = 0;
    switch (itemIndex) {
    case sortByName: column = colName; break;
    case sortByMccMnc: column = colMccMnc; break;
    case sortUnsorted: column = colNumber; break;
    default: return;
    }
    ProgressReport report(progress);
    report(0);

    const int entries = grid.RowCount() - 1;
    std::vector<int> order(entries);
    std::iota(order.begin(), order.end(), 1);
    if (entries >= 2) {
        if (itemIndex == sortUnsorted) {
            order = NumberOrder(ReadNumbers(grid));
        } else if (const auto ranks = PreparedRanks(grid, column)) {
            order = RankOrder(*ranks);
        } else {
            WithTextKeys(QLocale(), ActiveCodePage(), [&](auto makeKey) {
                using Key = decltype(makeKey(std::string_view()));
                const auto key = [&makeKey](const std::string& cell, int) { return makeKey(cell); };
                order = SortedRows(ReadKeys<Key>(grid, column, key, report));
            });
        }
    }
    report(kSorted);
    grid.ApplyRowOrder(order);
    report(100);
}
