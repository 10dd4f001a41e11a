/*
 * Keeps the open table's entries in grid order and serves them both to grid code, which counts
 * rows from 1 below a header row 0, and to Qt views, which count from 0. Texts are built from the
 * typed fields on request, and edits are parsed back into bytes before views are told. The sort
 * key ids in keyIds_ run parallel to entries_, so whatever moves, adds or removes entries must do
 * the same to both lists. An entry's number travels with it, so after a sort the number and the
 * row differ.
 */
#include "table/EntryModel.h"

#include "format/CodePage.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <memory>
#include <numeric>
#include <unordered_map>

// Name bytes come out undecoded; DisplayText and EditText apply the code page later. A column
// outside the five gives an empty text.
std::string Entry::Cell(int col) const {
    switch (col) {
    case colNumber: return std::to_string(number);
    case colName: return record.name;
    case colMccMnc: return Code();
    case colBand: return ByteToHex(record.band);
    case colHexCode: return HexCodeText(FixedBytes(record));
    default: return {};
    }
}

namespace {

// The value of a sequence-number text, or nullopt when it is not a whole number.
std::optional<int> SequenceNumber(const std::string& text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and it reports an overflow as an error.
    // Comparing stop with end refuses trailing characters, so "12" passes and "12a" does not.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

EntryModel::EntryModel(QObject* parent) : TGridCells(parent) {}

std::string EntryModel::Cells(int col, int row) const {
    if (col < 0 || col >= kEntryColumns) return {};
    if (row == 0) return captions_[static_cast<std::size_t>(col)];
    if (!IsEntryRow(row)) return {};
    return At(row).Cell(col);
}

// Takes a grid row and converts it to Qt's row, one less. The columns run from firstCol to lastCol
// inclusive.
void EntryModel::RowChanged(int row, int firstCol, int lastCol) {
    emit dataChanged(index(row - 1, firstCol), index(row - 1, lastCol));
}

void EntryModel::SetCells(int col, int row, std::string text) {
    if (col < 0 || col >= kEntryColumns) return;
    if (row == 0) {
        std::string& caption = captions_[static_cast<std::size_t>(col)];
        if (caption == text) return;
        caption = std::move(text);
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    if (!IsEntryRow(row)) return;
    Entry& entry = EntryAt(row);
    switch (col) {
    case colNumber:
        if (const auto number = SequenceNumber(text); number && *number != entry.number) {
            entry.number = *number;
            RowChanged(row, colNumber, colNumber);
        }
        return;
    case colName: SetName(row, std::move(text)); return;
    case colMccMnc: {
        // "250-01" splits into "250" and "01" at the first dash. A text without a dash, or with
        // parts PlmnFromText refuses, leaves the entry as it was.
        const auto dash = text.find('-');
        if (dash == std::string::npos) return;
        const auto plmn = PlmnFromText(std::string_view(text).substr(0, dash), std::string_view(text).substr(dash + 1));
        if (!plmn || *plmn == entry.record.plmn) return;
        entry.record.plmn = *plmn;
        // Only the MCC-MNC key goes stale here; the name key still fits and is kept.
        ForgetKeys(row, false, true);
        // The hex code text is built from the PLMN bytes too, so the range reported reaches that
        // column, passing over the band.
        RowChanged(row, colMccMnc, colHexCode);
        return;
    }
    case colBand:
        if (const auto band = ByteFromText(text); band && *band != entry.record.band) {
            entry.record.band = *band;
            RowChanged(row, colBand, colHexCode);
        }
        return;
    case colHexCode: {
        const auto fixed = ParseHexCodeText(text);
        if (!fixed) return;
        TableRecord record = entry.record;
        // The first three fixed bytes are the PLMN and the fourth is the band. The record starts
        // as a copy, so the name stays, and SetRecord does the comparing, the dropping of keys and
        // the signal.
        record.plmn = {(*fixed)[0], (*fixed)[1], (*fixed)[2]};
        record.band = (*fixed)[3];
        SetRecord(row, std::move(record));
        return;
    }
    default: return;
    }
}

void EntryModel::SetName(int row, std::string name) {
    if (!IsEntryRow(row)) return;
    std::string& now = EntryAt(row).record.name;
    if (now == name) return;
    // The hex code text includes the name's length, so it changes only when the size does. The
    // sizes have to be compared before the new name is moved in.
    const bool lengthChanged = now.size() != name.size();
    now = std::move(name);
    ForgetKeys(row, true, false);
    RowChanged(row, colName, lengthChanged ? colHexCode : colName);
}

void EntryModel::SetRecord(int row, TableRecord record) {
    if (!IsEntryRow(row)) return;
    TableRecord& now = EntryAt(row).record;
    if (now.plmn == record.plmn && now.band == record.band && now.name == record.name) return;
    // Both comparisons need the old record, so this must come before the move below. A change of
    // band alone drops no key, since neither sort kind uses the band.
    ForgetKeys(row, now.name != record.name, now.plmn != record.plmn);
    now = std::move(record);
    RowChanged(row, colName, colHexCode);
}

void EntryModel::MoveRow(int from, int to) {
    if (from == to || !IsEntryRow(from) || !IsEntryRow(to)) return;
    // Qt wants the row before which the moved one lands, counted from 0 before the move. Moving
    // grid row 2 to 5 passes source 1 and destination 5; moving 5 to 2 passes source 4 and
    // destination 1.
    beginMoveRows({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    // One rotation shifts the rows between by one place. For 2 to 5 it turns indexes 1 to 4 left
    // by one, so the entry ends at index 4, which is grid row 5. The same rotation runs on
    // entries_ and both id lists to keep them in step.
    const auto move = [from, to](auto& rows) {
        const auto first = rows.begin();
        if (from < to) std::rotate(first + (from - 1), first + from, first + to);
        else std::rotate(first + (to - 1), first + (from - 1), first + from);
    };
    move(entries_);
    for (auto& ids : keyIds_) move(ids);
    endMoveRows();
}

void EntryModel::Clear() {
    AssignEntries({});
    captions_ = {};
    emit headerDataChanged(Qt::Horizontal, 0, kEntryColumns - 1);
}

// Walks the bytes record by record: four bytes of PLMN and band, then the name from kFixedPartSize
// to the record's end. The bytes must hold whole records, because the reads are not checked
// against the end here.
void EntryModel::Load(std::string_view bytes) {
    std::vector<Entry> entries;
    entries.reserve(CountRecords(bytes));
    int number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = RecordLength(bytes.substr(at));
        Entry entry;
        entry.number = ++number;
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
        entry.record.plmn = {byte(0), byte(1), byte(2)};
        entry.record.band = byte(3);
        entry.record.name.assign(bytes.substr(at + kFixedPartSize, length - kFixedPartSize));
        entries.push_back(std::move(entry));
        at += length;
    }
    // This sets every key id to kNoKey, so it must come before the ids are filled in below.
    AssignEntries(std::move(entries));
    // The keys get their own shared copy of the bytes, which doesn't depend on how long the
    // caller's view lasts. When Prepare returns false the ids stay at kNoKey.
    if (!keys_.Prepare(std::make_shared<const std::string>(bytes), entries_.size(), page_)) return;
    // The keys being made are those of the rows in their order now.
    for (int kind = 0; kind < 2; ++kind) {
        // Row i of the file gets key id i. Later moves carry the ids along with their rows, so an
        // id keeps pointing at its own entry's key after a sort. The generation is noted so that
        // RanksBy doesn't discard them.
        std::iota(keyIds_[kind].begin(), keyIds_[kind].end(), 0u);
        keysGeneration_[kind] = keys_.Generation();
    }
}

void EntryModel::AssignEntries(std::vector<Entry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    for (auto& ids : keyIds_) ids.assign(entries_.size(), SortKeys::kNoKey);
    endResetModel();
}

// The caller's vector receives the former entries, which lets an undo step hold one table while
// the model holds the other. No key ids travel with the entries, so all of them start again at
// kNoKey.
void EntryModel::SwapEntries(std::vector<Entry>& entries) {
    beginResetModel();
    entries_.swap(entries);
    for (auto& ids : keyIds_) ids.assign(entries_.size(), SortKeys::kNoKey);
    endResetModel();
}

// `row` must be an entry row, as the id lists are indexed without a check.
void EntryModel::ForgetKeys(int row, bool name, bool code) {
    if (name) keyIds_[SortKeys::kNames][static_cast<std::size_t>(row - 1)] = SortKeys::kNoKey;
    if (code) keyIds_[SortKeys::kCodes][static_cast<std::size_t>(row - 1)] = SortKeys::kNoKey;
}

std::vector<std::uint32_t> EntryModel::RanksBy(SortKeys::Kind kind, const std::function<void(int percent)>& progress) {
    // Check is given the current page before the generations are compared, so ids of an older
    // generation are dropped below rather than used with newer keys.
    keys_.Check(page_);
    std::vector<std::uint32_t>& ids = keyIds_[kind];
    if (keysGeneration_[kind] != keys_.Generation()) {
        ids.assign(entries_.size(), SortKeys::kNoKey);
        keysGeneration_[kind] = keys_.Generation();
    }
    std::vector<std::string> codes;
    std::vector<std::string_view> texts;
    texts.reserve(entries_.size());
    if (kind == SortKeys::kNames) {
        for (const Entry& entry : entries_) texts.push_back(entry.record.name);
    } else {
        // The texts are views into `codes`, so that list is completed before any view is taken,
        // and it lives until Ranks returns. Names need no such list, as their views point into the
        // entries themselves.
        codes.reserve(entries_.size());
        for (const Entry& entry : entries_) codes.push_back(entry.Code());
        texts.assign(codes.begin(), codes.end());
    }
    return keys_.Ranks(kind, texts, ids, progress);
}

// `newOrder` must name each entry row exactly once; only its length is checked. With {3, 1, 2},
// row 3 becomes row 1, so newRowOf[3] is 1, newRowOf[1] is 2 and newRowOf[2] is 3.
void EntryModel::ApplyRowOrder(const std::vector<int>& newOrder) {
    const int count = EntryCount();
    if (static_cast<int>(newOrder.size()) != count) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Entry> reordered;
    reordered.reserve(entries_.size());
    std::vector<int> newRowOf(static_cast<std::size_t>(count) + 1, 0);  // old grid row -> new grid row
    for (int i = 0; i < count; ++i) {
        reordered.push_back(std::move(EntryAt(newOrder[i])));
        newRowOf[newOrder[i]] = i + 1;
    }
    entries_ = std::move(reordered);
    // The key ids follow their entries, so a sort costs no keys. With {3, 1, 2} the first id comes
    // from old index 2.
    for (auto& ids : keyIds_) {
        std::vector<std::uint32_t> moved(ids.size());
        for (int i = 0; i < count; ++i)
            moved[static_cast<std::size_t>(i)] = ids[static_cast<std::size_t>(newOrder[i] - 1)];
        ids = std::move(moved);
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // Persistent indexes, such as those behind a view's selection, must be led to their entries'
    // new places before layoutChanged. An index counts rows from 0, hence one added for the lookup
    // and one taken off again.
    for (const QModelIndex& idx : before) after.push_back(index(newRowOf[idx.row() + 1] - 1, idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void EntryModel::RemoveRows(int first, int count) {
    // A range reaching past the last entry is refused whole. With 5 entries RowCount is 6, so
    // first 4 with count 2 passes and count 3 does not.
    if (first < 1 || count <= 0 || first + count > RowCount()) return;
    // Qt takes the last row inclusive and from 0: grid rows 4 and 5 are passed as 3 and 4.
    beginRemoveRows({}, first - 1, first + count - 2);
    entries_.erase(entries_.begin() + (first - 1), entries_.begin() + (first - 1 + count));
    for (auto& ids : keyIds_) ids.erase(ids.begin() + (first - 1), ids.begin() + (first - 1 + count));
    endRemoveRows();
}

void EntryModel::InsertRows(int at, std::vector<Entry> entries) {
    // `at` may equal RowCount, which appends after the last entry.
    if (at < 1 || at > RowCount() || entries.empty()) return;
    const int count = static_cast<int>(entries.size());
    beginInsertRows({}, at - 1, at + count - 2);
    entries_.insert(entries_.begin() + (at - 1), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    // Moving the elements out leaves the size of `entries` as it was, so it still gives the number
    // of ids to add. New rows have no key yet.
    for (auto& ids : keyIds_) ids.insert(ids.begin() + (at - 1), entries.size(), SortKeys::kNoKey);
    endInsertRows();
}

// `change` is asked once per row with the number the row held before, so numbers may trade places
// without clashing. The signal waits until all are rewritten and spans the first to the last
// changed row, including unchanged ones between. Sort keys stay, as no kind is by number.
void EntryModel::RewriteNumbers(const std::function<std::optional<int>(int number)>& change) {
    int first = 0, last = 0;
    for (int row = 1; row < RowCount(); ++row) {
        Entry& entry = EntryAt(row);
        const std::optional<int> next = change(entry.number);
        if (!next || *next == entry.number) continue;
        entry.number = *next;
        if (!first) first = row;
        last = row;
    }
    if (first) emit dataChanged(index(first - 1, colNumber), index(last - 1, colNumber));
}

// A table's cells have no children, so Qt expects 0 under a valid parent.
int EntryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : EntryCount(); }

int EntryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kEntryColumns; }

QString EntryModel::DisplayText(const std::string& bytes, CodePageId page) {
    return QString::fromStdU16String(ShownText(bytes, page));
}

QString EntryModel::EditText(const std::string& bytes) const {
    return QString::fromStdU16String(DecodeCodePage(bytes, page_));
}

void EntryModel::SetCodePage(CodePageId page) {
    if (page == page_) return;
    page_ = page;
    // Only the name column is reported: the other columns' texts don't depend on the page. Name
    // keys are left to the page check in RanksBy.
    if (!entries_.empty()) emit dataChanged(index(0, colName), index(EntryCount() - 1, colName));
}

QVariant EntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= EntryCount()) return {};
    switch (role) {
    case Qt::DisplayRole: return Shown(At(index.row() + 1).Cell(index.column()));
    case Qt::EditRole: return EditText(At(index.row() + 1).Cell(index.column()));
    case Qt::ToolTipRole:
        if (CellToolTip) {
            const QString tip = CellToolTip(index.column(), index.row() + 1);
            if (!tip.isEmpty()) return tip;
        }
        return {};
    default: return {};
    }
}

bool EntryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // A text the code page can't encode is turned down before anything is written.
    const auto bytes = EncodeCodePage(value.toString().toStdU16String(), page_);
    if (!bytes) return false;
    SetCells(index.column(), index.row() + 1, *bytes);
    return true;
}

QVariant EntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kEntryColumns) {
        // Captions are the program's own texts as UTF-8, not table bytes;
        // those the translation knows show translated.
        return QCoreApplication::translate("EntryGrid", captions_[static_cast<std::size_t>(section)].c_str());
    }
    // The row header shows the entry's own number, not its place in the grid, so it stays with the
    // entry after a sort.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && section >= 0 && section < EntryCount())
        return QString::number(At(section + 1).number);
    return TGridCells::headerData(section, orientation, role);
}

// When several rows hold the number, the first one counts.
int EntryModel::RowOfNumber(int number) const {
    for (int row = 1; row < RowCount(); ++row)
        if (At(row).number == number) return row;
    return 0;
}

// Looks up all numbers in one walk over the rows and stops once each distinct number is found.
// Numbers given twice share one map slot but still get a result each: {7, 2, 7}, with 7 in row 3
// and no 2, gives {3, 0, 3}.
std::vector<int> EntryModel::RowOfEachNumber(const std::vector<int>& numbers) const {
    std::unordered_map<int, int> rowOf;  // number -> its first row
    rowOf.reserve(numbers.size());
    for (int number : numbers) rowOf.emplace(number, 0);
    std::size_t found = 0;
    for (int row = 1; row < RowCount() && found < rowOf.size(); ++row) {
        const auto at = rowOf.find(At(row).number);
        // A slot that already has a row is passed over, so the first row wins here as in
        // RowOfNumber, and `found` counts each number once.
        if (at == rowOf.end() || at->second != 0) continue;
        at->second = row;
        ++found;
    }
    std::vector<int> rows;
    rows.reserve(numbers.size());
    for (int number : numbers) rows.push_back(rowOf[number]);
    return rows;
}

std::vector<int> EntryModel::RowsOfNumbers(const std::vector<int>& numbers) const {
    std::vector<int> rows = RowOfEachNumber(numbers);
    std::erase(rows, 0);
    return rows;
}
