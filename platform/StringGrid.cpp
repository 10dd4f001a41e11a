#include "platform/StringGrid.h"

#include <QMetaMethod>

#include "platform/GridHeader.h"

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
        // The fixed column has the colour of a button face.
        painter->save();
        painter->fillRect(opt.rect, selected              ? opt.palette.highlight()
                                    : index.column() == 0 ? opt.palette.button()
                                                          : opt.palette.base());
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
        painter->drawText(opt.rect.adjusted(TStringGrid::kTextMarginLeft, 0, -TStringGrid::kTextMarginRight, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, opt.text);
        if (grid_->hasFocus() && index.row() == grid_->currentIndex().row() && index.column() >= 1) {
            // A dotted frame round the row that has the keyboard focus.
            painter->setPen(QPen(opt.palette.color(QPalette::Text), 1, Qt::DotLine));
            const QRect r = opt.rect.adjusted(0, 0, -1, -1);
            painter->drawLine(r.topLeft(), r.topRight());
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            if (index.column() == 1) painter->drawLine(r.topLeft(), r.bottomLeft());
            if (index.column() == index.model()->columnCount() - 1) painter->drawLine(r.topRight(), r.bottomRight());
        }
        painter->restore();
        painter->save();
        emit grid_->DrawCell(*painter, index.column(), grid_->GridRowOf(index), option.rect);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const int col = index.column(), row = grid_->GridRowOf(index);
        emit grid_->EditorCreated(editor, col, row);
        QObject::connect(editor, &QLineEdit::textEdited, editor,
                         [this, col, row](const QString& text) { grid_->StoreEditText(col, row, text); });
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
// TGridRowFilter

TGridRowFilter::TGridRowFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    // A row keeps its place in the view while it is edited, even when it no
    // longer matches; only a new filter decides again.
    setDynamicSortFilter(false);
}

void TGridRowFilter::SetShows(std::function<bool(int row)> shows) {
    // One reset: telling the view of each row that comes or goes costs far
    // more on a long table than laying it out anew.
    beginResetModel();
    shows_ = std::move(shows);
    endResetModel();
}

bool TGridRowFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return !shows_ || shows_(sourceRow + 1);
}

// ---------------------------------------------------------------------------
// TStringGrid

TStringGrid::TStringGrid(QWidget* parent, TGridCells* cells)
    : QTableView(parent), model_(cells), shown_(new TGridRowFilter(this)) {
    model_->setParent(this);
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);  // the filter comes between only while it filters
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
    Reset();
}

void TStringGrid::SetCellStore(TGridCells& cells) {
    if (Filtered()) SetRowFilter({});
    QItemSelectionModel* old = selectionModel();
    model_ = &cells;
    setModel(model_);
    if (old) old->deleteLater();
    SetOptions(options_);
}

void TStringGrid::Reset() {
    editRow_ = 0;
    dragFrom_ = 0;
    if (Filtered()) SetRowFilter({});
    model_->Clear();
    for (int col = 0; col < ColCount(); ++col) setColumnWidth(col, horizontalHeader()->defaultSectionSize());
    SetDefaultRowHeight(14);
    headerRowHeight_ = 24;
    horizontalHeader()->setFixedHeight(headerRowHeight_);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goColSizing | goRowMoving |
               goEditing | goRowSelect);
    selectionModel()->clear();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

QModelIndex TStringGrid::ViewIndex(int col, int row) const {
    if (row < 1 || row >= RowCount()) return {};
    const QModelIndex at = model_->index(row - 1, col);
    return Filtered() ? shown_->mapFromSource(at) : at;
}

int TStringGrid::GridRowOf(const QModelIndex& viewIndex) const {
    if (!viewIndex.isValid()) return 0;
    return (Filtered() ? shown_->mapToSource(viewIndex) : viewIndex).row() + 1;
}

