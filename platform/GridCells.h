// What a string grid shows: cells addressed as Cells(column, row), with row
// 0 the header and column 0 the fixed column, a row count, and row moving.
// The grid reads and writes its cells through this interface only; whoever
// keeps the cells decides what they hold and how they show (Qt::DisplayRole,
// and Qt::EditRole for the in-place editor).
#pragma once

#include <QAbstractTableModel>

#include <string>

class TGridCells : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual int ColCount() const = 0;
    // Grid rows, the header included: model row r is grid row r + 1.
    virtual int RowCount() const = 0;
    virtual std::string Cells(int col, int row) const = 0;
    virtual void SetCells(int col, int row, std::string text) = 0;
    // Takes row `from` out and inserts it at `to`; the rows between shift by one.
    virtual void MoveRow(int from, int to) = 0;
    // No rows below the header, and an empty header.
    virtual void Clear() = 0;

    // Whether the cells outside the fixed column take the in-place editor.
    void SetEditable(bool editable) { editable_ = editable; }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (index.column() == 0) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable_) f |= Qt::ItemIsEditable;
        return f;
    }

private:
    bool editable_ = false;
};
