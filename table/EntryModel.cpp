/*
 * Keeps the grid's rows in a compact form and serves them to Qt views as texts. A row from a
 * loaded file is an offset into one shared, unchanging byte buffer plus its sequence number, and
 * its texts are made anew at each read. The first write that can't be kept that way gives the row
 * a text array of its own in a pool of slots, which must be freed when the row goes. Cells reads
 * both forms and Store writes them. Grid row 0 is the header, so a view's row r is grid row r + 1,
 * and the row arithmetic around the Qt signals comes from that.
 */
#include "table/EntryModel.h"

#include "format/CodePage.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <unordered_map>

GridRow EntryRow(int number, const TableRecord& record) { return EntryRow(number, TableRecord(record)); }

GridRow EntryRow(int number, TableRecord&& record) {
    GridRow row(kEntryColumns);
    row[colNumber] = std::to_string(number);
    row[colMccMnc] = PlmnToText(record.plmn[0], record.plmn[1], record.plmn[2]);
    row[colBand] = ByteToHex(record.band);
    // This text includes the name's length, so it is made before the name is moved out of the
    // record.
    row[colHexCode] = HexCodeText(FixedBytes(record));
    row[colName] = std::move(record.name);
    return row;
}

std::optional<int> SequenceNumber(const std::string& text) {
    // Plain digits are the numbers the commands write; they are read without
    // the general parser, which matters when a delete renumbers every row.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int digits = 0;
        for (const char c : text) digits = digits * 10 + (c - '0');
        return digits;
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12a" is no number; neither is an empty text or a value
    // too large for an int.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

namespace {

// The text of a cell (column 1 and up) of a loaded row, made from its record's bytes.
std::string RecordText(std::string_view record, int col) {
    const auto byte = [record](std::size_t i) { return static_cast<std::uint8_t>(record[i]); };
    switch (col) {
    case colName: return std::string(record.substr(kFixedPartSize));
    case colMccMnc: return PlmnToText(byte(0), byte(1), byte(2));
    case colBand: return ByteToHex(byte(3));
    case colHexCode: return HexCodeText({byte(0), byte(1), byte(2), byte(3), byte(4)});
    // The sequence number is not part of a record's bytes; callers take column 0 from the row
    // itself.
    default: return {};
    }
}

// The value of a text that is a whole number written the plain way ("12",
// "-3", "0"): the texts a packed row can keep in column 0 as a number.
std::optional<std::int32_t> PlainNumber(const std::string& text) {
    const auto value = SequenceNumber(text);
    // Writing the value back must give the same text. "007" reads as 7 but would come back as "7",
    // so it has to be kept as text.
    if (!value || std::to_string(*value) != text) return std::nullopt;
    return value;
}

}  // namespace

EntryModel::EntryModel(QObject* parent) : TGridCells(parent), rows_(2) {}

// Rows can be stored past rowCount_ when a cell beyond the end is written. The returned reference
// holds just until rows_ next changes size.
EntryModel::StoredRow& EntryModel::EnsureRow(int row) {
    if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(row) + 1);
    return rows_[static_cast<std::size_t>(row)];
}

// The row still names its slot afterwards, so the caller must drop or overwrite it before the slot
// is given to another row.
void EntryModel::FreeTexts(const StoredRow& row) {
    if (!row.HasTexts()) return;
    texts_[row.Slot()].reset();
    freeSlots_.push_back(row.Slot());
}

void EntryModel::DropRowsFrom(int row) {
    if (static_cast<std::size_t>(row) >= rows_.size()) return;
    for (std::size_t r = static_cast<std::size_t>(row); r < rows_.size(); ++r) FreeTexts(rows_[r]);
    rows_.resize(static_cast<std::size_t>(row));
}

// The view points into the loaded buffer and is good as long as that buffer is. The row must be a
// loaded one, as otherwise row.at is not an offset.
std::string_view EntryModel::LoadedRecord(const StoredRow& row) const {
    const std::string_view rest = std::string_view(*loaded_).substr(row.at);
    return rest.substr(0, RecordLength(rest));
}

