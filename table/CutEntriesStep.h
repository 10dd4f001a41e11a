// Entries cut to the clipboard: taken out of the table as Delete takes them,
// "Cut 250-01 MTS" or "Cut N entries".
#pragma once

#include "table/EntrySteps.h"

#include <vector>

class CutEntriesStep : public DeleteEntriesStep {
public:
    CutEntriesStep(EntryModel& model, const std::vector<int>& rows);
};
