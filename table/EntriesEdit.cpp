/*
 * Works out what a band change and a find-and-replace in names would do to the chosen rows,
 * without touching the model. Each entry is edited on a copy of its record, which ends up in
 * changed, or is reported in refused, or is dropped as unaffected.
 */
#include "table/EntriesEdit.h"

#include "format/CodePage.h"
#include "table/Editing.h"

#include <QCoreApplication>

EntriesEdit PlanEntriesEdit(const EntryModel& model, const std::vector<int>& rows, const EntriesChange& change) {
    EntriesEdit edit;
    const CodePageId page = model.CodePage();
    for (int row : rows) {
        if (!model.IsEntryRow(row)) continue;
        const Entry& entry = model.At(row);
        TableRecord record = entry.record;
        if (change.band) record.band = *change.band;
        if (!change.find.isEmpty()) {
            const QString name = model.EditText(record.name);
            if (name.contains(change.find)) {
                const QString renamed = QString(name).replace(change.find, change.replace);
                const std::optional<QString> problem = NameProblem(renamed, page);
                const std::optional<std::string> bytes =
                    problem ? std::nullopt : EncodeCodePage(renamed.toStdU16String(), page);
                if (!bytes) {
                    edit.refused << QCoreApplication::translate("EntriesEdit", "Entry %1, %2: %3")
                                        .arg(entry.number)
                                        .arg(QString::fromStdString(entry.Code()), problem.value_or(QString()));
                    // A refused name drops the entry's band change too, so no entry is half
                    // edited.
                    continue;
                }
                record.name = *bytes;
            }
        }
        // Compared by outcome: setting a band the entry already has, or replacing a text by
        // itself, is no change.
        if (record.band != entry.record.band || record.name != entry.record.name)
            edit.changed.push_back({row, std::move(record)});
    }
    return edit;
}
