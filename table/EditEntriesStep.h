// Several entries changed at once in their own rows, as Edit entry on a
// selection changes them: "Edit 5 entries".
#pragma once

#include "table/EntriesEdit.h"
#include "table/EntrySteps.h"

#include <vector>

class EditEntriesStep : public EntryStep {
public:
    // Each entry of `changes` takes its record (number and row kept).
    EditEntriesStep(EntryModel& model, const std::vector<EntriesEdit::Changed>& changes);
    void undo() override;
    void redo() override;
    // Codes stay as they are: only the changed entries' own marks can change.
    MarkReach Reach() const override { return MarkReach::OwnEntries; }

private:
    void Apply(const std::vector<TableRecord>& records);
    std::vector<int> numbers_;
    std::vector<TableRecord> before_, after_;
};
