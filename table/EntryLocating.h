// Finding one entry by what a user types to go to it: its sequence number
// ("12") or its MCC-MNC code as the grid shows it ("250-01") or without the
// dash ("25001", "310260").
#pragma once

#include "table/EntryModel.h"

#include <QString>

struct EntryLocation {
    int row = 0;      // the entry's grid row; 0 when none
    QString problem;  // when none: why, for the user
};

// Digits with a dash are a code; five or six digits are a code when an
// entry holds it, else a number (a table may hold 65536 entries); shorter
// digits are a number.
EntryLocation LocateEntry(const EntryModel& model, const QString& text);