// Gives a row its own texts and returns them, first filling in what a loaded row showed until now.
// After this call the row no longer refers to its record, so this is for writing; Cells reads
// without it.
std::string* EntryModel::Texts(StoredRow& row) {
    if (row.HasTexts()) return texts_[row.Slot()].get();
    auto texts = std::make_unique<std::string[]>(static_cast<std::size_t>(kEntryColumns));
    if (row.Loaded()) {
        // Done while row.at still gives the record's place, because the slot number overwrites it
        // below.
        TakeLoadedRanks(row);
        const std::string_view bytes = LoadedRecord(row);
        texts[0] = std::to_string(row.number);
        for (int c = 1; c < kEntryColumns; ++c) texts[c] = RecordText(bytes, c);
    }
    auto slot = static_cast<std::uint32_t>(texts_.size());
    if (freeSlots_.empty()) {
        // The slot shares row.at with the kTexts mark, which limits how many slots there can be.
        if (slot >= StoredRow::kTexts - 1) throw std::length_error("too many grid rows");
        texts_.push_back(std::move(texts));
    } else {
        // Freed slots are used again first, so repeated deleting and adding does not make the pool
        // grow.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        texts_[slot] = std::move(texts);
    }
    row.at = StoredRow::kTexts | slot;
    return texts_[slot].get();
}

EntryModel::StoredRow EntryModel::TextRow(GridRow cells) {
    StoredRow row;
    std::string* texts = Texts(row);
    // Missing cells stay empty and cells past the last column are dropped.
    for (int c = 0; c < kEntryColumns && c < static_cast<int>(cells.size()); ++c) texts[c] = std::move(cells[c]);
    return row;
}

GridRow EntryModel::Row(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
    GridRow texts(static_cast<std::size_t>(kEntryColumns));
    for (int c = 0; c < kEntryColumns; ++c) texts[c] = Cells(c, row);
    return texts;
}

// Gives nothing for the header or for a row with texts of its own, whose cells may differ from the
// file.
std::optional<std::string_view> EntryModel::LoadedBytes(int row) const {
    if (row < 1 || static_cast<std::size_t>(row) >= rows_.size() || !rows_[row].Loaded()) return std::nullopt;
    return LoadedRecord(rows_[row]);
}

void EntryModel::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) return;
    if (count > rowCount_) {
        // Qt wants the first and last new view rows. Growing from 4 to 6 grid rows adds view rows
        // 3 and 4; shrinking back removes the same two.
        beginInsertRows({}, rowCount_ - 1, count - 2);
        // Storage may already reach this far. Cells written earlier beyond the last row then come
        // into view.
        EnsureRow(count - 1);
        rowCount_ = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count - 1, rowCount_ - 2);
        DropRowsFrom(count);
        rowCount_ = count;
        endRemoveRows();
    }
}

std::string EntryModel::Cells(int col, int row) const {
    if (row < 0 || col < 0 || col >= kEntryColumns || static_cast<std::size_t>(row) >= rows_.size()) return {};
    const StoredRow& stored = rows_[static_cast<std::size_t>(row)];
    if (stored.HasTexts()) return texts_[stored.Slot()][col];
    if (!stored.Loaded()) return {};
    if (col == 0) return std::to_string(stored.number);
    return RecordText(LoadedRecord(stored), col);
}

// Returns whether the cell changed, so callers can leave out signals for writes that change
// nothing. It sends none itself.
bool EntryModel::Store(int col, int row, std::string text) {
    StoredRow& stored = EnsureRow(row);
    // A loaded row can take a new plain number and stay packed, which keeps renumbering a large
    // table from building texts for each row.
    if (stored.Loaded() && col == 0) {
        if (const auto number = PlainNumber(text)) {
            if (*number == stored.number) return false;
            stored.number = *number;
            return true;
        }
    }
    // Compared before Texts is called, since writing the same text again should not unpack a
    // loaded row.
    if (!stored.HasTexts() && Cells(col, row) == text) return false;
    std::string& cell = Texts(stored)[col];
    if (cell == text) return false;
    cell = std::move(text);
    // The cached sort key belonged to the old text and would sort the row in the wrong place.
    if (col == colName || col == colMccMnc) stored.key[col == colName ? 0 : 1] = SortRanks::kUnranked;
    return true;
}

void EntryModel::SetCells(int col, int row, std::string text) {
    if (row < 0 || col < 0 || col >= kEntryColumns) return;
    if (!Store(col, row, std::move(text))) return;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else if (row < rowCount_) {
        // A cell beyond the last row is stored without a signal, because views have no index for
        // it yet.
        const QModelIndex at = index(row - 1, col);
        emit dataChanged(at, at);
    }
}

