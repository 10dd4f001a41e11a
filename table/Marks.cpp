#include "table/Marks.h"

#include <QCoreApplication>

#include "table/TableFile.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <unordered_map>
#include <optional>
#include <string_view>

namespace {

// The MCC-MNC text shows PLMN digits 10 to 15 as ':' to '?', and leaves out
// the F that stands for a missing third MNC digit; any other character than
// a decimal digit or the '-' is a digit that is not decimal.
bool HasOddDigits(std::string_view code) {
    return std::any_of(code.begin(), code.end(), [](char c) { return c >= ':' && c <= '?'; });
}

// MCC 000, which no country has: the three MCC nibbles of a PLMN (RowPlmn) are 0.
bool HasNoCountry(std::uint32_t plmn) { return (plmn & 0xFFF) == 0; }

// The three PLMN bytes of a row's code as one number: equal numbers, equal codes.
std::uint32_t RowPlmn(const EntryModel& grid, int row) {
    const auto& plmn = grid.At(row).record.plmn;
    return std::uint32_t{plmn[0]} | std::uint32_t{plmn[1]} << 8 | std::uint32_t{plmn[2]} << 16;
}

// Whether the name is still the "???" that Add gives a new entry.
bool NameIsPlaceholder(const EntryModel& grid, int row) { return grid.At(row).record.name == "???"; }

}  // namespace

namespace {

// The shared-code texts of the entries of one code. A tip names a few of
// the others and counts the rest, so that a table of thousands of equal
// codes gets short tips, not one list per row; the sentence around the
// list is the same for every entry of the code, and is translated once.
class SharedCodeTexts {
public:
    SharedCodeTexts(const QString& code, const std::vector<int>& numbers) : numbers_(numbers) {
        const std::size_t others = numbers.size() - 1;
        named_ = others <= kSharedCodeNamed ? others : kSharedCodeNamed - 2;
        if (named_ < others)
            more_ = QCoreApplication::translate("Marks", " and %n more", nullptr, int(others - named_));
        const QChar list(0xFFFF);  // a noncharacter: where the list goes
        const QString sentence =
            (others == 1 ? QCoreApplication::translate("Marks", "MCC-MNC %1 is also in entry %2.")
                         : QCoreApplication::translate("Marks", "MCC-MNC %1 is also in entries %2."))
                .arg(code, QString(list));
        const qsizetype at = sentence.indexOf(list);
        before_ = sentence.left(at);
        after_ = sentence.mid(at + 1);
    }

    QString For(int number) const {
        QString text = before_;
        std::size_t listed = 0;
        for (std::size_t i = 0; i < numbers_.size() && listed < named_; ++i) {
            if (numbers_[i] == number) continue;
            if (listed++) text += QStringLiteral(", ");
            text += QString::number(numbers_[i]);
        }
        return text + more_ + after_;
    }

private:
    const std::vector<int>& numbers_;
    std::size_t named_ = 0;
    QString before_, after_, more_;
};

}  // namespace

QString SharedCodeText(const QString& code, const std::vector<int>& numbers, int number) {
    return SharedCodeTexts(code, numbers).For(number);
}

RowProblems FindProblems(const EntryModel& grid) { return MarkFinder().Problems(grid); }

UnknownCodes FindUnknownCodes(const EntryModel& grid, const ProviderDatabase& database) {
    return MarkFinder().Unknown(grid, database);
}

RowProblems MarkFinder::Problems(const EntryModel& grid) {
    RowProblems problems;
    UnknownCodes unknown;
    Find(grid, nullptr, problems, unknown);
    return problems;
}

UnknownCodes MarkFinder::Unknown(const EntryModel& grid, const ProviderDatabase& database) {
    UnknownCodes unknown;
    if (database.IsEmpty()) return unknown;
    unknown.Reserve(grid.RowCount() - 1);
    UseDatabase(&database);
    for (int row = 1; row < grid.RowCount(); ++row)
        unknown.Set(grid.At(row).number, FactsOf(RowPlmn(grid, row), &database, false).knowledge);
    return unknown;
}

