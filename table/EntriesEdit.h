// Edit entry on several rows at once: one band for all of them, or each
// keeps its own, and a text replaced within each name. Codes are not
// changed in bulk: no two entries may share one.
#pragma once

#include "format/PlmnFormat.h"
#include "table/EntryModel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What changes in every selected entry.
struct EntriesChange {
    std::optional<std::uint8_t> band;  // the band every entry takes; nullopt keeps each entry's own
    QString find;                      // text replaced within each name (case counts); empty leaves the names
    QString replace;                   // what takes its place
};

// The entries a change gives new records, and those it can't.
struct EntriesEdit {
    struct Changed {
        int row;
        TableRecord record;
    };
    std::vector<Changed> changed;  // only entries whose bytes differ, in the order of the rows given
    // One line for each entry whose new name can't be stored, e.g.
    // "Entry 3, 250-99: the name would hold 256 bytes ...".
    QStringList refused;
};

// Applies `change` to the entry rows `rows` of `model`, each name in the
// table's code page and checked as Edit entry checks one (at most 255 bytes,
// only characters the page has). A name the find text does not occur in
// keeps its bytes as they are.
EntriesEdit PlanEntriesEdit(const EntryModel& model, const std::vector<int>& rows, const EntriesChange& change);
