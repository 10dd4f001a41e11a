// Changing the entry table: the checks of an entry typed into the "New
// string" inputs or the entry dialog, taking entries out and putting them
// back, and the checks that keep every name storable.
#pragma once

#include "table/EntryModel.h"

#include <QString>

#include <optional>
#include <vector>

// The texts of the "New string" inputs.
struct NewEntry {
    QString name;  // operator name
    QString mcc;   // mobile country code
    QString mnc;   // mobile network code
    QString band;  // net band byte text, e.g. "0x01"
};

// The input an add was refused for, so the window can put the focus there.
enum class EntryField { None, Name, Mcc, Mnc, Band };

struct EntryCheck {
    std::optional<TableRecord> record;    // when good: the entry's record
    QString message;                      // when refused: the text of the information box
    EntryField field = EntryField::None;  // when refused for a bad input: that input
};

// Checks an entry's inputs as Add does, then its MCC-MNC code against every
// entry row but `ownRow`, and gives the entry's record.
EntryCheck CheckEntry(const EntryModel& grid, const NewEntry& in, int ownRow = 0);
// The same for a new entry: first that the table has room for one more.
EntryCheck CheckNewEntry(const EntryModel& grid, const NewEntry& in);

// An entry taken out of the table, and its grid row at the time.
struct RemovedEntry {
    int row;
    Entry entry;
};

// Takes the given entry rows (ascending grid rows) out and closes the gaps
// in the sequence numbers: every number above removed ones goes down by
// their count. Returns the rows taken out, ascending.
std::vector<RemovedEntry> RemoveEntries(EntryModel& grid, const std::vector<int>& rows);
// Undoes RemoveEntries on the table it left: the numbers go back up and the
// rows return to their grid rows with their own numbers.
void RestoreEntries(EntryModel& grid, const std::vector<RemovedEntry>& removed);

// The characters an MCC or MNC text may hold: the decimal digits typed into
// the "New string" inputs, or every character a PLMN nibble shows as in the
// MCC-MNC column (0-9, and ":;<=>?" for 10-15), as an imported file holds them.
enum class PlmnDigits { Decimal, AnyNibble };

// Why an MCC (three digits), an MNC (two or three digits) or a net band
// ("0x" and two hex digits of either case) can't be taken, in the words of
// the add command's notices; nullopt when it can.
std::optional<QString> MccProblem(const QString& mcc, PlmnDigits digits = PlmnDigits::Decimal);
std::optional<QString> MncProblem(const QString& mnc, PlmnDigits digits = PlmnDigits::Decimal);
std::optional<QString> BandProblem(const QString& band);

// Why a name can't be stored, or nullopt when it can: every character must
// have a byte in the table's code page, and a name holds at most 255 bytes.
std::optional<QString> NameProblem(const QString& name, CodePageId page);
