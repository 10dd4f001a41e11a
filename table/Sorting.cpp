#include "table/Sorting.h"

#include "format/CodePage.h"
#include "platform/RtlFile.h"
#include "table/EntryTable.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include <algorithm>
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
        RaiseInOutError(kInvalidNumericInput, "The sequence number \"" +
                                                  TStringGridModel::DisplayText(text).toStdString() +
                                                  "\" in row " + std::to_string(row) + " is not a whole number");
    }
    return *value;
}

// One key per entry row (keys[0] for grid row 1), with progress up to kKeysRead.
template <class Key, class MakeKey>
std::vector<Key> ReadKeys(const TStringGridModel& grid, int column, MakeKey makeKey, ProgressReport& report) {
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

// The grid rows in number order. Numbers that are 1..N each once, as a
// loaded table's are however its rows were sorted, put each row straight
// into its place; any others are sorted, equal numbers keeping their order.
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

// The grid rows in key order; equal keys keep their order.
template <class Key>
std::vector<int> SortedRows(const std::vector<Key>& keys) {
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return keys[a - 1] < keys[b - 1]; });
    return rows;
}

}  // namespace

void SortEntries(TStringGridModel& grid, int itemIndex, const std::function<void(int position)>& progress) {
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
            order = NumberOrder(ReadKeys<int>(grid, column, NumberKey, report));
        } else if (QLocale().language() == QLocale::C) {
            // The C locale's collator compares character codes, but its keys
            // end at the first NUL; the decoded texts make exact keys.
            const auto text = [](const std::string& cell, int) { return DecodeCodePage(cell); };
            order = SortedRows(ReadKeys<std::u16string>(grid, column, text, report));
        } else {
            QCollator collator{QLocale()};
            collator.setCaseSensitivity(Qt::CaseSensitive);
            const auto textKey = [&collator](const std::string& cell, int) {
                return TextKey{!cell.empty(), collator.sortKey(QString::fromStdU16String(DecodeCodePage(cell)))};
            };
            order = SortedRows(ReadKeys<TextKey>(grid, column, textKey, report));
        }
    }
    report(kSorted);
    grid.ApplyRowOrder(order);
    report(100);
}
