// The entries of the open table, as the grid shows them: one row per entry,
// in five columns (number, name, MCC-MNC text, band text, hex code text).
//
// An entry is typed (Entry): its sequence number and its record's PLMN
// bytes, band byte and name bytes. The columns' texts are made from those
// fields when a view asks, so they always say what Save writes; the name
// length of the hex code text is the name's length. The grid addresses the
// entries as rows 1..RowCount-1 below its header row 0, whose captions are
// header data, not an entry.
#pragma once

#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "platform/GridCells.h"
#include "table/SortKeys.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum EntryColumn : int {
    colNumber = 0,   // sequence number 1..N
    colName = 1,     // name bytes
    colMccMnc = 2,   // MCC-MNC text
    colBand = 3,     // band byte text
    colHexCode = 4,  // hex code text of the five fixed bytes
    kEntryColumns = 5,
};

// One entry of a table: its place in the file's order and its record.
struct Entry {
    int number = 0;
    TableRecord record;

    // The text of one column, as the grid shows it (name bytes as they are).
    std::string Cell(int col) const;
    std::string Code() const { return PlmnToText(record.plmn[0], record.plmn[1], record.plmn[2]); }
    bool operator==(const Entry& other) const {
        return number == other.number && record.plmn == other.record.plmn && record.band == other.record.band &&
               record.name == other.record.name;
    }
};

class EntryModel : public TGridCells {
    Q_OBJECT
public:
    explicit EntryModel(QObject* parent = nullptr);

    // The grid's vocabulary: row 0 the header, rows 1..RowCount-1 the entries.
    int ColCount() const override { return kEntryColumns; }
    int RowCount() const override { return static_cast<int>(entries_.size()) + 1; }
    // Row 0: a column's caption. An entry row: its column's text.
    std::string Cells(int col, int row) const override;
    // Row 0: a caption. An entry row takes a text its column can hold (a
    // whole number, any name, an MCC-MNC, band or hex code text that stands
    // for bytes); any other text changes nothing. A hex code text sets the
    // PLMN and band bytes (its length group always follows the name).
    void SetCells(int col, int row, std::string text) override;
    void MoveRow(int from, int to) override;
    // No entries and no captions.
    void Clear() override;

    // Entries.
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    // The entry in grid row `row` (1..RowCount-1).
    const Entry& At(int row) const { return entries_[static_cast<std::size_t>(row - 1)]; }
    bool IsEntryRow(int row) const { return row >= 1 && row < RowCount(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The sequence number of grid row `row`; nullopt outside the entry rows.
    std::optional<int> EntryNumber(int row) const {
        if (!IsEntryRow(row)) return std::nullopt;
        return At(row).number;
    }
    // The grid row of the entry numbered `number`, or 0 when there is none.
    int RowOfNumber(int number) const;
    // The grid rows of several entries in one pass, in the order of
    // `numbers`; a number no row holds is left out.
    std::vector<int> RowsOfNumbers(const std::vector<int>& numbers) const;
    // The same, with 0 for a number no row holds: a row for each number.
    std::vector<int> RowOfEachNumber(const std::vector<int>& numbers) const;
    // A row's name bytes.
    void SetName(int row, std::string name);
    // A row's record (its number kept).
    void SetRecord(int row, TableRecord record);

    // Replaces every entry at once with the records of a table file's
    // bytes, which must hold whole records, numbered 1..N; the sort keys of
    // a large table start to be made.
    void Load(std::string_view bytes);
    // Replaces every entry at once, in the given order; views hear one reset.
    void AssignEntries(std::vector<Entry> entries);
    // Exchanges every entry with `entries` in one step; views hear one reset.
    void SwapEntries(std::vector<Entry>& entries);

    // Puts the entry rows in a new order in one step: newOrder[i] is the grid
    // row that becomes row i + 1. Views hear one layout change.
    void ApplyRowOrder(const std::vector<int>& newOrder);
    // Takes `count` rows out from grid row `first` on.
    void RemoveRows(int first, int count);
    // Puts `entries` in at grid row `at` (1..RowCount); the rows from there on move down.
    void InsertRows(int at, std::vector<Entry> entries);
    // Renumbers the entries: change(n) gives the new number of the entry
    // numbered n, or nullopt to keep it. Views hear one change over the rows changed.
    void RewriteNumbers(const std::function<std::optional<int>(int number)>& change);

    // The rank of every entry row (ranks[0] for grid row 1) by name or by
    // MCC-MNC text, in the locale and code page of the moment: a row with a
    // smaller key has a smaller rank, equal keys share one. A row keeps its
    // keys from one call to the next until its text is written (SortKeys);
    // `progress` hears 0..100 while keys are made.
    std::vector<std::uint32_t> RanksBy(SortKeys::Kind kind, const std::function<void(int percent)>& progress = {});

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The tool tip of a cell (col, row), when set; empty for none.
    std::function<QString(int col, int row)> CellToolTip;

    // The code page the entries' names show in and are typed in; a new page
    // changes how every name shows, never a byte.
    CodePageId CodePage() const { return page_; }
    void SetCodePage(CodePageId page);

    // Text shown for a cell's bytes: the code page's characters, control
    // bytes as visible control pictures.
    QString Shown(const std::string& bytes) const { return DisplayText(bytes, page_); }
    static QString DisplayText(const std::string& bytes, CodePageId page);
    // The text the in-place editor starts with: the code page's characters.
    QString EditText(const std::string& bytes) const;

private:
    Entry& EntryAt(int row) { return entries_[static_cast<std::size_t>(row - 1)]; }
    void RowChanged(int row, int firstCol, int lastCol);

    std::vector<Entry> entries_;                       // grid row r is entries_[r - 1]
    std::array<std::string, kEntryColumns> captions_;  // the program's own texts (UTF-8)
    CodePageId page_ = kDefaultCodePage;
    SortKeys keys_;
    // Each row's key id by name and by MCC-MNC text (index = grid row - 1),
    // and the SortKeys generation they are of.
    std::vector<std::uint32_t> keyIds_[2];
    std::uint64_t keysGeneration_[2] = {0, 0};
    void ForgetKeys(int row, bool name, bool code);
};