void TStringGrid::SetRowFilter(std::function<bool(int row)> shows) {
    const int current = Row(), col = std::max(Col(), 1);
    const std::vector<int> selected = SelectedRows();
    const bool filtering = static_cast<bool>(shows);
    if (filtering && !shown_->sourceModel()) shown_->setSourceModel(model_);
    shown_->SetShows(std::move(shows));
    if (filtering != (model() == shown_)) {
        // A new model for the view: its column widths and selection model start anew.
        std::vector<int> widths;
        for (int c = 0; c < ColCount(); ++c) widths.push_back(columnWidth(c));
        QItemSelectionModel* old = selectionModel();
        setModel(filtering ? static_cast<QAbstractItemModel*>(shown_) : model_);
        old->deleteLater();
        for (int c = 0; c < ColCount(); ++c) setColumnWidth(c, widths[c]);
        SetOptions(options_);
        // Unfiltered, nothing stands between the cells and the view.
        if (!filtering) shown_->setSourceModel(nullptr);
    }
    // The current and selected rows stay so where they are still shown;
    // otherwise the first shown row becomes current.
    QItemSelection selection = RowsSelection(selected);
    QModelIndex cur = ViewIndex(col, current);
    if (!cur.isValid() && model()->rowCount() > 0) cur = model()->index(0, col);
    if (cur.isValid()) {
        selectionModel()->setCurrentIndex(cur, QItemSelectionModel::NoUpdate);
        if (selection.isEmpty())
            selection.select(model()->index(cur.row(), 1), model()->index(cur.row(), ColCount() - 1));
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        scrollTo(cur);
    }
}

bool TStringGrid::Filtered() const { return model() == shown_; }

QItemSelection TStringGrid::RowsSelection(const std::vector<int>& rows) const {
    std::vector<int> viewRows;
    for (int row : rows)
        if (const QModelIndex at = ViewIndex(1, row); at.isValid()) viewRows.push_back(at.row());
    std::sort(viewRows.begin(), viewRows.end());
    QItemSelection selection;
    const int last = ColCount() - 1;
    for (std::size_t begin = 0; begin < viewRows.size();) {
        std::size_t end = begin + 1;
        while (end < viewRows.size() && viewRows[end] <= viewRows[end - 1] + 1) ++end;
        selection.append(
            QItemSelectionRange(model()->index(viewRows[begin], 1), model()->index(viewRows[end - 1], last)));
        begin = end;
    }
    return selection;
}

std::vector<int> TStringGrid::ShownRows() const {
    std::vector<int> rows;
    rows.reserve(model()->rowCount());
    for (int i = 0; i < model()->rowCount(); ++i) rows.push_back(GridRowOf(model()->index(i, 0)));
    return rows;
}

int TStringGrid::ShownRowCount() const { return model()->rowCount(); }

int TStringGrid::Row() const { return GridRowOf(currentIndex()); }

int TStringGrid::Col() const {
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() : 0;
}

void TStringGrid::SetCurrent(int col, int row) {
    if (row < 1 || row >= RowCount()) return;
    const QModelIndex at = ViewIndex(col, row);
    if (!at.isValid()) return;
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
        rect.Top = std::min(rect.Top, GridRowOf(i));
        rect.Bottom = std::max(rect.Bottom, GridRowOf(i));
    }
    return rect;
}

std::vector<int> TStringGrid::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(GridRowOf(model()->index(r, 0)));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty() && Row() >= 1) rows.push_back(Row());
    return rows;
}