namespace {

void AddProblem(RowProblems& problems, int number, const QString& text) {
    QString& all = problems[number];
    if (!all.isEmpty()) all += u'\n';
    all += text;
}

// The marks an entry has of its own, whatever the other entries hold.
void OwnProblems(RowProblems& problems, int number, bool oddDigits, bool noCountry, bool placeholder) {
    if (oddDigits)
        AddProblem(problems, number,
                   QCoreApplication::translate("Marks", "The PLMN code holds digits that are not decimal."));
    if (noCountry) AddProblem(problems, number, QCoreApplication::translate("Marks", "MCC 000 is no country's code."));
    if (placeholder) AddProblem(problems, number, QCoreApplication::translate("Marks", "The name is still \"???\"."));
}

void OwnProblems(const EntryModel& grid, int row, int number, std::string_view code, RowProblems& problems) {
    OwnProblems(problems, number, HasOddDigits(code), HasNoCountry(RowPlmn(grid, row)), NameIsPlaceholder(grid, row));
}

}  // namespace

void MarkFinder::UseDatabase(const ProviderDatabase* database) {
    // What was learnt of codes holds for one edition of the database.
    const std::uint64_t edition = database ? database->Edition() : 0;
    if (edition == factsEdition_ && !codeBytes_.empty()) return;
    codeBytes_.clear();
    codeBytes_.resize(1000);
    heldMccs_.clear();
    factsEdition_ = edition;
}

std::uint8_t* MarkFinder::CodeByte(std::uint32_t plmn) {
    // A code of decimal digits has a byte of its own, in a block per MCC
    // made when a row first holds the MCC, by MNC: the three-digit MNCs,
    // then the two-digit ones. Rows of neighbouring codes read neighbouring bytes.
    const auto digit = [plmn](int nibble) { return (plmn >> (4 * nibble)) & 0xF; };
    const unsigned mnc1 = digit(4), mnc2 = digit(5), mnc3 = digit(3);
    if (digit(0) > 9 || digit(1) > 9 || digit(2) > 9 || mnc1 > 9 || mnc2 > 9 || (mnc3 > 9 && mnc3 != 0xF))
        return nullptr;
    const unsigned mcc = digit(0) * 100 + digit(1) * 10 + digit(2);
    std::unique_ptr<std::uint8_t[]>& block = codeBytes_[mcc];
    if (!block) {
        block = std::make_unique<std::uint8_t[]>(kCodesPerMcc);
        heldMccs_.push_back(mcc);
    }
    return &block[mnc3 == 0xF ? 1000 + mnc1 * 10 + mnc2 : mnc1 * 100 + mnc2 * 10 + mnc3];
}

MarkFinder::CodeFacts MarkFinder::FactsOf(std::uint32_t plmn, const ProviderDatabase* database, bool count) {
    const auto work = [&] {
        const std::string code = PlmnToText(plmn & 0xFF, (plmn >> 8) & 0xFF, (plmn >> 16) & 0xFF);
        return CodeFacts{database ? database->Classify(code) : CodeKnowledge::Known, HasOddDigits(code),
                         HasNoCountry(plmn)};
    };
    std::uint8_t* const kept = CodeByte(plmn);
    if (!kept) return work();  // a rare code, and marked whatever else it is
    // The database's word on a code is asked once an edition.
    if (!(*kept & kWorked)) *kept |= kWorked | static_cast<std::uint8_t>(work().knowledge);
    if (count && (*kept & kSeenMask) != kSeenTwice) *kept += kSeenOnce;
    return CodeFacts{static_cast<CodeKnowledge>(*kept & kKnowledgeMask), false, HasNoCountry(plmn)};
}

