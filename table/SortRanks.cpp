#include "table/SortRanks.h"

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// A name or MCC-MNC text as a locale orders it. In the C locale the decoded
// text is the key: that collator compares character codes, but its keys end
// at the first NUL. Elsewhere QCollator::compare puts the empty text before
// every other text, while the collator's keys make a text of nothing but
// ignorable characters (control characters, say) equal to the empty one;
// leading with the flag gives the comparison's order.
struct RankKey {
    std::u16string text;
    std::optional<QCollatorSortKey> collated;
    bool nonEmpty = false;

    bool operator<(const RankKey& other) const {
        if (!collated) return text < other.text;
        if (nonEmpty != other.nonEmpty) return !nonEmpty;
        return collated->compare(*other.collated) < 0;
    }
};

// Makes the keys of cells' bytes in a locale and a code page; one per thread.
class KeyMaker {
public:
    KeyMaker(const QLocale& locale, CodePageId page) : page_(page) {
        if (locale.language() == QLocale::C) return;
        collator_.emplace(locale);
        collator_->setCaseSensitivity(Qt::CaseSensitive);
    }
    RankKey operator()(std::string_view cell) const {
        RankKey key;
        std::u16string text = DecodeCodePage(cell, page_);
        if (!collator_) {
            key.text = std::move(text);
            return key;
        }
        key.nonEmpty = !cell.empty();
        key.collated = collator_->sortKey(QString::fromStdU16String(text));
        return key;
    }

private:
    CodePageId page_;
    std::optional<QCollator> collator_;
};

}  // namespace

// The distinct keys of one column, each with its id, and the ids in key order.
struct SortRanks::Pool {
    std::vector<RankKey> keys;         // index = id
    std::vector<std::uint32_t> order;  // ids, smallest key first

    // The ids of `made`: a key equal to one held takes its id, the others
    // are merged in where they belong.
    std::vector<std::uint32_t> Insert(std::vector<RankKey> made) {
        const std::size_t count = made.size();
        std::vector<std::uint32_t> ids(count), sorted(count);
        std::iota(sorted.begin(), sorted.end(), 0u);
        std::sort(sorted.begin(), sorted.end(),
                  [&made](std::uint32_t a, std::uint32_t b) { return made[a] < made[b]; });
        std::vector<std::pair<std::size_t, std::uint32_t>> added;  // (place in order, id), in key order
        for (std::size_t i = 0; i < count;) {
            RankKey& key = made[sorted[i]];
            const auto at = std::lower_bound(order.begin(), order.end(), key,
                                             [this](std::uint32_t id, const RankKey& k) { return keys[id] < k; });
            std::uint32_t id = 0;
            if (at != order.end() && !(key < keys[*at])) {
                id = *at;
            } else {
                id = static_cast<std::uint32_t>(keys.size());
                added.emplace_back(static_cast<std::size_t>(at - order.begin()), id);
                keys.push_back(std::move(key));
            }
            // The cells with an equal key follow in `sorted`.
            do ids[sorted[i++]] = id;
            while (i < count && !(keys[id] < made[sorted[i]]));
        }
        if (!added.empty()) {
            std::vector<std::uint32_t> merged;
            merged.reserve(order.size() + added.size());
            std::size_t from = 0;
            for (const auto& [place, id] : added) {
                merged.insert(merged.end(), order.begin() + static_cast<std::ptrdiff_t>(from),
                              order.begin() + static_cast<std::ptrdiff_t>(place));
                merged.push_back(id);
                from = place;
            }
            merged.insert(merged.end(), order.begin() + static_cast<std::ptrdiff_t>(from), order.end());
            order = std::move(merged);
        }
        return ids;
    }
};

