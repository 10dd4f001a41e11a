// Comparing the loaded table with another table, by MCC-MNC text: entries
// only here, entries only there, and entries whose name or band differ; the
// text `quennel diff A B` prints; and the undo step that copies entries of
// the other table into this one.
//
// Entries are paired by their MCC-MNC text. A code that a table holds more
// than once is paired in file order: the first such entry here with the
// first there, the second with the second, and the entries left over are
// only here or only there. Nothing but name and band is compared (the PLMN
// bytes are what the key says); the order of the paired entries is counted
// apart (`moved`), so that two tables with the same entries in another order,
// which are other files, are told apart.
// "Here" is in sequence-number order, which is file order whatever the grid's
// current sort.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntrySteps.h"

#include <QString>
#include <QUndoCommand>

#include <string>
#include <unordered_map>
#include <vector>

enum class CompareKind { OnlyHere, OnlyThere, Differs };

struct CompareLine {
    CompareKind kind = CompareKind::Differs;
    std::string mccMnc;   // the MCC-MNC text both sides are keyed by
    int number = 0;       // the entry's sequence number here; 0 when only there
    int otherNumber = 0;  // the record's 1-based position in the other table; 0 when only here
    TableRecord here;     // the entry here (PLMN, band, name); empty when only there
    TableRecord there;    // the record there; empty when only here
    bool NameDiffers() const { return kind == CompareKind::Differs && here.name != there.name; }
    bool BandDiffers() const { return kind == CompareKind::Differs && here.band != there.band; }
};

struct TableComparison {
    // By MCC-MNC text (byte order, so "250-01" comes before "250-011"), then
    // in file order within one code.
    std::vector<CompareLine> lines;
    int onlyHere = 0, onlyThere = 0, differs = 0;
    int hereCount = 0, thereCount = 0;  // entries in each table
    // The fewest paired entries that must move to put the other table's pairs
    // in this table's order (the pairs not in the longest run both tables
    // have in the same order).
    int moved = 0;
    // The same entries, whatever their order.
    bool Equal() const { return lines.empty(); }
    // The same entries in the same order: the same file bytes.
    bool Identical() const { return lines.empty() && moved == 0; }
};

// The grid's entry rows against the other table's records. A row's PLMN and
// band come from its hex code text (what a save writes), its name from the
// name cell, its key from the MCC-MNC cell; a row without a number is skipped.
TableComparison CompareTables(const EntryModel& here, const std::vector<TableRecord>& other);
// Two record lists, each in file order; entry n of `here` has number n.
TableComparison CompareTables(const std::vector<TableRecord>& here, const std::vector<TableRecord>& other);

// The comparison as `quennel diff` prints it, UTF-8, names decoded through the
// table's code page (control bytes as visible pictures):
//   a.bin: 4 entries, b.bin: 4 entries
//   only in a.bin: 1, only in b.bin: 1, different: 2
//   - 250-01   #1  "MTS" 0x13
//   + 250-99   #4  "Beeline" 0x01
//   ~ 310-260  #2  "T-Mobile" 0x13  |  #2  "T-Mobile US" 0x13
// "-" marks a code only in the first table, "+" one only in the second, "~"
// a pair whose name or band differ (first table left, second right); each
// side shows its entry number. Paired entries in another order add the line
//   order: 2 entries moved
// and when that is all, the second line says so:
//   the same entries in another order: 2 entries moved
// Identical tables give the first line and "no differences".
// Names show in the code page `page`.
std::string DiffText(const TableComparison& comparison, const QString& hereLabel, const QString& thereLabel,
                     CodePageId page);

// 0 when the tables are identical, 1 when they differ, in order too.
int DiffExitCode(const TableComparison& comparison);

// `quennel diff A B`: reads both tables through the load command's reading
// and checks (ReadTable), then writes DiffText to `out` and returns
// DiffExitCode. A table that can't be read gives its message on `err` and 2.
int RunTableDiff(const QString& pathA, const QString& pathB, CodePageId page, std::string& out, std::string& err);

// Copies the other table's entries of the given lines into the grid as one
// undo step, "Copy 250-01 MTS" or "Copy N entries":
// - a line only there adds the other record as a new bottom row, numbered
//   after the last, with the hex code of its PLMN bytes, band and name length;
// - a differing line gives the entry here (found by its number) the other
//   record's name and band, the band and length groups of its hex code too;
//   its number, MCC-MNC and row stay.
// Lines only here have nothing to copy. A line is left out when the table has
// changed under it: a differing line whose entry is gone or shows another
// MCC-MNC, or a line only there whose code the table already holds (or an
// earlier line of the step adds). Lines only there that would take the
// table past kMaxTableEntries entries are left out too. Undo takes added entries out and gives
// changed entries their records back, finding them by number.
class CopyFromOtherStep : public EntryStep {
public:
    CopyFromOtherStep(EntryModel& model, const std::vector<CompareLine>& lines);
    void undo() override;
    void redo() override;

    // The lines the step acts on, and those left out: for a change of the
    // table since the comparison (Skipped), or because the table would hold
    // more than kMaxTableEntries entries (OverLimit).
    int Applied() const { return static_cast<int>(added_.size() + changed_.size()); }
    int Skipped() const { return skipped_; }
    int OverLimit() const { return overLimit_; }

private:
    struct Added {
        Entry entry;
        int row = 0;  // where undo took it out, for the next redo
    };
    struct Changed {
        int number;
        TableRecord before, after;  // the record before the step, and with the other table's name and band
    };
    void Apply(const Changed& change, int row, bool after);
    std::unordered_map<int, int> RowsByNumber() const;  // sequence number -> grid row

    std::vector<Added> added_;
    std::vector<Changed> changed_;
    int skipped_ = 0;
    int overLimit_ = 0;
};
