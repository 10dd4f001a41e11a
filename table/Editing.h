// Changing the entry table: adding an entry from the "New string" inputs,
// deleting the selected entry, keeping the name-length group right while a
// name is edited in place, and the checks that keep every name storable.
#pragma once

#include "platform/StringGrid.h"

#include <QString>
#include <QValidator>

#include <optional>
#include <vector>

class QLineEdit;

// Whole-row selection: the grid's usual options.
inline constexpr TGridOptions kEntryGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine |
                                                  goRangeSelect | goColSizing | goRowMoving | goEditing |
                                                  goRowSelect;
// Single-cell selection, so that the name cell can be edited in place.
inline constexpr TGridOptions kEntryEditOptions = kEntryGridOptions & ~TGridOptions{goRowSelect};

// The texts of the "New string" inputs.
struct NewEntry {
    QString name;  // operator name
    QString mcc;   // mobile country code
    QString mnc;   // mobile network code
    QString band;  // net band byte text, e.g. "0x01"
};

// The input an add was refused for, so the window can put the focus there.
enum class EntryField { None, Name, Mcc, Mnc, Band };

struct AddOutcome {
    bool added = false;
    int row = 0;                         // the new entry's grid row, when added
    QString message;                     // when refused: the text of the information box
    EntryField field = EntryField::None; // when refused for a bad input: that input
};

struct EntryCheck {
    std::optional<GridRow> cells;         // when good: every cell but the number
    QString message;                      // when refused: the text of the information box
    EntryField field = EntryField::None;  // when refused for a bad input: that input
};

// Checks an entry's inputs as Add does, then its MCC-MNC code against every
// entry row but `ownRow`, and gives the row's texts.
EntryCheck CheckEntry(const TStringGridModel& grid, const NewEntry& in, int ownRow = 0);

// Checks the inputs, then the MCC-MNC code against every entry, and appends
// the entry as the new bottom row numbered N + 1. A refused add leaves the
// grid unchanged. Neither the selection nor the view moves.
AddOutcome AddEntry(TStringGrid& grid, const NewEntry& in);

// Scrolls so that a newly added bottom row stands a few rows above the
// grid's lower edge (or shows the top of the table when it is short).
void ScrollToNewRow(TStringGrid& grid, int row);

// Deletes the entry in the top row of the selection and closes the gap in
// the sequence numbers (by number value, so any row order works). The
// selection then rests on the entry that took the deleted one's place, or on
// the new last entry. Does nothing without an entry or a selected row.
void DeleteEntry(TStringGrid& grid);

// An entry row taken out of the table: its grid row at the time and its cells.
struct RemovedEntry {
    int row;
    GridRow cells;
};

// Takes the given entry rows (ascending grid rows) out and closes the gaps
// in the sequence numbers: every number above removed ones goes down by
// their count. Returns the rows taken out, ascending.
std::vector<RemovedEntry> RemoveEntries(TStringGridModel& grid, const std::vector<int>& rows);
// Undoes RemoveEntries on the table it left: the numbers go back up and the
// rows return to their grid rows with their own numbers.
void RestoreEntries(TStringGridModel& grid, const std::vector<RemovedEntry>& removed);

// Deletes the given entry rows as DeleteEntry deletes one: numbers closed
// up, the selection on the row that took the topmost deleted row's place,
// the view scrolled by the same rule.
std::vector<RemovedEntry> DeleteEntries(TStringGrid& grid, const std::vector<int>& rows);

// Rewrites the name-length group of a row's hex code text from its name:
// the number of name bytes (NUL bytes included), modulo 256.
void UpdateNameLength(TStringGridModel& grid, int row);
inline void UpdateNameLength(TStringGrid& grid, int row) { UpdateNameLength(grid.Model(), row); }

// Single-cell selection on the name cell of the current row, ready for the
// in-place editor (typing, Enter or F2 opens it).
void SelectNameCell(TStringGrid& grid);
// Whole-row selection again; the current column goes back to the name.
void SelectWholeRows(TStringGrid& grid);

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
// have a byte in the active code page, and a name holds at most 255 bytes.
std::optional<QString> NameProblem(const QString& name);

// Refuses any change that would make a name fail NameProblem. A refused
// keystroke or paste leaves the text as it was and emits Refused with the
// reason.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    explicit NameValidator(QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

signals:
    void Refused(const QString& message);
};

// Installs a NameValidator on a name input (the name field of the "New
// string" group, or the grid's in-place editor from OnCreateEditor). The
// validator belongs to the input; connect to its Refused signal to tell the
// user why a character was not taken.
NameValidator* LimitNameInput(QLineEdit& edit);
