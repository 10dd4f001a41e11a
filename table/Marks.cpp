#include "table/Marks.h"

#include "table/EntryTable.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>

namespace {

// The MCC-MNC text shows PLMN digits 10 to 15 as ':' to '?', and leaves out
// the F that stands for a missing third MNC digit; any other character than
// a decimal digit or the '-' is a digit that is not decimal.
bool HasOddDigits(std::string_view code) {
    return std::any_of(code.begin(), code.end(), [](char c) { return c >= ':' && c <= '?'; });
}

// Whether the name is still the "???" that Add gives a new entry.
bool NameIsPlaceholder(const TStringGridModel& grid, int row) {
    if (const auto packed = grid.PackedRow(row)) return packed->substr(kFixedPartSize) == "???";
    return grid.Cells(colName, row) == "???";
}

}  // namespace

RowProblems FindProblems(const TStringGridModel& grid) {
    RowProblems problems;
    const auto add = [&problems](int number, const QString& text) {
        QString& all = problems[number];
        if (!all.isEmpty()) all += u'\n';
        all += text;
    };
    // Codes are short: each packs into one word, so that equal codes are
    // found by one sort of (code, number) pairs with no allocation per row.
    std::vector<std::pair<std::uint64_t, int>> codes;
    codes.reserve(static_cast<std::size_t>(grid.RowCount()));
    std::map<std::string, std::vector<int>> shared;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const auto packedNumber = grid.PackedNumber(row);
        const auto number = packedNumber ? std::optional<int>(*packedNumber) : SequenceNumber(grid.Cells(colNumber, row));
        if (!number) continue;
        const std::string codeText = grid.Cells(colMccMnc, row);
        const std::string_view code = codeText;
        if (code.size() <= sizeof(std::uint64_t)) {
            std::uint64_t packed = 0;
            std::memcpy(&packed, code.data(), code.size());
            codes.emplace_back(packed, *number);
        } else {
            shared[codeText].push_back(*number);  // no code the commands write is this long
        }
        if (HasOddDigits(code)) add(*number, QStringLiteral("The PLMN code holds digits that are not decimal."));
        if (code.substr(0, 4) == "000-") add(*number, QStringLiteral("MCC 000 is no country's code."));
        if (NameIsPlaceholder(grid, row)) add(*number, QStringLiteral("The name is still \"???\"."));
    }
    std::sort(codes.begin(), codes.end());
    std::vector<std::string> sharedCodes;
    for (std::size_t i = 0; i < codes.size();) {
        std::size_t end = i + 1;
        while (end < codes.size() && codes[end].first == codes[i].first) ++end;
        if (end - i > 1) {
            char text[sizeof(std::uint64_t) + 1] = {};
            std::memcpy(text, &codes[i].first, sizeof(std::uint64_t));
            sharedCodes.emplace_back(text, strnlen(text, sizeof(std::uint64_t)));
        }
        i = end;
    }
    for (std::size_t i = 0, k = 0; i < codes.size();) {
        std::size_t end = i + 1;
        while (end < codes.size() && codes[end].first == codes[i].first) ++end;
        if (end - i > 1) {
            std::vector<int>& numbers = shared[sharedCodes[k++]];
            for (std::size_t j = i; j < end; ++j) numbers.push_back(codes[j].second);
        }
        i = end;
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

UnknownCodes FindUnknownCodes(const TStringGridModel& grid, const ProviderDatabase& database) {
    UnknownCodes unknown;
    if (database.IsEmpty()) return unknown;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const auto number = SequenceNumber(grid.Cells(colNumber, row));
        if (!number) continue;
        const CodeKnowledge knowledge = database.Classify(grid.Cells(colMccMnc, row));
        if (knowledge != CodeKnowledge::Known) unknown.emplace(*number, knowledge);
    }
    return unknown;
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
