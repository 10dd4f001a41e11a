// Pasted entries: new entries at the end of the table, numbered N + 1, N + 2, …
// in the order they came, as the bottom rows: "Paste 250-01 MTS", or
// "Paste N entries". Undo takes them out wherever a sort has put them since.
#pragma once

#include "table/EntrySteps.h"

#include <vector>

class PasteEntriesStep : public EntryStep {
public:
    // `records` hold codes no entry holds, and none twice (ReadPastedRows sees to it).
    PasteEntriesStep(EntryModel& model, std::vector<TableRecord> records);
    void undo() override;
    void redo() override;

private:
    std::vector<Entry> entries_;
};
