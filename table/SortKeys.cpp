#include "table/SortKeys.h"

#include "format/PlmnFormat.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

#include <algorithm>
#include <optional>

namespace {

// A text as a locale orders it. In the C locale the decoded text is the key:
// that collator compares character codes, but its keys end at the first NUL.
// Elsewhere QCollator::compare puts the empty text before every other text,
// while the collator's keys make a text of nothing but ignorable characters
// (control characters, say) equal to the empty one; leading with the flag
// gives the comparison's order.
struct SortKey {
    std::u16string text;
    std::optional<QCollatorSortKey> collated;
    bool nonEmpty = false;

    bool operator<(const SortKey& other) const {
        if (!collated) return text < other.text;
        if (nonEmpty != other.nonEmpty) return !nonEmpty;
        return collated->compare(*other.collated) < 0;
    }
};

// Makes the keys of texts' bytes in a locale and a code page; one per thread.
class KeyMaker {
public:
    KeyMaker(const QLocale& locale, CodePageId page) : page_(page) {
        if (locale.language() == QLocale::C) return;
        collator_.emplace(locale);
        collator_->setCaseSensitivity(Qt::CaseSensitive);
    }
    SortKey operator()(std::string_view bytes) const {
        SortKey key;
        key.text = DecodeCodePage(bytes, page_);
        if (!collator_) return key;
        key.nonEmpty = !bytes.empty();
        key.collated = collator_->sortKey(QString::fromStdU16String(key.text));
        key.text.clear();
        return key;
    }

private:
    CodePageId page_;
    std::optional<QCollator> collator_;
};

// Tables of at least this many entries get their keys made on threads of their own once opened.
constexpr std::size_t kPreparedTexts = 5000;

}  // namespace

// The keys of one column, by id, and their order.
struct SortKeys::Column {
    std::vector<SortKey> keys;          // index = id
    std::vector<std::uint32_t> order;   // ids, smallest key first
    std::vector<std::uint32_t> rankOf;  // index = id

    // Gives every row without a key id a new one with its text's key, and
    // merges the new keys into the order.
    void Add(const std::vector<std::string_view>& texts, std::vector<std::uint32_t>& ids, const KeyMaker& make,
             const std::function<void(int percent)>& progress) {
        std::vector<std::uint32_t> fresh;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (ids[i] != kNoKey) continue;
            ids[i] = static_cast<std::uint32_t>(keys.size());
            keys.push_back(make(texts[i]));
            fresh.push_back(ids[i]);
            // Only the making of keys takes long enough to show.
            if (progress && fresh.size() % 4096 == 0) progress(static_cast<int>(100 * i / texts.size()));
        }
        if (fresh.empty()) return;
        const auto less = [this](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; };
        std::sort(fresh.begin(), fresh.end(), less);
        std::vector<std::uint32_t> merged;
        merged.reserve(order.size() + fresh.size());
        std::merge(order.begin(), order.end(), fresh.begin(), fresh.end(), std::back_inserter(merged), less);
        order = std::move(merged);
        rankOf.resize(keys.size());
        std::uint32_t rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && less(order[i - 1], order[i])) ++rank;
            rankOf[order[i]] = rank;
        }
    }
};

SortKeys::SortKeys() : page_(kDefaultCodePage) {}

SortKeys::~SortKeys() = default;

void SortKeys::Adopt() {
    for (int kind = 0; kind < 2; ++kind)
        if (prepared_[kind].valid()) columns_[kind] = prepared_[kind].get();
}

void SortKeys::Forget(CodePageId page) {
    Adopt();  // the work for what is forgotten ends first
    for (auto& column : columns_) column.reset();
    locale_ = QLocale();
    page_ = page;
    ++generation_;
}

void SortKeys::Check(CodePageId page) {
    Adopt();
    if (!(locale_ == QLocale()) || page_ != page) Forget(page);
}

bool SortKeys::Prepare(std::shared_ptr<const std::string> table, std::size_t records, CodePageId page) {
    Forget(page);
    if (records < kPreparedTexts) return false;
    for (int kind = 0; kind < 2; ++kind) {
        prepared_[kind] = std::async(std::launch::async, [table, kind, records, locale = locale_, page = page_] {
            const std::string_view bytes(*table);
            std::vector<std::string> codes;  // the texts the views point into
            std::vector<std::string_view> texts;
            texts.reserve(records);
            if (kind == kCodes) codes.reserve(records);
            for (std::size_t at = 0; at < bytes.size(); at += RecordLength(bytes.substr(at))) {
                if (kind == kNames) {
                    texts.push_back(bytes.substr(at + kFixedPartSize, RecordLength(bytes.substr(at)) - kFixedPartSize));
                } else {
                    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
                    codes.push_back(PlmnToText(byte(0), byte(1), byte(2)));
                }
            }
            if (kind == kCodes) texts.assign(codes.begin(), codes.end());
            auto column = std::make_unique<Column>();
            std::vector<std::uint32_t> ids(texts.size(), kNoKey);
            column->Add(texts, ids, KeyMaker(locale, page), {});
            return column;
        });
    }
    return true;
}

std::vector<std::uint32_t> SortKeys::Ranks(Kind kind, const std::vector<std::string_view>& texts,
                                           std::vector<std::uint32_t>& ids,
                                           const std::function<void(int percent)>& progress) {
    Adopt();
    std::unique_ptr<Column>& column = columns_[kind];
    if (!column) column = std::make_unique<Column>();
    column->Add(texts, ids, KeyMaker(locale_, page_), progress);
    std::vector<std::uint32_t> ranks;
    ranks.reserve(ids.size());
    for (const std::uint32_t id : ids) ranks.push_back(column->rankOf[id]);
    return ranks;
}