// The keys of a loaded table's records, made on another thread.
struct SortRanks::Work {
    std::shared_ptr<const std::string> bytes;
    QLocale locale;
    CodePageId page = kDefaultCodePage;
    std::atomic<bool> dropped{false};
    std::promise<void> done;
    std::shared_future<void> ready = done.get_future().share();
    // Set by the worker before `done`.
    bool complete = false;
    std::vector<std::uint32_t> starts;  // where each record starts, in file order
    Pool pools[kKeys];
    std::vector<std::uint32_t> ids[kKeys];  // index = record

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
    // No model holds the rows any more: only this work does.
    bool Unwanted() const { return dropped || bytes.use_count() == 1; }

    void Run() {
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait_for(lock, kDelay, [this] { return wanted || dropped.load(); });
        }
        if (!Unwanted()) MakeKeys();
    }

    void MakeKeys() {
        const std::string_view all(*bytes);
        for (std::size_t at = 0; at < all.size(); at += RecordLength(all.substr(at)))
            starts.push_back(static_cast<std::uint32_t>(at));
        const KeyMaker make(locale, page);
        for (int key = 0; key < kKeys; ++key) {
            std::vector<RankKey> keys;
            keys.reserve(starts.size());
            for (std::uint32_t at : starts) {
                if (keys.size() % 1024 == 0 && Unwanted()) return;
                const std::string_view rest = all.substr(at);
                const auto byte = [rest](std::size_t i) { return static_cast<std::uint8_t>(rest[i]); };
                keys.push_back(key == 0 ? make(rest.substr(kFixedPartSize, RecordLength(rest) - kFixedPartSize))
                                        : make(PlmnToText(byte(0), byte(1), byte(2))));
            }
            ids[key] = pools[key].Insert(std::move(keys));
        }
        complete = true;
    }
};

namespace {

// The thread the keys of loaded tables are made on, apart from Qt's global
// pool: the work waits a moment before it starts, and a waiting task there
// would hold up whatever else needs the pool (the raster engine's parallel
// fills among them).
QThreadPool& KeyThread() {
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        return true;
    }();
    (void)once;
    return pool;
}

}  // namespace

SortRanks::SortRanks() : page_(ActiveCodePage()) {
    for (auto& pool : pools_) pool = std::make_unique<Pool>();
}

SortRanks::~SortRanks() {
    if (work_) work_->Drop();
}

void SortRanks::Prepare(std::shared_ptr<const std::string> bytes, int records) {
    if (work_) work_->Drop();
    work_.reset();
    ++generation_;
    locale_ = QLocale();
    page_ = ActiveCodePage();
    for (auto& pool : pools_) pool = std::make_unique<Pool>();
    loaded_.reset();
    starts_.clear();
    for (auto& ids : recordIds_) ids.clear();
    if (!bytes || records < kPreparedSortRows) return;
    auto work = std::make_shared<Work>();
    work->bytes = std::move(bytes);
    work->locale = locale_;
    work->page = page_;
    KeyThread().start([work] {
        // The keys take only processor time nothing else wants: the open and
        // the paints that show the table come first, and a sort that waits
        // for the keys leaves the processor to them.
        QThread* const thread = QThread::currentThread();
        const QThread::Priority priority = thread->priority();
        thread->setPriority(QThread::IdlePriority);
        try {
            work->Run();
        } catch (...) {
            // Without these keys a sort makes them itself.
        }
        thread->setPriority(priority == QThread::InheritPriority ? QThread::NormalPriority : priority);
        work->done.set_value();
    });
    work_ = std::move(work);
}

void SortRanks::Check() {
    if (!(locale_ == QLocale()) || page_ != ActiveCodePage()) Prepare(nullptr, 0);
}

