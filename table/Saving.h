// Saving the entry table: the file bytes rebuilt from the grid's texts.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// An entry row whose texts can't give a record. The message names the entry
// by its number and row and says what is wrong, in UTF-8.
class ETableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The five fixed bytes of every entry row (element r - 1 for grid row r),
// each row checked as EntriesToBytes checks it, with its ETableError.
std::vector<std::array<std::uint8_t, kFixedPartSize>> CheckedFixedParts(const EntryModel& grid);

// The table file for the entry rows 1..RowCount-1 in grid order: for each
// row the five bytes of its hex code text, then the first n bytes of its
// name, n being the fifth of those bytes. Every row is checked first: a hex
// code text that is not five byte texts ("0x" and two capital hex digits,
// separated by single blanks), or a name shorter than its length byte,
// raises ETableError for the first such row. No entries give no bytes.
std::string EntriesToBytes(const EntryModel& grid);

// Writes EntriesToBytes(grid) to path. The target is replaced only once every
// byte is written; on any failure (ETableError, EInOutError) it is untouched.
void SaveTable(const EntryModel& grid, const QString& path);
