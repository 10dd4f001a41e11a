#include "platform/StringGrid.h"

#include "format/CodePage.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <charconv>
#include <stdexcept>

// ---------------------------------------------------------------------------
// TStringGridModel

TStringGridModel::TStringGridModel(int colCount, QObject* parent)
    : QAbstractTableModel(parent), colCount_(colCount), rows_(2) {}

namespace {

// The value of a text that is a whole number written the plain way ("12",
// "-3", "0"): the texts a packed row can keep in column 0 as a number.
std::optional<std::int32_t> PlainNumber(const std::string& text) {
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || std::to_string(value) != text) return std::nullopt;
    return value;
}

}  // namespace

TStringGridModel::StoredRow& TStringGridModel::EnsureRow(int row) {
    if (static_cast<std::size_t>(row) >= rows_.size()) rows_.resize(row + 1);
    return rows_[row];
}

void TStringGridModel::DropRowsFrom(int row) {
    for (std::size_t r = row; r < rows_.size(); ++r) {
        if (!rows_[r].HasTexts()) continue;
        texts_[rows_[r].Slot()].reset();
        freeSlots_.push_back(rows_[r].Slot());
    }
    if (static_cast<std::size_t>(row) < rows_.size()) rows_.resize(row);
}

std::string_view TStringGridModel::PackedBytes(const StoredRow& row) const {
    const std::string_view rest = std::string_view(*packed_).substr(row.at);
    return rest.substr(0, format_.length(rest));
}

std::string* TStringGridModel::Texts(StoredRow& row) {
    if (row.HasTexts()) return texts_[row.Slot()].get();
    auto texts = std::make_unique<std::string[]>(colCount_);
    if (row.Packed()) {
        const std::string_view bytes = PackedBytes(row);
        texts[0] = std::to_string(row.number);
        for (int c = 1; c < colCount_; ++c) texts[c] = format_.text(bytes, c);
    }
    std::uint32_t slot = static_cast<std::uint32_t>(texts_.size());
    if (freeSlots_.empty()) {
        texts_.push_back(std::move(texts));
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        texts_[slot] = std::move(texts);
    }
    row.at = StoredRow::kTexts | slot;
    return texts_[slot].get();
}

GridRow TStringGridModel::Row(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return {};
    GridRow texts(colCount_);
    for (int c = 0; c < colCount_; ++c) texts[c] = Cells(c, row);
    return texts;
}

std::optional<std::string_view> TStringGridModel::PackedRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !rows_[row].Packed()) return std::nullopt;
    return PackedBytes(rows_[row]);
}

std::optional<std::int32_t> TStringGridModel::PackedNumber(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !rows_[row].Packed()) return std::nullopt;
    return rows_[row].number;
}

