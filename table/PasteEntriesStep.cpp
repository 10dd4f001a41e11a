/*
 * Adds the pasted entries below the last row and takes them out again by number. The numbers are
 * fixed once, in the constructor, so every redo brings back the same entries.
 */
#include "table/PasteEntriesStep.h"

#include <QCoreApplication>

#include <algorithm>

PasteEntriesStep::PasteEntriesStep(EntryModel& model, std::vector<TableRecord> records) : EntryStep(model) {
    const int first = model.EntryCount() + 1;
    entries_.reserve(records.size());
    // The size before the push is the offset: in a table of 10 entries the records get 11, 12 and
    // so on.
    for (TableRecord& record : records)
        entries_.push_back({first + static_cast<int>(entries_.size()), std::move(record)});
    if (entries_.size() == 1)
        SetName(QCoreApplication::translate("EntrySteps", "Paste %1")
                    .arg(EntryLabel(entries_.front().record, model.CodePage())));
    else SetName(QCoreApplication::translate("EntrySteps", "Paste %n entries", nullptr, int(entries_.size())));
}

void PasteEntriesStep::redo() {
    model_.InsertRows(model_.RowCount(), entries_);
    focus_ = {};
    for (const Entry& entry : entries_) focus_.numbers.push_back(entry.number);
}

void PasteEntriesStep::undo() {
    std::vector<int> numbers;
    for (const Entry& entry : entries_) numbers.push_back(entry.number);
    std::vector<int> rows = model_.RowsOfNumbers(numbers);
    // A sort may have scattered the entries, so their rows need not come in ascending order.
    std::sort(rows.begin(), rows.end());
    // The pasted entries hold the highest numbers: no other entry's number changes.
    const std::vector<RemovedEntry> removed = RemoveEntries(model_, rows);
    // Focus goes to the row that moved up into the first gap, or to the last row when nothing is
    // below: with row 4 removed and RowCount now 4, min(4, 3) gives 3.
    focus_ = {{}, removed.empty() ? 0 : std::min(removed.front().row, model_.RowCount() - 1)};
}
