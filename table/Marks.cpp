#include "table/Marks.h"

#include "table/EntryTable.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <string_view>

namespace {

// The MCC-MNC text shows PLMN digits 10 to 15 as ':' to '?', and leaves out
// the F that stands for a missing third MNC digit; any other character than
// a decimal digit or the '-' is a digit that is not decimal.
bool HasOddDigits(std::string_view code) {
    return std::any_of(code.begin(), code.end(), [](char c) { return c >= ':' && c <= '?'; });
}

}  // namespace

RowProblems FindProblems(const TStringGridModel& grid) {
    RowProblems problems;
    const auto add = [&problems](int number, const QString& text) {
        QString& all = problems[number];
        if (!all.isEmpty()) all += u'\n';
        all += text;
    };
    // Codes seen once keep their number; a code seen again collects all of its numbers.
    std::unordered_map<std::string_view, int> first;
    std::map<std::string_view, std::vector<int>> shared;
    first.reserve(static_cast<std::size_t>(grid.RowCount()));
    for (int row = 1; row < grid.RowCount(); ++row) {
        const GridRow& cells = grid.Row(row);
        const auto number = SequenceNumber(cells[colNumber]);
        if (!number) continue;
        const std::string_view code = cells[colMccMnc];
        if (const auto [at, isNew] = first.try_emplace(code, *number); !isNew) {
            std::vector<int>& numbers = shared[code];
            if (numbers.empty()) numbers.push_back(at->second);
            numbers.push_back(*number);
        }
        if (HasOddDigits(code)) add(*number, QStringLiteral("The PLMN code holds digits that are not decimal."));
        if (code.substr(0, 4) == "000-") add(*number, QStringLiteral("MCC 000 is no country's code."));
        if (cells[colName] == "???") add(*number, QStringLiteral("The name is still \"???\"."));
    }
    for (const auto& [code, numbers] : shared) {
        for (int number : numbers) {
            QStringList others;
            for (int other : numbers)
                if (other != number) others << QString::number(other);
            add(number, QStringLiteral("MCC-MNC %1 is also in entr%2 %3.")
                            .arg(TStringGridModel::DisplayText(std::string(code)), others.size() == 1 ? "y" : "ies",
                                 others.join(", ")));
        }
    }
    return problems;
}

int NextMarkedRow(const TStringGridModel& grid, const RowProblems& problems, int after) {
    if (problems.empty()) return 0;
    const int rows = grid.RowCount() - 1;
    for (int step = 1; step <= rows; ++step) {
        const int row = (after - 1 + step) % rows + 1;
        const auto number = SequenceNumber(grid.Cells(colNumber, row));
        if (number && problems.count(*number)) return row;
    }
    return 0;
}
