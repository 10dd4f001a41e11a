/*
 * Keeps the old and new name of each entry, and undo and redo write one or the other through the
 * same Apply. Rows serve only to read the entries at construction; from then on the entry number
 * identifies them.
 */
#include "table/ReplaceNamesStep.h"

#include <QCoreApplication>

#include <unordered_map>

ReplaceNamesStep::ReplaceNamesStep(EntryModel& model, const std::vector<std::pair<int, std::string>>& names)
    : EntryStep(model) {
    // The old name is copied here, before the first redo overwrites it.
    for (const auto& [row, name] : names) changes_.push_back({model.At(row).number, model.At(row).record.name, name});
    const int count = static_cast<int>(changes_.size());
    SetName(count == 1 ? QCoreApplication::translate("EntrySteps", "Replace in 1 name")
                       : QCoreApplication::translate("EntrySteps", "Replace in %n names", nullptr, count));
}

void ReplaceNamesStep::Apply(bool after) {
    // Found by number, in one pass over the rows: a sort may have moved them.
    std::unordered_map<int, int> rowOf;
    for (int row = 1; row < model_.RowCount(); ++row) rowOf.emplace(model_.At(row).number, row);
    focus_ = {};
    for (const Change& change : changes_) {
        const auto found = rowOf.find(change.number);
        // An entry whose number no row holds is passed over and stays out of the focus.
        if (found == rowOf.end()) continue;
        model_.SetName(found->second, after ? change.after : change.before);
        focus_.numbers.push_back(change.number);
    }
}

void ReplaceNamesStep::undo() { Apply(false); }
void ReplaceNamesStep::redo() { Apply(true); }
