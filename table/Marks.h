// Marks on suspicious rows: what a table from a phone may hold but an editor
// should point out. Marks never stop a save.
#pragma once

#include "table/EntryModel.h"
#include "providers/ProviderDatabase.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <optional>
#include <utility>
#include <vector>

// What is suspicious about each marked entry, by sequence number; each text
// says what is wrong, one line per problem.
//  - two or more rows with one MCC-MNC code (naming the other rows' numbers),
//  - PLMN digits that are not decimal (nibbles A-F other than the MNC filler),
//  - MCC 000,
//  - a name still "???".
using RowProblems = std::unordered_map<int, QString>;
RowProblems FindProblems(const EntryModel& grid);

// The most other entries a shared-code text names; past that it names a few
// and counts the rest ("... is also in entries 2, 3, 4 and 19996 more.").
inline constexpr std::size_t kSharedCodeNamed = 5;
// The text for entry `number` of the entries `numbers` (ascending) that share
// the MCC-MNC text `code`.
QString SharedCodeText(const QString& code, const std::vector<int>& numbers, int number);

// The next marked row after grid row `after` (wrapping round), or 0.
int NextMarkedRow(const EntryModel& grid, const RowProblems& problems, int after);

// The lighter marks: entries whose MCC-MNC the providers database does not
// know, by sequence number (UnknownMcc: no country has the MCC, a likely
// typo; UnknownMnc: a country's MCC with an MNC no operator lists, a hint
// only). Apart from the problems above; an empty database marks nothing.
// Numbers 1..N, as a table's are, are kept in a flat table; any others aside.
class UnknownCodes {
public:
    UnknownCodes() = default;
    UnknownCodes(std::initializer_list<std::pair<int, CodeKnowledge>> marks);
    // Room in the flat table for the numbers 1..count.
    void Reserve(int count);
    // Marks entry `number`; Known takes its mark away.
    void Set(int number, CodeKnowledge knowledge);
    // The mark of entry `number`, or nullopt when it has none.
    std::optional<CodeKnowledge> Find(int number) const;
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    void clear();
    // Every mark, by number.
    std::vector<std::pair<int, CodeKnowledge>> Marks() const;
    bool operator==(const UnknownCodes& other) const { return Marks() == other.Marks(); }

private:
    std::vector<CodeKnowledge> flat_;      // index = number; Known where unmarked
    std::map<int, CodeKnowledge> others_;  // numbers beyond the flat table
    std::size_t count_ = 0;
};
UnknownCodes FindUnknownCodes(const EntryModel& grid, const ProviderDatabase& database);

// Finds both kinds of marks as FindProblems and FindUnknownCodes do, in
// one pass over the rows, and keeps its buffers from one call to the next:
// marks are found after every step, and fresh pages for a large table cost
// more than the work.
class MarkFinder {
public:
    RowProblems Problems(const EntryModel& grid);
    UnknownCodes Unknown(const EntryModel& grid, const ProviderDatabase& database);
    // Both kinds at once; without a database no unknown-code marks.
    void Find(const EntryModel& grid, const ProviderDatabase* database, RowProblems& problems, UnknownCodes& unknown);
    // After a change to the given entries alone (by number; an entry no row
    // holds any more has gone) that kept each one's MCC-MNC code, or that
    // added or took out entries of codes no other entry holds: their marks
    // found again, the others kept as the last Find found them. False, with
    // nothing changed, when an entry joined or left a code other entries
    // share: then Find must run.
    bool UpdateEntries(const EntryModel& grid, const ProviderDatabase* database, const std::vector<int>& numbers,
                       RowProblems& problems, UnknownCodes& unknown);

private:
    // What a PLMN's digits say, whichever rows hold it.
    struct CodeFacts {
        CodeKnowledge knowledge = CodeKnowledge::Known;  // Known without a database
        bool oddDigits = false;
        bool noCountry = false;  // MCC 000
    };
    // Forgets what was learnt of codes unless `database` is the edition it came from.
    void UseDatabase(const ProviderDatabase* database);
    // The byte kept for a code of decimal digits; null for any other code.
    std::uint8_t* CodeByte(std::uint32_t plmn);
    // `count`: the code is seen once more this pass.
    CodeFacts FactsOf(std::uint32_t plmn, const ProviderDatabase* database, bool count);
    static constexpr std::size_t kCodesPerMcc = 1100;  // 000-999, then 00-99
    // A code's byte: the database's word on it once worked out, and how many
    // rows hold it this pass (none, one, two or more).
    static constexpr std::uint8_t kKnowledgeMask = 0x03, kSeenOnce = 0x04, kSeenTwice = 0x08, kSeenMask = 0x0C,
                                  kWorked = 0x80;
    std::vector<std::unique_ptr<std::uint8_t[]>> codeBytes_;  // by MCC; null where no row held it
    std::vector<unsigned> heldMccs_;                          // the MCCs with a block
    std::uint64_t factsEdition_ = 0;                          // the database edition the facts hold for; 0 for none
    std::vector<std::uint64_t> pairs_;                        // (PLMN bytes, number) of each row, for equal codes
    std::vector<std::uint64_t> spare_;                        // the radix sort's other half
    std::vector<std::uint32_t> buckets_;
    std::unordered_map<std::string, std::vector<int>> shared_;  // codes of two entries or more, their numbers ascending
};
