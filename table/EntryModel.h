// The entries of the loaded table, as the grid shows them: one row per
// record, in five columns (number, name, MCC-MNC text, band text, hex code
// text). Grid row 0 is the header; grid row r >= 1 is model row r - 1.
//
// Rows can be given as a table file's bytes (Load): a row as loaded keeps
// its record's bytes and its number, and its texts are made only when they
// are asked for, so a large table costs a few bytes a row until its cells
// are written. Writing a whole number into the number column keeps a row
// as loaded; writing any other cell turns it into texts. Cells and rows are
// handed out as copies: nothing may keep a reference into the store.
#pragma once

#include "format/PlmnFormat.h"
#include "platform/GridCells.h"
#include "table/SortRanks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum EntryColumn : int {
    colNumber = 0,   // sequence number 1..N
    colName = 1,     // name bytes
    colMccMnc = 2,   // MCC-MNC text
    colBand = 3,     // band byte text
    colHexCode = 4,  // hex code text of the five fixed bytes
    kEntryColumns = 5,
};

// The texts of one row, a cell per column.
using GridRow = std::vector<std::string>;

// The row texts of a record loaded as entry `number`.
GridRow EntryRow(int number, const TableRecord& record);
GridRow EntryRow(int number, TableRecord&& record);

// The value of a sequence-number text, or nullopt when it is not a whole number.
std::optional<int> SequenceNumber(const std::string& text);

class EntryModel : public TGridCells {
    Q_OBJECT
    // A row as stored, in 16 bytes: its texts (kept aside in texts_), or else
    // its record's bytes and number, or else nothing (every cell empty); and
    // the ids of its sort keys by name and by MCC-MNC text (SortRanks).
    struct StoredRow {
        static constexpr std::uint32_t kEmpty = UINT32_MAX;
        static constexpr std::uint32_t kTexts = 0x80000000u;
        std::uint32_t at = kEmpty;  // kEmpty, kTexts | a slot of texts_, or where the record starts in loaded_
        std::int32_t number = 0;    // a loaded row's number
        std::uint32_t key[SortRanks::kKeys] = {SortRanks::kUnranked, SortRanks::kUnranked};
        bool HasTexts() const { return at != kEmpty && (at & kTexts); }
        bool Loaded() const { return !(at & kTexts); }
        std::uint32_t Slot() const { return at & ~kTexts; }
    };

public:
    explicit EntryModel(QObject* parent = nullptr);

    // The grid's vocabulary.
    int ColCount() const override { return kEntryColumns; }
    int RowCount() const override { return rowCount_; }
    // Raising adds empty rows at the bottom (keeping cells written there
    // beforehand); lowering removes the last rows. At least the header stays.
    void SetRowCount(int count) override;
    std::string Cells(int col, int row) const override;
    // A cell in a row at or beyond RowCount is stored and shows up when the
    // row count grows to include it.
    void SetCells(int col, int row, std::string text) override;
    void MoveRow(int from, int to) override;
    void Clear() override;

    // Entries.
    int EntryCount() const { return rowCount_ - 1; }
    // The sequence number of grid row `row`, read without making a text
    // where the row is still as loaded; nullopt when it is not a whole number.
    std::optional<int> EntryNumber(int row) const {
        if (const auto loaded = LoadedNumber(row)) return *loaded;
        return WrittenNumber(row);
    }
    // The grid row of the entry numbered `number`, or 0 when there is none.
    int RowOfNumber(int number) const;
    // The grid rows of several entries in one pass, in the order of
    // `numbers`; a number no row holds is left out.
    std::vector<int> RowsOfNumbers(const std::vector<int>& numbers) const;
    // A row's name, with the name-length group of its hex code kept right:
    // the number of name bytes (NUL bytes included), modulo 256.
    void SetName(int row, std::string name);
    // Rewrites the length group from the name the row holds now.
    void UpdateNameLength(int row);
    // A row's band text, with the band group of its hex code kept right.
    void SetBand(int row, std::string band);
    // The record a row saves as: a loaded row's bytes, or the five bytes of
    // its hex code text and the first n bytes of its name; nullopt when its
    // texts give none (CheckedFixedParts in table/TableFile.h says why).
    std::optional<TableRecord> Record(int row) const;
    // The bytes of a row that is still as loaded, else nullopt.
    std::optional<std::string_view> LoadedBytes(int row) const;
    // The number of a row that is still as loaded, else nullopt.
    std::optional<std::int32_t> LoadedNumber(int row) const {
        if (row < 1 || static_cast<std::size_t>(row) >= rows_.size() || !rows_[row].Loaded()) return std::nullopt;
        return rows_[row].number;
    }