void MarkFinder::Find(const EntryModel& grid, const ProviderDatabase* database, RowProblems& problems,
                      UnknownCodes& unknown) {
    problems.clear();
    unknown.clear();
    shared_.clear();
    const bool codeMarks = database && !database->IsEmpty();
    if (codeMarks) unknown.Reserve(grid.RowCount() - 1);
    UseDatabase(codeMarks ? database : nullptr);
    for (const unsigned mcc : heldMccs_)  // no code has been seen this pass
        for (std::size_t i = 0; i < kCodesPerMcc; ++i) codeBytes_[mcc][i] &= ~kSeenMask;
    // Equal codes are found by sorting (code, number) pairs, a word each, the
    // code being the three PLMN bytes.
    pairs_.clear();
    pairs_.reserve(static_cast<std::size_t>(grid.RowCount()));
    std::map<std::string, std::vector<int>> shared;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const int number = grid.At(row).number;
        const std::uint32_t plmn = RowPlmn(grid, row);
        pairs_.push_back(std::uint64_t{plmn} << 32 | (static_cast<std::uint32_t>(number) ^ 0x80000000u));
        const CodeFacts facts = FactsOf(plmn, codeMarks ? database : nullptr, true);
        const bool placeholder = NameIsPlaceholder(grid, row);
        if (facts.oddDigits || facts.noCountry || placeholder)
            OwnProblems(problems, number, facts.oddDigits, facts.noCountry, placeholder);
        if (facts.knowledge != CodeKnowledge::Known) unknown.Set(number, facts.knowledge);
    }
    // Only the rows of a code seen twice or more can share it.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [this](std::uint64_t pair) {
                                    const std::uint8_t* kept = CodeByte(static_cast<std::uint32_t>(pair >> 32));
                                    return kept && (*kept & kSeenMask) != kSeenTwice;
                                }),
                 pairs_.end());
    // A stable radix sort by the 24 bits of the PLMN, in two passes: equal
    // codes end up side by side (their numbers are put in order below).
    spare_.resize(pairs_.size());
    for (const int shift : {32, 44}) {
        std::vector<std::uint32_t>& place = buckets_;
        place.assign(4097, 0);
        for (const std::uint64_t pair : pairs_) ++place[((pair >> shift) & 0xFFF) + 1];
        std::partial_sum(place.begin(), place.end(), place.begin());
        for (const std::uint64_t pair : pairs_) spare_[place[(pair >> shift) & 0xFFF]++] = pair;
        pairs_.swap(spare_);
    }
    for (std::size_t i = 0; i < pairs_.size();) {
        std::size_t end = i + 1;
        while (end < pairs_.size() && pairs_[end] >> 32 == pairs_[i] >> 32) ++end;
        if (end - i >= 2) {
            const auto plmn = static_cast<std::uint32_t>(pairs_[i] >> 32);
            std::vector<int>& numbers = shared[PlmnToText(plmn & 0xFF, (plmn >> 8) & 0xFF, (plmn >> 16) & 0xFF)];
            for (std::size_t k = i; k < end; ++k)
                numbers.push_back(static_cast<int>(static_cast<std::uint32_t>(pairs_[k]) ^ 0x80000000u));
        }
        i = end;
    }
    for (auto& [code, numbers] : shared) {
        if (numbers.size() < 2) continue;
        std::sort(numbers.begin(), numbers.end());
        const SharedCodeTexts texts(QString::fromLatin1(code), numbers);
        for (int number : numbers) AddProblem(problems, number, texts.For(number));
        shared_.emplace(code, std::move(numbers));
    }
}

bool MarkFinder::UpdateEntries(const EntryModel& grid, const ProviderDatabase* database,
                               const std::vector<int>& numbers, RowProblems& problems, UnknownCodes& unknown) {
    const bool codeMarks = database && !database->IsEmpty();
    const std::vector<int> rows = grid.RowOfEachNumber(numbers);  // one pass over the rows for them all
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const int number = numbers[k], row = rows[k];
        // An entry among others of its code: what they say of one another
        // is kept as the last pass found it, so the entry must still be one of them.
        const std::string code = row ? grid.At(row).Code() : std::string();
        bool inShared = false;
        for (const auto& [sharedCode, sharing] : shared_) {
            const bool listed = std::binary_search(sharing.begin(), sharing.end(), number);
            if (listed && (!row || sharedCode != code)) return false;
            if (!listed && row && sharedCode == code) return false;
            inShared |= listed;
        }
        problems.erase(number);
        unknown.Set(number, CodeKnowledge::Known);
        if (!row) continue;
        OwnProblems(grid, row, number, code, problems);
        if (inShared) {
            const std::vector<int>& sharing = shared_.at(code);
            AddProblem(problems, number, SharedCodeText(QString::fromLatin1(code), sharing, number));
        }
        if (codeMarks) unknown.Set(number, database->Classify(code));
    }
    return true;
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
