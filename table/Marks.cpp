#include "table/Marks.h"

#include <QCoreApplication>

#include "table/TableFile.h"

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
bool NameIsPlaceholder(const EntryModel& grid, int row) {
    if (const auto packed = grid.LoadedBytes(row)) return packed->substr(kFixedPartSize) == "???";
    return grid.Cells(colName, row) == "???";
}

}  // namespace

QString SharedCodeText(const QString& code, const std::vector<int>& numbers, int number) {
    // A tip names a few of the others and counts the rest, so that a table
    // of thousands of equal codes gets short tips, not one list per row.
    const std::size_t others = numbers.size() - 1;
    const std::size_t named = others <= kSharedCodeNamed ? others : kSharedCodeNamed - 2;
    QString list;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < numbers.size() && listed < named; ++i) {
        if (numbers[i] == number) continue;
        if (listed++) list += QStringLiteral(", ");
        list += QString::number(numbers[i]);
    }
    if (listed < others) list += QCoreApplication::translate("Marks", " and %n more", nullptr, int(others - listed));
    return (others == 1 ? QCoreApplication::translate("Marks", "MCC-MNC %1 is also in entry %2.")
                        : QCoreApplication::translate("Marks", "MCC-MNC %1 is also in entries %2."))
        .arg(code, list);
}

RowProblems FindProblems(const EntryModel& grid) {
    RowProblems problems;
    const auto add = [&problems](int number, const QString& text) {
        QString& all = problems[number];
        if (!all.isEmpty()) all += u'\n';
        all += text;
    };
    // Codes are short: each packs into one word, so that equal codes are
    // counted in a flat hash table with no allocation per row.
    // The buffers stay from one call to the next: marks are found after
    // every step, and fresh pages for a large table cost more than the work.
    static thread_local std::vector<std::pair<std::uint64_t, int>> codes;  // (code, number) in row order
    codes.clear();
    codes.reserve(static_cast<std::size_t>(grid.RowCount()));
    std::map<std::string, std::vector<int>> shared;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const auto number = grid.EntryNumber(row);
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
        if (HasOddDigits(code)) add(*number, QCoreApplication::translate("Marks", "The PLMN code holds digits that are not decimal."));
        if (code.substr(0, 4) == "000-") add(*number, QCoreApplication::translate("Marks", "MCC 000 is no country's code."));
        if (NameIsPlaceholder(grid, row)) add(*number, QCoreApplication::translate("Marks", "The name is still \"???\"."));
    }
    // Open addressing over a power of two at least twice the codes.
    struct Slot {
        std::uint64_t code = 0;
        int count = 0;
    };
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * codes.size()) ++bits;
    static thread_local std::vector<Slot> table;
    table.assign(std::size_t{1} << bits, Slot{});
    const std::size_t mask = table.size() - 1;
    const auto slotOf = [mask, bits](std::uint64_t code) -> Slot& {
        std::size_t at = static_cast<std::size_t>((code * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        while (table[at].count && table[at].code != code) at = (at + 1) & mask;
        return table[at];
    };
    bool anyShared = false;
    for (const auto& [code, number] : codes) {
        Slot& slot = slotOf(code);
        slot.code = code;
        anyShared |= ++slot.count > 1;
    }
    if (anyShared) {
        for (const auto& [code, number] : codes) {
            if (slotOf(code).count < 2) continue;
            char text[sizeof(std::uint64_t) + 1] = {};
            std::memcpy(text, &code, sizeof(std::uint64_t));
            shared[std::string(text, strnlen(text, sizeof(std::uint64_t)))].push_back(number);
        }
        for (auto& entry : shared) std::sort(entry.second.begin(), entry.second.end());
    }
    for (const auto& [code, numbers] : shared) {
        const QString codeText = EntryModel::DisplayText(code);
        for (int number : numbers) add(number, SharedCodeText(codeText, numbers, number));
    }
    return problems;
}

UnknownCodes::UnknownCodes(std::initializer_list<std::pair<int, CodeKnowledge>> marks) {
    for (const auto& [number, knowledge] : marks) Set(number, knowledge);
}

void UnknownCodes::Reserve(int count) {
    if (count >= 0 && static_cast<std::size_t>(count) + 1 > flat_.size())
        flat_.resize(static_cast<std::size_t>(count) + 1, CodeKnowledge::Known);
}

void UnknownCodes::Set(int number, CodeKnowledge knowledge) {
    const bool marked = knowledge != CodeKnowledge::Known;
    if (number >= 0 && static_cast<std::size_t>(number) < flat_.size()) {
        CodeKnowledge& mark = flat_[static_cast<std::size_t>(number)];
        count_ += static_cast<std::size_t>(marked) - static_cast<std::size_t>(mark != CodeKnowledge::Known);
        mark = knowledge;
        return;
    }
    const auto found = others_.find(number);
    if (found != others_.end()) {
        if (marked) {
            found->second = knowledge;
        } else {
            others_.erase(found);
            --count_;
        }
    } else if (marked) {
        others_.emplace(number, knowledge);
        ++count_;
    }
}

std::optional<CodeKnowledge> UnknownCodes::Find(int number) const {
    if (number >= 0 && static_cast<std::size_t>(number) < flat_.size()) {
        const CodeKnowledge mark = flat_[static_cast<std::size_t>(number)];
        if (mark == CodeKnowledge::Known) return std::nullopt;
        return mark;
    }
    const auto found = others_.find(number);
    if (found == others_.end()) return std::nullopt;
    return found->second;
}

void UnknownCodes::clear() {
    flat_.clear();
    others_.clear();
    count_ = 0;
}

std::vector<std::pair<int, CodeKnowledge>> UnknownCodes::Marks() const {
    std::vector<std::pair<int, CodeKnowledge>> marks(others_.begin(), others_.end());
    for (std::size_t n = 0; n < flat_.size(); ++n)
        if (flat_[n] != CodeKnowledge::Known) marks.emplace_back(static_cast<int>(n), flat_[n]);
    std::sort(marks.begin(), marks.end());
    return marks;
}

UnknownCodes FindUnknownCodes(const EntryModel& grid, const ProviderDatabase& database) {
    UnknownCodes unknown;
    if (database.IsEmpty()) return unknown;
    unknown.Reserve(grid.RowCount() - 1);
    for (int row = 1; row < grid.RowCount(); ++row) {
        const auto number = grid.EntryNumber(row);
        if (!number) continue;
        const CodeKnowledge knowledge = database.Classify(grid.Cells(colMccMnc, row));
        if (knowledge != CodeKnowledge::Known) unknown.Set(*number, knowledge);
    }
    return unknown;
}

int NextMarkedRow(const EntryModel& grid, const RowProblems& problems, int after) {
    if (problems.empty()) return 0;
    const int rows = grid.RowCount() - 1;
    for (int step = 1; step <= rows; ++step) {
        const int row = (after - 1 + step) % rows + 1;
        const auto number = grid.EntryNumber(row);
        if (number && problems.count(*number)) return row;
    }
    return 0;
}