    // Replaces every entry row at once with the records of a table file's
    // bytes, which must hold whole records, numbered 1..N.
    void Load(std::string bytes);
    // The bytes of the last Load, shared; null before any.
    std::shared_ptr<const std::string> LoadedFile() const { return loaded_; }

    // The rank of every entry row (ranks[0] for grid row 1) by name
    // (colName) or by MCC-MNC text (any other column), in the locale and
    // code page of the moment: a row with a smaller key has a smaller rank,
    // equal keys share one. Keys are kept from one call to the next and made
    // only for rows written since; `progress` hears 0..100 while they are made.
    std::vector<std::uint32_t> RanksBy(int column, const std::function<void(int percent)>& progress = {});

    // Puts the entry rows in a new order in one step: newOrder[i] is the grid
    // row that becomes row i + 1. Views hear one layout change.
    void ApplyRowOrder(const std::vector<int>& newOrder);
    // Replaces every entry row at once; RowCount becomes rows.size() + 1.
    void AssignRows(std::vector<GridRow> rows);
    // Takes `count` rows out from grid row `first` on.
    void RemoveRows(int first, int count);
    // Puts `rows` in at grid row `at` (1..RowCount); the rows from there on move down.
    void InsertRows(int at, std::vector<GridRow> rows);
    // Rewrites a column of whole numbers: change(n) gives the new number of
    // an entry row's cell that holds the number n, or nullopt to keep it;
    // cells that hold no whole number are left alone. Views hear one change
    // over the rows changed. Rows still as loaded keep their numbers as
    // numbers, so no text is made for them.
    void RewriteNumbers(int col, const std::function<std::optional<int>(int number)>& change);
    GridRow Row(int row) const;

    // Entry rows held apart from the model, as a step keeps a whole table;
    // empty when made.
    class Rows {
    public:
        Rows() = default;
        Rows(Rows&&) noexcept = default;
        Rows& operator=(Rows&&) noexcept = default;

    private:
        friend class EntryModel;
        std::vector<StoredRow> rows_;  // row 1 first
        std::vector<std::unique_ptr<std::string[]>> texts_;
        std::vector<std::uint32_t> freeSlots_;
        std::shared_ptr<const std::string> loaded_;
        std::uint64_t ranked_ = 0;  // the SortRanks generation of the rows' key ids
    };
    // Exchanges every entry row with `rows` in one step, whatever their
    // number; views hear one reset. The header stays.
    void SwapRows(Rows& rows);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The tool tip of a cell (col, row), when set; empty for none.
    std::function<QString(int col, int row)> CellToolTip;

    // Text shown for a cell: the code page's characters, control bytes as
    // visible control pictures.
    static QString DisplayText(const std::string& bytes);
    // The text the in-place editor starts with: the code page's characters.
    static QString EditText(const std::string& bytes);

private:
    std::optional<int> WrittenNumber(int row) const;  // the number cell's value, read from its text
    StoredRow& EnsureRow(int row);
    // Puts a text into a cell; false when the cell had that text already.
    bool Store(int col, int row, std::string text);
    std::string_view LoadedRecord(const StoredRow& row) const;
    std::string* Texts(StoredRow& row);  // turns a loaded or empty row into texts
    StoredRow TextRow(GridRow cells);    // a new row of texts
    void FreeTexts(const StoredRow& row);
    void DropRowsFrom(int row);  // removes the stored rows from `row` on
    static void ForgetRanks(std::vector<StoredRow>& rows);
    void TakeLoadedRanks(StoredRow& row);  // a loaded row's key ids, when at hand

    int rowCount_ = 2;
    std::vector<StoredRow> rows_;                        // index = grid row; may hold rows beyond rowCount_
    std::vector<std::unique_ptr<std::string[]>> texts_;  // kEntryColumns texts per slot; free slots null
    std::vector<std::uint32_t> freeSlots_;
    std::shared_ptr<const std::string> loaded_;
    SortRanks ranks_;
    std::uint64_t ranksGeneration_ = 0;  // the generation of the key ids in rows_
};
