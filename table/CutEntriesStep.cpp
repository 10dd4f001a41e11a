/*
 * Turns a deletion into a step named as a cut: the base class gets the rows as given, and the rest
 * only picks the step's text.
 */
#include "table/CutEntriesStep.h"

#include <QCoreApplication>

CutEntriesStep::CutEntriesStep(EntryModel& model, const std::vector<int>& rows) : DeleteEntriesStep(model, rows) {
    std::vector<int> entryRows = rows;
    std::erase_if(entryRows, [&model](int row) { return !model.IsEntryRow(row); });
    std::sort(entryRows.begin(), entryRows.end());
    // unique drops only neighbouring duplicates, hence the sort before it: rows 7, 4, 4 are named
    // as 2 entries.
    entryRows.erase(std::unique(entryRows.begin(), entryRows.end()), entryRows.end());
    if (entryRows.size() == 1)
        SetName(QCoreApplication::translate("EntrySteps", "Cut %1")
                    .arg(EntryLabel(model.At(entryRows.front()).record, model.CodePage())));
    else SetName(QCoreApplication::translate("EntrySteps", "Cut %n entries", nullptr, int(entryRows.size())));
}
