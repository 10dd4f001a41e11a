#include "table/Sorting.h"

#include <QCoreApplication>

#include "format/CodePage.h"
#include "table/EntryModel.h"

#include <QString>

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
    const int column = SortColumnOf(itemIndex);
    if (column < 0) return;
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
            const auto kind = column == colName ? SortKeys::kNames : SortKeys::kCodes;
            order = RankOrder(grid.RanksBy(kind, [&report](int percent) { report(kKeysRead * percent / 100); }));
        }
    }
    report(kSorted);
    grid.ApplyRowOrder(order);
    report(100);
}

int SortColumnOf(int itemIndex) {
    switch (itemIndex) {
    case sortByName: return colName;
    case sortByMccMnc: return colMccMnc;
    case sortUnsorted: return colNumber;
    default: return -1;
    }
}

int SortChoiceOfColumn(int column) {
    for (int choice : {sortByName, sortByMccMnc, sortUnsorted})
        if (SortColumnOf(choice) == column) return choice;
    return -1;
}