bool SortRanks::HasLoaded(const std::string* bytes, bool wait) {
    if (bytes && loaded_.get() == bytes) return true;
    if (!bytes || !work_ || work_->bytes.get() != bytes) return false;
    if (!wait && work_->ready.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    work_->Want();
    work_->ready.wait();
    Adopt();
    return loaded_.get() == bytes;
}

void SortRanks::Adopt() {
    const std::shared_ptr<Work> work = std::move(work_);
    if (!work->complete) return;
    // Ids given out before are the pools' the work replaces.
    if (!pools_[0]->keys.empty() || !pools_[1]->keys.empty()) ++generation_;
    for (int key = 0; key < kKeys; ++key) {
        *pools_[key] = std::move(work->pools[key]);
        recordIds_[key] = std::move(work->ids[key]);
    }
    starts_ = std::move(work->starts);
    loaded_ = work->bytes;
}

std::uint32_t SortRanks::LoadedId(int key, std::uint32_t at) const {
    const auto record = std::lower_bound(starts_.begin(), starts_.end(), at) - starts_.begin();
    return recordIds_[key][static_cast<std::size_t>(record)];
}

std::vector<std::uint32_t> SortRanks::Insert(int key, const std::vector<std::string>& cells,
                                             const std::function<void(int percent)>& progress) {
    const KeyMaker make(locale_, page_);
    const std::size_t step = std::max<std::size_t>(1, cells.size() / 10);
    std::vector<RankKey> keys;
    keys.reserve(cells.size());
    for (const std::string& cell : cells) {
        keys.push_back(make(cell));
        if (progress && keys.size() % step == 0) progress(static_cast<int>(100 * keys.size() / cells.size()));
    }
    return pools_[key]->Insert(std::move(keys));
}

std::vector<std::uint32_t> SortRanks::RankOfIds(int key) const {
    const Pool& pool = *pools_[key];
    std::vector<std::uint32_t> ranks(pool.keys.size(), 0);
    for (std::size_t i = 0; i < pool.order.size(); ++i) ranks[pool.order[i]] = static_cast<std::uint32_t>(i);
    return ranks;
}

// ---------------------------------------------------------------------------
// The entry model's side: the ids its rows keep.

void EntryModel::ForgetRanks(std::vector<StoredRow>& rows) {
    for (StoredRow& row : rows) row.key[0] = row.key[1] = SortRanks::kUnranked;
}

void EntryModel::TakeLoadedRanks(StoredRow& row) {
    if (!row.Loaded() || !loaded_ || !ranks_.HasLoaded(loaded_.get(), false)) return;
    if (ranksGeneration_ != ranks_.Generation()) return;
    for (int key = 0; key < SortRanks::kKeys; ++key)
        if (row.key[key] == SortRanks::kUnranked) row.key[key] = ranks_.LoadedId(key, row.at);
}

std::vector<std::uint32_t> EntryModel::RanksBy(int column, const std::function<void(int percent)>& progress) {
    const int key = column == colName ? 0 : 1;
    ranks_.Check();
    const bool fromLoaded = loaded_ && ranks_.HasLoaded(loaded_.get(), true);
    if (ranksGeneration_ != ranks_.Generation()) {
        ForgetRanks(rows_);
        ranksGeneration_ = ranks_.Generation();
    }
    const int entries = rowCount_ - 1;
    std::vector<int> unranked;
    std::vector<std::string> cells;
    for (int row = 1; row <= entries; ++row) {
        StoredRow& stored = rows_[static_cast<std::size_t>(row)];
        if (stored.key[key] != SortRanks::kUnranked) continue;
        if (fromLoaded && stored.Loaded()) {
            stored.key[key] = ranks_.LoadedId(key, stored.at);
        } else {
            unranked.push_back(row);
            cells.push_back(Cells(column, row));
        }
    }
    if (!unranked.empty()) {
        const std::vector<std::uint32_t> ids = ranks_.Insert(key, cells, progress);
        for (std::size_t i = 0; i < unranked.size(); ++i)
            rows_[static_cast<std::size_t>(unranked[i])].key[key] = ids[i];
    }
    const std::vector<std::uint32_t> rankOf = ranks_.RankOfIds(key);
    std::vector<std::uint32_t> ranks(static_cast<std::size_t>(entries));
    for (int row = 1; row <= entries; ++row) ranks[row - 1] = rankOf[rows_[static_cast<std::size_t>(row)].key[key]];
    return ranks;
}