void EntryModel::MoveRow(int from, int to) {
    if (from == to || from < 1 || to < 1 || from >= rowCount_ || to >= rowCount_) return;
    // Qt counts the target as the row to insert before, with the moved row still in place. Moving
    // grid row 2 to 5 is view row 1 before view row 5; moving 5 to 2 is view row 4 before view row
    // 1.
    beginMoveRows({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    const StoredRow moved = rows_[from];
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, moved);
    endMoveRows();
}

// newOrder[i] is the old grid row that goes to grid row i + 1. It must name each entry row once:
// the size is checked here, the contents are not.
void EntryModel::ApplyRowOrder(const std::vector<int>& newOrder) {
    const int entries = rowCount_ - 1;
    if (static_cast<int>(newOrder.size()) != entries) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<StoredRow> reordered;
    reordered.reserve(rows_.size());
    reordered.push_back(rows_[0]);
    std::vector<int> newRowOf(entries + 1, 0);  // old grid row -> new grid row
    for (int i = 0; i < entries; ++i) {
        reordered.push_back(rows_[newOrder[i]]);
        newRowOf[newOrder[i]] = i + 1;
    }
    for (std::size_t r = rowCount_; r < rows_.size(); ++r) reordered.push_back(rows_[r]);
    rows_ = std::move(reordered);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Persistent indexes, such as a view's selection, follow their entries. With the order 3, 1, 2
    // an index on view row 2 moves to view row 0.
    for (const QModelIndex& idx : before) after.push_back(index(newRowOf[idx.row() + 1] - 1, idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void EntryModel::AssignRows(std::vector<GridRow> rows) {
    beginResetModel();
    DropRowsFrom(1);
    rows_.reserve(rows.size() + 1);
    for (auto& row : rows) rows_.push_back(TextRow(std::move(row)));
    // The loaded rows are gone and the new ones have their own texts, so the buffer can be
    // released.
    loaded_.reset();
    rowCount_ = static_cast<int>(rows_.size());
    endResetModel();
}

// Exchanges the entry rows with those in `rows` and keeps the header. The pool, the free slots and
// the buffer move with the rows that refer to them, so no row is copied text by text, and a second
// call with the same object brings the first table back.
void EntryModel::SwapRows(Rows& rows) {
    // The header's texts lie in the pool that is about to leave, so they are copied first and
    // stored again in the incoming pool.
    const GridRow header = Row(0);
    DropRowsFrom(rowCount_);  // cells stored beyond the last row go
    beginResetModel();
    // Out: the entry rows, with the slot of the header's texts set free.
    Rows out;
    out.rows_.assign(rows_.begin() + 1, rows_.end());
    FreeTexts(rows_[0]);
    out.texts_ = std::move(texts_);
    out.freeSlots_ = std::move(freeSlots_);
    out.loaded_ = std::move(loaded_);
    out.ranked_ = ranksGeneration_;
    // In: `rows`, below a header of its own.
    texts_ = std::move(rows.texts_);
    freeSlots_ = std::move(rows.freeSlots_);
    loaded_ = std::move(rows.loaded_);
    rows_.assign(1, StoredRow{});
    rows_.insert(rows_.end(), rows.rows_.begin(), rows.rows_.end());
    // Sort keys mean something just within the ranking they were made for. If a Load has started
    // another since these rows went out, their keys are dropped.
    if (rows.ranked_ != ranksGeneration_) ForgetRanks(rows_);
    std::string* texts = Texts(rows_[0]);
    for (int c = 0; c < kEntryColumns; ++c) texts[c] = header[c];
    rowCount_ = static_cast<int>(rows_.size());
    rows = std::move(out);
    endResetModel();
}

void EntryModel::Load(std::string bytes) {
    auto loaded = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view all(*loaded);
    // Offsets must stay below kTexts, the mark of a row with its own texts. The check comes before
    // the reset, so a refusal leaves the model as it was.
    if (all.size() >= StoredRow::kTexts) throw std::length_error("a table of 2 GiB or more");
    beginResetModel();
    DropRowsFrom(1);
    std::vector<StoredRow> rows;
    rows.reserve(CountRecords(all) + 1);
    rows.push_back(rows_[0]);
    std::int32_t number = 0;
    // Each record's length leads to the next record: a 3-byte name after the five fixed bytes puts
    // the second record at offset 8. The bytes must be a run of whole records. Numbers follow file
    // order from 1.
    for (std::size_t at = 0; at < all.size(); at += RecordLength(all.substr(at)))
        rows.push_back({static_cast<std::uint32_t>(at), ++number});
    rows_ = std::move(rows);
    loaded_ = std::move(loaded);
    rowCount_ = static_cast<int>(rows_.size());
    ranks_.Prepare(loaded_, rowCount_ - 1);
    // The new generation is what lets SwapRows tell rows ranked before this load.
    ranksGeneration_ = ranks_.Generation();
    endResetModel();
}

void EntryModel::RemoveRows(int first, int count) {
    if (first < 1 || count <= 0 || first + count > rowCount_) return;
    // Removing 2 rows from grid row 2 on is view rows 1 to 2. A range that touches the header or
    // passes the end was ignored above.
    beginRemoveRows({}, first - 1, first + count - 2);
    for (int r = first; r < first + count; ++r) FreeTexts(rows_[r]);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    rowCount_ -= count;
    endRemoveRows();
}

void EntryModel::InsertRows(int at, std::vector<GridRow> rows) {
    if (at < 1 || at > rowCount_ || rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    std::vector<StoredRow> stored;
    stored.reserve(rows.size());
    for (auto& row : rows) stored.push_back(TextRow(std::move(row)));
    beginInsertRows({}, at - 1, at + count - 2);
    // Storage may be shorter than the row count; without this the insert position could lie past
    // the end of rows_.
    EnsureRow(rowCount_ - 1);
    rows_.insert(rows_.begin() + at, stored.begin(), stored.end());
    rowCount_ += count;
    endInsertRows();
}

// Passes each whole number in the column through `change`; cells that hold none, or for which it
// returns nothing, stay as they are. It goes round SetCells so that views get one signal instead
// of one for each row.
void EntryModel::RewriteNumbers(int col, const std::function<std::optional<int>(int number)>& change) {
    if (col < 0 || col >= kEntryColumns) return;
    int first = 0, last = 0;
    for (int row = 1; row < rowCount_; ++row) {
        StoredRow& stored = rows_[static_cast<std::size_t>(row)];
        const bool packedNumber = stored.Loaded() && col == 0;
        const std::optional<int> now = packedNumber ? stored.number : SequenceNumber(Cells(col, row));
        if (!now) continue;
        const std::optional<int> next = change(*now);
        if (!next || *next == *now) continue;
        if (packedNumber) stored.number = *next;
        else if (!Store(col, row, std::to_string(*next))) continue;
        if (!first) first = row;
        last = row;
    }
    // The range runs from the first changed row to the last and may include unchanged ones. Zero
    // can stand for no change because row 0 is the header.
    if (first) emit dataChanged(index(first - 1, col), index(last - 1, col));
}

// The table is flat, so a valid parent has no children. The header row is not counted.
int EntryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_ - 1; }

int EntryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kEntryColumns; }

QString EntryModel::DisplayText(const std::string& bytes) { return QString::fromStdU16String(ShownText(bytes)); }

QString EntryModel::EditText(const std::string& bytes) { return QString::fromStdU16String(DecodeCodePage(bytes)); }

QVariant EntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return DisplayText(Cells(index.column(), index.row() + 1));
    case Qt::EditRole: return EditText(Cells(index.column(), index.row() + 1));
    case Qt::ToolTipRole:
        if (CellToolTip) {
            const QString tip = CellToolTip(index.column(), index.row() + 1);
            if (!tip.isEmpty()) return tip;
        }
        return {};
    default: return {};
    }
}

// Text with a character outside the code page is refused and the cell stays as it was. Just the
// one cell is written: after a name edit the length in the hex code is brought up to date by
// UpdateNameLength.
bool EntryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto bytes = EncodeCodePage(value.toString().toStdU16String());
    if (!bytes) return false;
    SetCells(index.column(), index.row() + 1, *bytes);
    return true;
}

