// New names for several entries at once, as Edit > Replace gives them:
// "Replace in N names". Undo gives every entry its name back.
#pragma once

#include "table/EntrySteps.h"

#include <string>
#include <utility>
#include <vector>

class ReplaceNamesStep : public EntryStep {
public:
    // Each pair: a grid row and the new name bytes of its entry.
    ReplaceNamesStep(EntryModel& model, const std::vector<std::pair<int, std::string>>& names);
    void undo() override;
    void redo() override;
    MarkReach Reach() const override { return MarkReach::OwnEntries; }

private:
    struct Change {
        int number;
        std::string before, after;
    };
    void Apply(bool after);
    std::vector<Change> changes_;
};
