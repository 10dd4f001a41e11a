// A string grid in the class library's manner: a fixed header row 0 and a
// fixed column 0, cells addressed as Cells(column, row), a settable row
// count, row moving, and the events OnClick, OnDblClick, OnSetEditText and
// OnDrawCell. The grid is a view: its cells are kept by a TGridCells it is
// given, which says how they show and takes what the in-place editor types.
#pragma once

#include "platform/GridCells.h"

#include <QItemSelection>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goColSizing = 1u << 5,
    goRowMoving = 1u << 6,
    goEditing = 1u << 7,
    goRowSelect = 1u << 8,
};
using TGridOptions = unsigned;

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

// The rows a grid shows: every entry row, or those a filter lets through.
// Changes to the cells do not refilter; a new filter does.
class TGridRowFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TGridRowFilter(QObject* parent = nullptr);
    void SetShows(std::function<bool(int row)> shows);
    bool Filtering() const { return static_cast<bool>(shows_); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::function<bool(int row)> shows_;
};

class TStringGrid : public QTableView {
    Q_OBJECT
public:
    // The grid shows `cells` and owns them.
    TStringGrid(QWidget* parent, TGridCells* cells);

    using QTableView::edit;  // opens the in-place editor on a cell

    // Shows `cells`, which the grid does not own, in place of the cells it
    // shows now; the grid's own cells stay with it, unshown.
    void SetCellStore(TGridCells& cells);
    TGridCells& CellStore() { return *model_; }
    const TGridCells& CellStore() const { return *model_; }

    std::string Cells(int col, int row) const { return model_->Cells(col, row); }
    void SetCells(int col, int row, std::string text) { model_->SetCells(col, row, std::move(text)); }
    int RowCount() const { return model_->RowCount(); }
    int ColCount() const { return model_->ColCount(); }
    void MoveRow(int from, int to) { model_->MoveRow(from, to); }

    // Back to a new grid: no rows below an empty header, the first
    // row heights and column widths, whole-row selection, nothing selected.
    void Reset();

    // The view's index of a cell (invalid when its row is not shown), and
    // the grid row of a view index (0 for none).
    QModelIndex ViewIndex(int col, int row) const;
    int GridRowOf(const QModelIndex& viewIndex) const;
    // Shows only the entry rows `shows` accepts (every row when empty). The
    // current row stays current where it is still shown.
    void SetRowFilter(std::function<bool(int row)> shows);
    bool Filtered() const;
    std::vector<int> ShownRows() const;  // grid rows, top to bottom
    int ShownRowCount() const;

    // Current cell (grid coordinates); Row() is 0 when there is none.
    int Row() const;
    int Col() const;
    void SetCurrent(int col, int row);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& rect);
    // Every selected entry row, ascending; the current row when none is selected.
    std::vector<int> SelectedRows() const;
    // The shown cells of grid rows `rows` from column 1 on, as a selection of
    // the view: one range for each run of rows next to one another there,
    // since thousands of one-row ranges make every later change of the
    // selection compare each range with each.
    QItemSelection RowsSelection(const std::vector<int>& rows) const;

    int TopRow() const;
    void SetTopRow(int row);
    int VisibleRowCount() const;
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int HeaderRowHeight() const { return headerRowHeight_; }
    // A column's width is its cells' width; the grid line beside it comes on top.
    void SetColWidths(int col, int width) { setColumnWidth(col, width + kGridLineWidth); }
    int ColWidths(int col) const { return columnWidth(col) - kGridLineWidth; }
    static constexpr int kGridLineWidth = 1;
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);

    // The columns whose cells may get the in-place editor; every column's when none are named.
    void SetEditableColumns(std::vector<int> columns) { editableColumns_ = std::move(columns); }

    // The in-place editor is open.
    bool Editing() const { return state() == EditingState; }

    // The cell rectangle in viewport coordinates (for drawing and tests).
    QRect CellRect(int col, int row) const;

    // Whether a text shows whole in a cell of column `col` (by the font's
    // metrics and the cell's text margins), or is cut off at its right.
    bool TextFits(int col, const QString& text) const;
    static constexpr int kTextMarginLeft = 2, kTextMarginRight = 1;

    // Room kept free below the rows for something that lies over the grid's
    // bottom edge (a find bar): the last row scrolls into view above it.
    void SetBottomMargin(int pixels);
    int BottomMargin() const { return bottomMargin_; }

signals:
    // The current row moved (its grid row; 0 for none).
    void CurrentRowChanged(int row);
    // The grid's events (OnClick, OnDblClick, OnSetEditText, OnDrawCell).
    void Click();
    void DblClick();
    void SetEditText(int col, int row, const std::string& value);
    // Connected directly: the painter draws over the cell's default drawing.
    void DrawCell(QPainter& canvas, int col, int row, const QRect& rect);
    // An in-place editor was made, for the owner to restrict what it accepts.
    void EditorCreated(QLineEdit* editor, int col, int row);
    // An edit that ended with another text than the cell had before.
    void EditFinished(int col, int row, const std::string& before);
    // A row dragged by its fixed cell to another place: whoever receives this
    // moves it (the grid moves it itself when nothing is connected).
    void RowMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;

private:
    friend class TStringGridDelegate;
    void FireClick();
    void StoreEditText(int col, int row, const QString& text);
    void UpdateRow(int viewRow);

    TGridCells* model_;
    TGridRowFilter* shown_;
    std::vector<int> editableColumns_;
    TGridOptions options_ = 0;
    int defaultRowHeight_ = 24;
    int headerRowHeight_ = 24;
    int dragFrom_ = 0;
    int bottomMargin_ = 0;
    std::string editOriginal_;
    int editRow_ = 0, editCol_ = 0;
};
