// File > Compare with...: the loaded table against another table, by
// MCC-MNC. One line per difference: entries only here, entries only in the
// other table, and entries whose name or band differ, side by side, coloured
// by kind, with the counts above. The dialog holds the other table's records
// as they were read and never writes that file.
//
// What the lines lead to is the window's business: a double-click on a line
// with an entry here (or Enter on it) emits `jumpRequested` with that entry's number,
// and "Copy to this table" (its button only, Alt+C) hands the selected lines to `copyRequested` (the window makes one
// undo step of them). Refresh compares again after the table here changed.
//
// View > Changes shows the same dialog against the table as it was opened
// (ChangesSinceOpen): its lines are what was added, removed and changed
// since, and its copy gives the selected entries back what they had then.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"
#include "table/Compare.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;
class CompareLinesModel;

class CompareDialog : public QDialog {
    Q_OBJECT
public:
    // The columns of the line list.
    enum Column {
        colCode,
        colHereNumber,
        colHereBand,
        colHereName,
        colThereNumber,
        colThereBand,
        colThereName,
        kColumns
    };

    CompareDialog(QWidget* parent, const EntryModel& here, std::vector<TableRecord> other, const QString& otherPath);

    // Compares the table here with the other table again; the selection goes.
    void Refresh();
    // The names show through the table's code page; call after it changed.
    void RefreshNames();

    const TableComparison& Comparison() const { return comparison_; }
    // The lines of the selected table rows, top to bottom.
    std::vector<CompareLine> SelectedLines() const;
    // Selects the lines at these positions of Comparison().lines.
    void SelectLines(const std::vector<int>& positions);

    // The dialog of the table `here` against its records as opened, from the file `path` (none for a new table).
    static CompareDialog* ChangesSinceOpen(QWidget* parent, const EntryModel& here, std::vector<TableRecord> opened,
                                           const QString& path);
    bool ShowsChanges() const { return changes_; }

signals:
    void jumpRequested(int number);
    void copyRequested(const std::vector<CompareLine>& lines);

public:
    QLabel* counts;
    QTableView* lines;
    QPushButton* copyButton;
    QPushButton* closeButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateCopyButton();
    void JumpTo(const QModelIndex& index);

    const EntryModel& here_;
    std::vector<TableRecord> other_;
    QString otherName_;
    TableComparison comparison_;
    CompareLinesModel* model_;
    bool changes_ = false;  // against the table as opened
};