void TStringGridModel::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) return;
    if (count > rowCount_) {
        beginInsertRows({}, rowCount_ - 1, count - 2);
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

std::string TStringGridModel::Cells(int col, int row) const {
    if (row < 0 || col < 0 || col >= colCount_ || static_cast<std::size_t>(row) >= rows_.size()) return {};
    const StoredRow& stored = rows_[row];
    if (stored.HasTexts()) return texts_[stored.Slot()][col];
    if (!stored.Packed()) return {};
    if (col == 0) return std::to_string(stored.number);
    return format_.text(PackedBytes(stored), col);
}

bool TStringGridModel::Store(int col, int row, std::string text) {
    StoredRow& stored = EnsureRow(row);
    std::optional<std::int32_t> number;
    if (stored.Packed() && col == 0) number = PlainNumber(text);
    if (number) {
        if (*number == stored.number) return false;
        stored.number = *number;
        return true;
    }
    if (!stored.HasTexts() && Cells(col, row) == text) return false;
    std::string& cell = Texts(stored)[col];
    if (cell == text) return false;
    cell = std::move(text);
    return true;
}

void TStringGridModel::UpdateColumn(int col,
                                    const std::function<std::optional<std::string>(const std::string& text)>& change) {
    if (col < 0 || col >= colCount_) return;
    int first = 0, last = 0;
    for (int row = 1; row < rowCount_; ++row) {
        std::optional<std::string> text = change(Cells(col, row));
        if (!text || !Store(col, row, std::move(*text))) continue;
        if (!first) first = row;
        last = row;
    }
    if (first) emit dataChanged(index(first - 1, col), index(last - 1, col));
}

void TStringGridModel::SetCells(int col, int row, std::string text) {
    if (row < 0 || col < 0 || col >= colCount_) return;
    if (!Store(col, row, std::move(text))) return;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else if (row < rowCount_) {
        const QModelIndex at = index(row - 1, col);
        emit dataChanged(at, at);
    }
}

void TStringGridModel::MoveRow(int from, int to) {
    if (from == to || from < 1 || to < 1 || from >= rowCount_ || to >= rowCount_) return;
    beginMoveRows({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    StoredRow moved = std::move(rows_[from]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    endMoveRows();
}

void TStringGridModel::ApplyRowOrder(const std::vector<int>& newOrder) {
    const int entries = rowCount_ - 1;
    if (static_cast<int>(newOrder.size()) != entries) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<StoredRow> reordered;
    reordered.reserve(rows_.size());
    reordered.push_back(std::move(rows_[0]));
    std::vector<int> newRowOf(entries + 1, 0);  // old grid row -> new grid row
    for (int i = 0; i < entries; ++i) {
        reordered.push_back(std::move(rows_[newOrder[i]]));
        newRowOf[newOrder[i]] = i + 1;
    }
    for (std::size_t r = rowCount_; r < rows_.size(); ++r) reordered.push_back(std::move(rows_[r]));
    rows_ = std::move(reordered);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& idx : before)
        after.push_back(index(newRowOf[idx.row() + 1] - 1, idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TStringGridModel::AssignRows(std::vector<GridRow> rows) {
    beginResetModel();
    DropRowsFrom(1);
    rows_.reserve(rows.size() + 1);
    for (auto& row : rows) {
        std::string* texts = Texts(rows_.emplace_back());
        for (int c = 0; c < colCount_ && c < static_cast<int>(row.size()); ++c) texts[c] = std::move(row[c]);
    }
    packed_.reset();
    rowCount_ = static_cast<int>(rows_.size());
    endResetModel();
}

void TStringGridModel::AssignPackedRows(std::shared_ptr<const std::string> bytes, const TPackedRowFormat& format) {
    const std::string_view all = bytes ? std::string_view(*bytes) : std::string_view();
    if (all.size() >= StoredRow::kTexts) throw std::length_error("packed rows of 2 GiB or more");
    // The rows are counted first, so that the store is allocated once.
    std::size_t count = 0;
    for (std::size_t at = 0; at < all.size(); at += format.length(all.substr(at))) ++count;
    beginResetModel();
    DropRowsFrom(1);
    std::vector<StoredRow> rows;
    rows.reserve(count + 1);
    rows.push_back(rows_[0]);
    std::int32_t number = 0;
    for (std::size_t at = 0; at < all.size(); at += format.length(all.substr(at)))
        rows.push_back({static_cast<std::uint32_t>(at), ++number});
    rows_ = std::move(rows);
    packed_ = std::move(bytes);
    format_ = format;
    rowCount_ = static_cast<int>(rows_.size());
    endResetModel();
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_ - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_;
}

QString TStringGridModel::DisplayText(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x20) text += QChar(0x2400 + u);       // control pictures
        else if (u == 0x7F) text += QChar(0x2421);
        else text += QChar(ByteToUnicode(u));
    }
    return text;
}

QString TStringGridModel::EditText(const std::string& bytes) {
    return QString::fromStdU16String(DecodeCodePage(bytes));
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const std::string text = Cells(index.column(), index.row() + 1);
    switch (role) {
    case Qt::DisplayRole: return DisplayText(text);
    case Qt::EditRole: return EditText(text);
    case Qt::BackgroundRole:
        if (index.column() == 0) return QApplication::palette().button();
        return {};
    default: return {};
    }
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const auto bytes = EncodeCodePage(value.toString().toStdU16String());
    if (!bytes) return false;
    SetCells(index.column(), index.row() + 1, *bytes);
    return true;
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return DisplayText(Cells(section, 0));
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString::fromUtf8(Cells(0, section + 1).c_str());
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

void TStringGridModel::SetEditable(bool editable) { editable_ = editable; }

// ---------------------------------------------------------------------------
// Delegate: default drawing, then the grid's OnDrawCell; an in-place editor
// that stores its text into the cell at every change.

class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Cells are drawn as the grid draws them: the background, then the text
    // two pixels from the cell's left edge, clipped at its right edge.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->save();
        painter->fillRect(opt.rect, selected ? opt.palette.highlight()
                                             : background.isValid() ? background.value<QBrush>() : opt.palette.base());
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
        painter->drawText(opt.rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          opt.text);
        painter->restore();
        if (grid_->OnDrawCell) {
            painter->save();
            grid_->OnDrawCell(*painter, index.column(), index.row() + 1, option.rect);
            painter->restore();
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (grid_->OnCreateEditor) grid_->OnCreateEditor(*editor, index.column(), index.row() + 1);
        const int col = index.column(), row = index.row() + 1;
        QObject::connect(editor, &QLineEdit::textEdited, editor, [this, col, row](const QString& text) {
            grid_->StoreEditText(col, row, text);
        });
        (void)option;
        return editor;
    }

    // Every change is stored as it is typed, and the closing text once more
    // when the editor closes (TStringGrid::closeEditor).
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // A stored keystroke comes back here as a change of the cell; giving the
    // editor its own text again would move its cursor to the end.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() == index.data(Qt::EditRole).toString()) return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    TStringGrid* grid_;
};

// ---------------------------------------------------------------------------
// TStringGrid

TStringGrid::TStringGrid(QWidget* parent, int colCount)
    : QTableView(parent), model_(new TStringGridModel(colCount, this)) {
    setModel(model_);
    setItemDelegate(new TStringGridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    // Columns widened past the grid's edge stay reachable.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    SetDefaultRowHeight(14);
    headerRowHeight_ = 24;
    horizontalHeader()->setFixedHeight(headerRowHeight_);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goColSizing |
               goRowMoving | goEditing | goRowSelect);
}

int TStringGrid::Row() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.row() + 1 : 0;
}

int TStringGrid::Col() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() : 0;
}

void TStringGrid::SetCurrent(int col, int row) {
    if (row < 1 || row >= RowCount()) return;
    const QModelIndex at = model_->index(row - 1, col);
    selectionModel()->setCurrentIndex(
        at, QItemSelectionModel::ClearAndSelect |
                ((options_ & goRowSelect) ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

TGridRect TStringGrid::Selection() const {
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    if (sel.isEmpty()) {
        const int r = Row();
        return {Col(), r, Col(), r};
    }
    TGridRect rect{ColCount(), RowCount(), 0, 0};
    for (const QModelIndex& i : sel) {
        rect.Left = std::min(rect.Left, i.column());
        rect.Right = std::max(rect.Right, i.column());
        rect.Top = std::min(rect.Top, i.row() + 1);
        rect.Bottom = std::max(rect.Bottom, i.row() + 1);
    }
    return rect;
}

void TStringGrid::SetSelection(const TGridRect& rect) {
    if (rect.Top < 1 || rect.Top >= RowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex tl = model_->index(rect.Top - 1, std::max(rect.Left, 1));
    const QModelIndex br = model_->index(std::min(rect.Bottom, RowCount() - 1) - 1, std::max(rect.Right, 1));
    selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect |
                                                         ((options_ & goRowSelect) ? QItemSelectionModel::Rows
                                                                                   : QItemSelectionModel::NoUpdate));
}

int TStringGrid::TopRow() const { return verticalScrollBar()->value() + 1; }

void TStringGrid::SetTopRow(int row) {
    // The view lays out row changes later; bring the scroll range up to date
    // first, so that rows added just now can be scrolled to.
    doItemsLayout();
    verticalScrollBar()->setValue(std::max(row, 1) - 1);
}

int TStringGrid::VisibleRowCount() const {
    const int h = viewport()->height();
    return defaultRowHeight_ > 0 ? h / defaultRowHeight_ : 0;
}

void TStringGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = height;
    headerRowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void TStringGrid::SetOptions(TGridOptions options) {
    options_ = options;
    setShowGrid(options & (goVertLine | goHorzLine));
    const bool rowSelect = options & goRowSelect;
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode((options & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                               : QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode((options & goColSizing) ? QHeaderView::Interactive
                                                                     : QHeaderView::Fixed);
    model_->SetEditable((options & goEditing) && !rowSelect);
    if (rowSelect && state() == QAbstractItemView::EditingState) {
        if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    }
    const QModelIndex cur = currentIndex();
    if (rowSelect && cur.isValid()) {
        const QModelIndex nameCell = model_->index(cur.row(), 1);
        selectionModel()->setCurrentIndex(nameCell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

QRect TStringGrid::CellRect(int col, int row) const { return visualRect(model_->index(row - 1, col)); }

void TStringGrid::FireClick() {
    if (OnClick) OnClick();
}

void TStringGrid::StoreEditText(int col, int row, const QString& text) {
    const auto bytes = EncodeCodePage(text.toStdU16String());
    if (!bytes) return;
    model_->SetCells(col, row, *bytes);
    if (OnSetEditText) OnSetEditText(col, row, *bytes);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() == 0) {
        // The fixed column starts a row drag instead of selecting.
        if (options_ & goRowMoving) {
            dragFrom_ = at.row() + 1;
            setCursor(Qt::SizeVerCursor);
        }
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && at.isValid()) {
        if (options_ & goRowSelect) SetOptions(options_);  // keeps the current column at the name
        FireClick();
    }
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (dragFrom_) {
        const int from = dragFrom_;
        dragFrom_ = 0;
        unsetCursor();
        const int y = event->position().toPoint().y();
        int to = rowAt(y) + 1;
        if (to < 1) to = y < 0 ? TopRow() : RowCount() - 1;
        if (to != from && to >= 1 && to < RowCount()) {
            MoveRow(from, to);
            if (OnRowMoved) OnRowMoved(from, to);
        }
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() != 0) {
        if (OnDblClick) OnDblClick();
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid() && (model_->flags(cur) & Qt::ItemIsEditable)) {
            edit(cur);
            event->accept();
            return;
        }
    }
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    if (state() != EditingState && currentIndex() != before) FireClick();
}

void TStringGrid::wheelEvent(QWheelEvent* event) {
    QTableView::wheelEvent(event);
    FireClick();
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    if (next.isValid() && (options_ & goRowSelect) && next.column() != 1) next = model_->index(next.row(), 1);
    return next;
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (index.isValid() && CanEdit && !CanEdit(index.column(), index.row() + 1)) return false;
    // The text before the edit is taken before the editor opens: an editor
    // opened by typing stores its first character while it opens.
    const bool editing = state() == EditingState;
    std::string original = index.isValid() ? Cells(index.column(), index.row() + 1) : std::string();
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && index.isValid() && !editing) {
        editCol_ = index.column();
        editRow_ = index.row() + 1;
        editOriginal_ = std::move(original);
    }
    return opened;
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab and Shift+Tab finish the edit as Enter does; the editor never
    // moves on to the next cell.
    const bool movedOn =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (movedOn) hint = QAbstractItemDelegate::SubmitModelCache;
    if (hint == QAbstractItemDelegate::RevertModelCache && editRow_ > 0) {
        // Escape gives the cell its text from before the edit back.
        const std::string original = editOriginal_;
        model_->SetCells(editCol_, editRow_, original);
        if (OnSetEditText) OnSetEditText(editCol_, editRow_, original);
    } else if (editRow_ > 0) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) StoreEditText(editCol_, editRow_, line->text());
    }
    const int col = editCol_, row = editRow_;
    const bool changed = row > 0 && Cells(col, row) != editOriginal_;
    editRow_ = 0;
    QTableView::closeEditor(editor, hint);
    if (changed && OnEditFinished) OnEditFinished(col, row, editOriginal_);
    if (movedOn) FireClick();
}
