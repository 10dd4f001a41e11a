/*
 * Turns the grid's texts back into the table file's bytes in two passes. CheckedFixedParts first
 * parses and checks every row, and EntriesToBytes then joins the results with the names, so a bad
 * last row raises its error before any output is built.
 */
#include "table/Saving.h"

#include "format/PlmnFormat.h"
#include "platform/RtlFile.h"
#include "table/EntryTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

// A cell as the grid shows it, for a message.
std::string Shown(const std::string& cell) { return TStringGridModel::DisplayText(cell).toStdString(); }

[[noreturn]] void RaiseEntryError(const TStringGridModel& grid, int row, const std::string& problem) {
    throw ETableError("Entry " + Shown(grid.Cells(colNumber, row)) + " (row " + std::to_string(row) +
                      ") can't be saved: " + problem + ".");
}

}  // namespace

std::vector<std::array<std::uint8_t, kFixedPartSize>> CheckedFixedParts(const TStringGridModel& grid) {
    std::vector<std::array<std::uint8_t, kFixedPartSize>> fixed;
    // Row 0 is not an entry, so there is one element fewer than rows.
    fixed.reserve(grid.RowCount() - 1);
    for (int row = 1; row < grid.RowCount(); ++row) {
        const std::string& hex = grid.Cells(colHexCode, row);
        const auto bytes = ParseHexCodeText(hex);
        if (!bytes) {
            RaiseEntryError(grid, row,
                            "its hex code text \"" + Shown(hex) +
                                "\" is not five byte texts (\"0x\" and two capital hex digits, separated by single "
                                "blanks)");
        }
        const std::size_t length = (*bytes)[4];
        const std::size_t nameLength = grid.Cells(colName, row).size();
        // Only a name that is too short is an error. A longer one passes, and EntriesToBytes
        // leaves out what lies beyond the length byte.
        if (nameLength < length) {
            RaiseEntryError(grid, row,
                            "its name has " + std::to_string(nameLength) +
                                " characters, but its hex code text gives the name length as " +
                                std::to_string(length));
        }
        fixed.push_back(*bytes);
    }
    return fixed;
}

std::string EntriesToBytes(const TStringGridModel& grid) {
    const auto fixed = CheckedFixedParts(grid);
    std::string bytes;
    for (int row = 1; row < grid.RowCount(); ++row) {
        // Entry rows start at 1 and the vector at 0, hence the shift by one.
        const auto& part = fixed[row - 1];
        bytes.append(part.begin(), part.end());
        // With a length byte of 3 the name "ABCDE" is written as "ABC". The check above guarantees
        // that at least that many bytes exist, so the record's length always agrees with its fifth
        // byte.
        bytes.append(grid.Cells(colName, row), 0, part[4]);
    }
    return bytes;
}

// The bytes are complete before WriteFileBytes is entered, so an ETableError leaves the target
// file alone.
void SaveTable(const TStringGridModel& grid, const QString& path) { WriteFileBytes(path, EntriesToBytes(grid)); }