void TStringGrid::SetSelection(const TGridRect& rect) {
    if (rect.Top < 1 || rect.Top >= RowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex tl = ViewIndex(std::max(rect.Left, 1), rect.Top);
    const QModelIndex br = ViewIndex(std::max(rect.Right, 1), std::min(rect.Bottom, RowCount() - 1));
    if (!tl.isValid() || !br.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(tl, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect |
                                                         ((options_ & goRowSelect) ? QItemSelectionModel::Rows
                                                                                   : QItemSelectionModel::NoUpdate));
}

int TStringGrid::TopRow() const {
    const int top = GridRowOf(model()->index(verticalScrollBar()->value(), 0));
    return top ? top : 1;
}

void TStringGrid::SetTopRow(int row) {
    // The view lays out row changes later; bring the scroll range up to date
    // first, so that rows added just now can be scrolled to.
    doItemsLayout();
    const QModelIndex at = ViewIndex(0, std::max(row, 1));
    verticalScrollBar()->setValue(at.isValid() ? at.row() : std::max(row, 1) - 1);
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
    const bool wasRowSelect = options_ & goRowSelect;
    options_ = options;
    setShowGrid(options & (goVertLine | goHorzLine));
    const bool rowSelect = options & goRowSelect;
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Range selection: Shift+click, Shift+arrows and Ctrl+click select several rows.
    setSelectionMode((options & goRangeSelect) ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode((options & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    model_->SetEditable((options & goEditing) && !rowSelect);
    if (rowSelect && state() == QAbstractItemView::EditingState) {
        if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    }
    const QModelIndex cur = currentIndex();
    if (rowSelect && cur.isValid()) {
        // Coming back from single-cell selection selects the current row;
        // otherwise the rows already selected stay selected.
        const QModelIndex nameCell = model()->index(cur.row(), 1);
        if (!wasRowSelect)
            selectionModel()->setCurrentIndex(nameCell,
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else if (cur.column() != 1) selectionModel()->setCurrentIndex(nameCell, QItemSelectionModel::NoUpdate);
    }
}

QRect TStringGrid::CellRect(int col, int row) const { return visualRect(ViewIndex(col, row)); }

void TStringGrid::UpdateRow(int viewRow) {
    if (viewRow < 0) return;
    const QRect first = visualRect(model()->index(viewRow, 0));
    const QRect last = visualRect(model()->index(viewRow, ColCount() - 1));
    viewport()->update(first.united(last));
}

// The focus frame spans the whole current row.
void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    UpdateRow(previous.row());
    UpdateRow(current.row());
    emit CurrentRowChanged(GridRowOf(current));
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    UpdateRow(currentIndex().row());
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    UpdateRow(currentIndex().row());
}

void TStringGrid::FireClick() { emit Click(); }

void TStringGrid::StoreEditText(int col, int row, const QString& text) {
    // The cells take what they can store; a text they refuse changes nothing.
    if (!model_->setData(model_->index(row - 1, col), text, Qt::EditRole)) return;
    emit SetEditText(col, row, model_->Cells(col, row));
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() == 0) {
        // The fixed column starts a row drag instead of selecting.
        if (options_ & goRowMoving) {
            dragFrom_ = GridRowOf(at);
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
        int to = GridRowOf(model()->index(rowAt(y), 0));
        if (to < 1) to = y < 0 ? TopRow() : GridRowOf(model()->index(model()->rowCount() - 1, 0));
        if (to != from && to >= 1 && to < RowCount()) {
            // Whoever handles the move makes it; without a handler the grid does.
            if (isSignalConnected(QMetaMethod::fromSignal(&TStringGrid::RowMoved))) emit RowMoved(from, to);
            else MoveRow(from, to);
        }
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() != 0) {
        emit DblClick();
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid() && (cur.flags() & Qt::ItemIsEditable)) {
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
    if (next.isValid() && (options_ & goRowSelect) && next.column() != 1) next = model()->index(next.row(), 1);
    return next;
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const int row = GridRowOf(index);
    if (index.isValid() && !editableColumns_.empty() &&
        std::find(editableColumns_.begin(), editableColumns_.end(), index.column()) == editableColumns_.end())
        return false;
    // The text before the edit is taken before the editor opens: an editor
    // opened by typing stores its first character while it opens.
    const bool editing = state() == EditingState;
    std::string original = index.isValid() ? Cells(index.column(), row) : std::string();
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && index.isValid() && !editing) {
        editCol_ = index.column();
        editRow_ = row;
        editOriginal_ = std::move(original);
    }
    return opened;
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab and Shift+Tab finish the edit as Enter does; the editor never
    // moves on to the next cell.
    const bool movedOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    if (movedOn) hint = QAbstractItemDelegate::SubmitModelCache;
    if (hint == QAbstractItemDelegate::RevertModelCache && editRow_ > 0) {
        // Escape gives the cell its text from before the edit back.
        const std::string original = editOriginal_;
        model_->SetCells(editCol_, editRow_, original);
        emit SetEditText(editCol_, editRow_, original);
    } else if (editRow_ > 0) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) StoreEditText(editCol_, editRow_, line->text());
    }
    const int col = editCol_, row = editRow_;
    const bool changed = row > 0 && Cells(col, row) != editOriginal_;
    editRow_ = 0;
    QTableView::closeEditor(editor, hint);
    if (changed) emit EditFinished(col, row, editOriginal_);
    if (movedOn) FireClick();
}

void TStringGrid::SetBottomMargin(int pixels) {
    if (pixels == bottomMargin_) return;
    bottomMargin_ = pixels;
    updateGeometries();
}

void TStringGrid::updateGeometries() {
    // The table view sets the margins for its headers here, with none at the
    // bottom; the bottom margin goes back on top of them. The viewport's
    // resize brings this here once more, and the scroll range then counts
    // the smaller viewport.
    QTableView::updateGeometries();
    QMargins margins = viewportMargins();
    if (margins.bottom() == bottomMargin_) return;
    margins.setBottom(bottomMargin_);
    setViewportMargins(margins);
}

bool TStringGrid::TextFits(int col, const QString& text) const {
    const int room = ColWidths(col) - kTextMarginLeft - kTextMarginRight;
    return fontMetrics().horizontalAdvance(text) <= room;
}
