// Edit > Replace: what the find bar's Replace and Replace all do to the
// names of the rows the find shows. Every change is one step; names the
// table can't store are left as they are, and said.
#pragma once

#include "table/NameReplacing.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <optional>

class EntryGrid;
class EntryStep;
class FindBar;
class FindControl;
class QWidget;

class ReplaceControl : public QObject {
    Q_OBJECT
public:
    // Works on the rows `find` lets `grid` show, with the texts of `bar`;
    // `push` makes a step (EntryCommands::Push), `feedback` says what was
    // done; the list of names left alone goes over `window`.
    ReplaceControl(QWidget* window, EntryGrid* grid, FindBar* bar, FindControl* find,
                   std::function<void(EntryStep*, bool follow)> push, std::function<void(const QString&)> feedback);

    // Replace: the matches in the first shown name that holds one, from the
    // current row on; then the next such row becomes current.
    void ReplaceNext();
    // Replace all: every match in the shown rows' names, as one step.
    void ReplaceAll();

private:
    // The replacer of the bar's texts and options; none, with the reason
    // said, while no table shows or the find text can't be used.
    std::optional<NameReplacer> ReadyReplacer() const;
    // The shown rows (grid rows) from the current one on, round to the one above it.
    std::vector<int> RowsFromCurrent() const;
    QString Label(int row) const;  // "250-01 MTS"

    QWidget* window_;
    EntryGrid* grid_;
    FindBar* bar_;
    FindControl* find_;
    std::function<void(EntryStep*, bool)> push_;
    std::function<void(const QString&)> feedback_;
};