QVariant EntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Header cells hold the program's own captions as UTF-8, not table bytes;
        // those the translation knows show translated.
        const std::string caption = Cells(section, 0);
        return QCoreApplication::translate("EntryGrid", caption.c_str());
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString::fromStdString(Cells(0, section + 1));
    return TGridCells::headerData(section, orientation, role);
}

// ---------------------------------------------------------------------------
// Entries

void EntryModel::Clear() {
    // Leaves one blank entry row below a blank header, not an empty table.
    AssignRows({GridRow(kEntryColumns)});
    for (int c = 0; c < kEntryColumns; ++c) SetCells(c, 0, {});
}

std::optional<int> EntryModel::WrittenNumber(int row) const { return SequenceNumber(Cells(colNumber, row)); }

// Returns the first match from the top, or 0, which can't be an entry row. It scans the rows, so
// RowsOfNumbers is the better choice for many numbers.
int EntryModel::RowOfNumber(int number) const {
    for (int row = 1; row < rowCount_; ++row)
        if (EntryNumber(row) == number) return row;
    return 0;
}

// One pass over the table finds all the numbers and stops once the last is found. The result
// follows the order of `numbers`, repeats included, and leaves out missing ones: for 5, 9, 5 with
// 5 in row 2 and no 9 it is 2, 2.
std::vector<int> EntryModel::RowsOfNumbers(const std::vector<int>& numbers) const {
    std::unordered_map<int, int> rowOf;  // number -> its first row
    rowOf.reserve(numbers.size());
    for (int number : numbers) rowOf.emplace(number, 0);
    std::size_t found = 0;
    for (int row = 1; row < rowCount_ && found < rowOf.size(); ++row) {
        const auto number = EntryNumber(row);
        if (!number) continue;
        const auto at = rowOf.find(*number);
        if (at == rowOf.end() || at->second != 0) continue;
        at->second = row;
        ++found;
    }
    std::vector<int> rows;
    rows.reserve(numbers.size());
    for (int number : numbers)
        if (const int row = rowOf[number]) rows.push_back(row);
    return rows;
}

