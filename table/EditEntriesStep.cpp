/*
 * Swaps whole records of a set of entries between two saved states. The constructor only records
 * them and the step's name; redo and undo both go through Apply.
 */
#include "table/EditEntriesStep.h"

#include <QCoreApplication>

EditEntriesStep::EditEntriesStep(EntryModel& model, const std::vector<EntriesEdit::Changed>& changes)
    : EntryStep(model) {
    for (const EntriesEdit::Changed& change : changes) {
        // The sequence number is kept, not the row: Apply looks the rows up anew each time.
        numbers_.push_back(model.At(change.row).number);
        before_.push_back(model.At(change.row).record);
        after_.push_back(change.record);
    }
    if (numbers_.size() == 1)
        SetName(
            QCoreApplication::translate("EntrySteps", "Edit %1").arg(EntryLabel(before_.front(), model.CodePage())));
    else SetName(QCoreApplication::translate("EntrySteps", "Edit %n entries", nullptr, int(numbers_.size())));
}

void EditEntriesStep::Apply(const std::vector<TableRecord>& records) {
    focus_ = {numbers_, 0};
    const std::vector<int> rows = model_.RowsOfNumbers(numbers_);
    if (rows.size() != numbers_.size()) return;  // every entry is there while the step is on the stack
    // Records are paired by index, so rows must come in the order of numbers_.
    for (std::size_t k = 0; k < rows.size(); ++k) model_.SetRecord(rows[k], records[k]);
}

void EditEntriesStep::undo() { Apply(before_); }
void EditEntriesStep::redo() { Apply(after_); }
