// A string grid in the class library's manner: a fixed header row 0 and a
// fixed column 0, cells addressed as Cells(column, row), a settable row
// count, row moving, and the events OnClick, OnDblClick, OnSetEditText and
// OnDrawCell. Cells hold byte strings; the view shows them through the
// single-byte code page and never converts what is stored.
#pragma once

#include <QAbstractTableModel>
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

using GridRow = std::vector<std::string>;

// How rows packed one after another into bytes are read: the length of the
// row that starts some bytes, and the text of a cell (column 1 and up) of
// one row's bytes.
struct TPackedRowFormat {
    std::size_t (*length)(std::string_view rest) = nullptr;
    std::string (*text)(std::string_view row, int col) = nullptr;
};

// The cell store. Grid row 0 is the header; grid row r >= 1 is model row r - 1.
//
// Rows can be given packed (AssignPackedRows): a packed row keeps its bytes
// and its number in column 0, and its other texts are made only when they are
// asked for, so a large table costs a few bytes a row until its cells are
// written. Writing a whole number into column 0 keeps a row packed; writing
// any other cell turns it into texts. Cells and rows are handed out as
// copies: nothing may keep a reference into the store.
class TStringGridModel : public QAbstractTableModel {
    Q_OBJECT
    // A row as stored, in 8 bytes: its texts (kept aside in texts_), or else
    // its packed bytes and number, or else nothing (every cell empty).
    struct StoredRow {
        static constexpr std::uint32_t kEmpty = UINT32_MAX;
        static constexpr std::uint32_t kTexts = 0x80000000u;
        std::uint32_t at = kEmpty;  // kEmpty, kTexts | a slot of texts_, or where the bytes start in packed_
        std::int32_t number = 0;    // a packed row's column 0
        bool HasTexts() const { return at != kEmpty && (at & kTexts); }
        bool Packed() const { return !(at & kTexts); }
        std::uint32_t Slot() const { return at & ~kTexts; }
    };

public:
    explicit TStringGridModel(int colCount, QObject* parent = nullptr);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Raising adds empty rows at the bottom (keeping cells written there
    // beforehand); lowering removes the last rows. At least the header stays.
    void SetRowCount(int count);

    std::string Cells(int col, int row) const;
    // A cell in a row at or beyond RowCount is stored and shows up when the
    // row count grows to include it.
    void SetCells(int col, int row, std::string text);

    // Takes row `from` out and inserts it at `to`; the rows between shift by one.
    void MoveRow(int from, int to);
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
    // over the rows changed. Rows still packed keep their
    // numbers as numbers, so no text is made for them.
    void RewriteNumbers(int col, const std::function<std::optional<int>(int number)>& change);
    GridRow Row(int row) const;

    // Entry rows held apart from the grid, as a step keeps a whole table;
    // empty when made.
    class Rows {
    public:
        Rows() = default;
        Rows(Rows&&) noexcept = default;
        Rows& operator=(Rows&&) noexcept = default;

    private:
        friend class TStringGridModel;
        std::vector<StoredRow> rows_;  // row 1 first
        std::vector<std::unique_ptr<std::string[]>> texts_;
        std::vector<std::uint32_t> freeSlots_;
        std::shared_ptr<const std::string> packed_;
        TPackedRowFormat format_;
    };
    // Exchanges every entry row with `rows` in one step, whatever their
    // number; views hear one reset. The header stays.
    void SwapRows(Rows& rows);

    // Replaces every entry row at once with the rows packed in `bytes`, which
    // holds whole rows only, numbered 1..N in column 0.
    void AssignPackedRows(std::shared_ptr<const std::string> bytes, const TPackedRowFormat& format);
    // The bytes of a row that is still packed, else nullopt.
    std::optional<std::string_view> PackedRow(int row) const;
    // The number in column 0 of a row that is still packed, else nullopt.
    std::optional<std::int32_t> PackedNumber(int row) const;
    // The bytes the packed rows were given in, and how they are read.
    const std::shared_ptr<const std::string>& PackedData() const { return packed_; }
    const TPackedRowFormat& PackedFormat() const { return format_; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetEditable(bool editable);
    // The tool tip of a cell (col, row), when set; empty for none.
    std::function<QString(int col, int row)> CellToolTip;

    // Text shown for a cell: the code page's characters, control bytes as
    // visible control pictures.
    static QString DisplayText(const std::string& bytes);
    static QString EditText(const std::string& bytes);

private:
    StoredRow& EnsureRow(int row);
    // Puts a text into a cell; false when the cell had that text already.
    bool Store(int col, int row, std::string text);
    std::string_view PackedBytes(const StoredRow& row) const;
    std::string* Texts(StoredRow& row);  // turns a packed or empty row into texts
    StoredRow TextRow(GridRow cells);    // a new row of texts
    void FreeTexts(const StoredRow& row);
    void DropRowsFrom(int row);          // removes the stored rows from `row` on

    int colCount_;
    int rowCount_ = 2;
    bool editable_ = false;
    std::vector<StoredRow> rows_;  // index = grid row; may hold rows beyond rowCount_
    std::vector<std::unique_ptr<std::string[]>> texts_;  // colCount_ texts per slot; free slots null
    std::vector<std::uint32_t> freeSlots_;
    std::shared_ptr<const std::string> packed_;
    TPackedRowFormat format_;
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
    explicit TStringGrid(QWidget* parent = nullptr, int colCount = 5);

    using QTableView::edit;  // opens the in-place editor on a cell

    TStringGridModel& Model() { return *model_; }
    const TStringGridModel& Model() const { return *model_; }

    std::string Cells(int col, int row) const { return model_->Cells(col, row); }
    void SetCells(int col, int row, std::string text) { model_->SetCells(col, row, std::move(text)); }
    int RowCount() const { return model_->RowCount(); }
    void SetRowCount(int count) { model_->SetRowCount(count); }
    int ColCount() const { return model_->ColCount(); }
    void MoveRow(int from, int to) { model_->MoveRow(from, to); }

    // Back to a new grid: RowCount 2 with empty cells and header, the first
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

    // Events, one handler each.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(int col, int row, const std::string& value)> OnSetEditText;
    std::function<void(QPainter& canvas, int col, int row, const QRect& rect)> OnDrawCell;
    // Lets the owner restrict what the in-place editor accepts.
    std::function<void(QLineEdit& editor, int col, int row)> OnCreateEditor;
    // An edit that ended with another text than the cell had before.
    std::function<void(int col, int row, const std::string& before)> OnEditFinished;
    // Whether a cell may get the in-place editor; every cell may when unset.
    std::function<bool(int col, int row)> CanEdit;
    // A row dragged by its fixed cell to another place.
    std::function<void(int from, int to)> OnRowMoved;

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

    TStringGridModel* model_;
    TGridRowFilter* shown_;
    TGridOptions options_ = 0;
    int defaultRowHeight_ = 24;
    int headerRowHeight_ = 24;
    int dragFrom_ = 0;
    int bottomMargin_ = 0;
    std::string editOriginal_;
    int editRow_ = 0, editCol_ = 0;
};
