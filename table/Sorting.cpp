#include "table/Sorting.h"

#include <QCoreApplication>

#include "format/CodePage.h"
#include "table/EntryModel.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include <optional>

#include <algorithm>
#include <cstdint>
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

// A name or MCC-MNC text as a locale orders it. In the C locale the decoded
// text is the key: that collator compares character codes, but its keys end
// at the first NUL. Elsewhere QCollator::compare puts the empty text before
// every other text, while the collator's keys make a text of nothing but
// ignorable characters (control characters, say) equal to the empty one;
// leading with the flag gives the comparison's order.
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

// The keys of every entry's text in one column, in the user's locale and the code page.
std::vector<SortKey> SortKeys(const EntryModel& model, int column, ProgressReport& report) {
    std::optional<QCollator> collator;
    if (QLocale().language() != QLocale::C) {
        collator.emplace(QLocale());
        collator->setCaseSensitivity(Qt::CaseSensitive);
    }
    const int entries = model.EntryCount();
    std::vector<SortKey> keys(static_cast<std::size_t>(entries));
    for (int row = 1; row <= entries; ++row) {
        const Entry& entry = model.At(row);
        const std::string code = column == colName ? std::string() : entry.Code();
        const std::string& cell = column == colName ? entry.record.name : code;
        SortKey& key = keys[static_cast<std::size_t>(row - 1)];
        key.text = DecodeCodePage(cell);
        if (collator) {
            key.nonEmpty = !cell.empty();
            key.collated = collator->sortKey(QString::fromStdU16String(key.text));
            key.text.clear();
        }
        if (row % 4096 == 0) report(kKeysRead * row / entries);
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
            std::vector<int> numbers;
            numbers.reserve(static_cast<std::size_t>(entries));
            for (const Entry& entry : grid.Entries()) numbers.push_back(entry.number);
            order = NumberOrder(numbers);
        } else {
            const std::vector<SortKey> keys = SortKeys(grid, column, report);
            std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a - 1] < keys[b - 1]; });
        }
    }
    report(kSorted);
    grid.ApplyRowOrder(order);
    report(100);
}