void EntryModel::UpdateNameLength(int row) {
    if (row < 1 || row >= rowCount_) return;
    // Every byte counts, NUL bytes too: the row saves exactly the name it shows.
    const std::size_t length = Cells(colName, row).size();
    // The hex code text is five groups of four characters with a blank between, so the length
    // group starts at 20. It holds one byte: a 300-byte name shows 44, 0x2C.
    SetCells(colHexCode, row,
             Cells(colHexCode, row).substr(0, 20) + ByteToHex(static_cast<std::uint8_t>(length % 256)));
}

void EntryModel::SetName(int row, std::string name) {
    if (row < 1 || row >= rowCount_) return;
    SetCells(colName, row, std::move(name));
    // The length is read back from the stored name, so this must come after the name is set.
    UpdateNameLength(row);
}

void EntryModel::SetBand(int row, std::string band) {
    if (row < 1 || row >= rowCount_) return;
    const std::string hex = Cells(colHexCode, row);
    // Characters 15 to 18 are the band group. The lower bound with the text's size keeps the
    // second substr from throwing on a shorter text.
    SetCells(colHexCode, row, hex.substr(0, 15) + band + hex.substr(std::min<std::size_t>(hex.size(), 19)));
    // The band is moved away here, so the hex code, which also needs it, is written first.
    SetCells(colBand, row, std::move(band));
}

std::optional<TableRecord> EntryModel::Record(int row) const {
    if (row < 1 || row >= rowCount_) return std::nullopt;
    TableRecord record;
    // A loaded row gives its file bytes directly, without a trip through texts.
    if (const auto loaded = LoadedBytes(row)) {
        for (std::size_t i = 0; i < 3; ++i) record.plmn[i] = static_cast<std::uint8_t>((*loaded)[i]);
        record.band = static_cast<std::uint8_t>((*loaded)[3]);
        record.name.assign(loaded->substr(kFixedPartSize));
        return record;
    }
    // For a row with its own texts the hex code decides the PLMN, the band and the name length;
    // the MCC-MNC and band columns are not looked at.
    const auto fixed = ParseHexCodeText(Cells(colHexCode, row));
    std::string name = Cells(colName, row);
    // A name shorter than its length byte can't make a record. A longer one is cut to that length
    // below: 300 bytes with a length of 44 give the first 44.
    if (!fixed || name.size() < (*fixed)[4]) return std::nullopt;
    record.plmn = {(*fixed)[0], (*fixed)[1], (*fixed)[2]};
    record.band = (*fixed)[3];
    name.resize((*fixed)[4]);
    record.name = std::move(name);
    return record;
}
