/*
 * Pairs the entries of two tables by their code text, prints the outcome as a diff, and copies
 * entries of the other table into the grid as an undoable step. Both CompareTables overloads build
 * lists of Keyed sorted by key and number, and Merge walks the two lists side by side, so its
 * result is right only for sorted input. CopyFromOtherStep settles in its constructor what it will
 * add and change. Its redo and undo look rows up by entry number each time, because row positions
 * can shift in between.
 */
#include "table/Compare.h"

#include <QCoreApplication>

#include "table/EntrySteps.h"
#include "table/TableFile.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace {

// One entry of either table with its key and file position.
struct Keyed {
    // Points into a vector of keys that CompareTables owns; that vector must outlive the entry and
    // must not reallocate meanwhile.
    const std::string* key;
    int number;  // sequence number here, 1-based position there
    TableRecord record;
};

void SortByKey(std::vector<Keyed>& entries) {
    // std::sort isn't stable, so the number decides between equal keys. That keeps repeated codes
    // in file order, which Merge needs to pair the first with the first.
    std::sort(entries.begin(), entries.end(), [](const Keyed& a, const Keyed& b) {
        if (const int order = a.key->compare(*b.key)) return order < 0;
        return a.number < b.number;
    });
}

std::vector<std::string> KeysOf(const std::vector<TableRecord>& records) {
    std::vector<std::string> keys;
    keys.reserve(records.size());
    // The EntryModel overload matches these texts against Entry::Code(), so both must spell a code
    // the same way or nothing pairs.
    for (const TableRecord& r : records) keys.push_back(PlmnToText(r.plmn[0], r.plmn[1], r.plmn[2]));
    return keys;
}

std::vector<Keyed> Entries(const std::vector<TableRecord>& records, const std::vector<std::string>& keys) {
    std::vector<Keyed> entries;
    entries.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) entries.push_back({&keys[i], static_cast<int>(i + 1), records[i]});
    SortByKey(entries);
    return entries;
}

// The pairs not in the longest run that keeps its order on both sides: the
// fewest entries that must move. `pairs` holds (number here, number there).
int MovedEntries(std::vector<std::pair<int, int>> pairs) {
    std::sort(pairs.begin(), pairs.end());
    std::vector<int> tails;  // tails[k]: the least last "there" number of a run of k + 1
    // With the pairs in order of their number here, the longest rising run of numbers there is
    // what can stay put. For (1,2), (2,3), (3,1) tails goes [2], [2,3], [1,3]: the run has two
    // pairs, so one entry moved.
    for (const auto& pair : pairs) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), pair.second);
        if (at == tails.end()) tails.push_back(pair.second);
        else *at = pair.second;
    }
    // Only the length of tails counts. Its contents need not be a real run, as [1,3] above shows,
    // where 1 comes after 3.
    return static_cast<int>(pairs.size() - tails.size());
}

TableComparison Merge(std::vector<Keyed> here, std::vector<Keyed> there) {
    TableComparison result;
    std::vector<std::pair<int, int>> pairs;
    result.hereCount = static_cast<int>(here.size());
    result.thereCount = static_cast<int>(there.size());
    std::size_t i = 0, j = 0;
    while (i < here.size() || j < there.size()) {
        // A side that has run out forces the order, so its list isn't read past the end and the
        // rest of the other side comes out as unpaired. With one code twice here and once there,
        // the second one here becomes OnlyHere.
        const int order = i == here.size() ? 1 : j == there.size() ? -1 : here[i].key->compare(*there[j].key);
        CompareLine line;
        if (order < 0) {
            line.kind = CompareKind::OnlyHere;
            line.mccMnc = *here[i].key;
            line.number = here[i].number;
            line.here = std::move(here[i++].record);
            ++result.onlyHere;
        } else if (order > 0) {
            line.kind = CompareKind::OnlyThere;
            line.mccMnc = *there[j].key;
            line.otherNumber = there[j].number;
            line.there = std::move(there[j++].record);
            ++result.onlyThere;
        } else {
            Keyed& a = here[i++];
            Keyed& b = there[j++];
            // Recorded before the equality test, because pairs without any difference give no line
            // but still count towards the moved entries.
            pairs.emplace_back(a.number, b.number);
            if (a.record.name == b.record.name && a.record.band == b.record.band) continue;
            line.kind = CompareKind::Differs;
            line.mccMnc = *a.key;
            line.number = a.number;
            line.otherNumber = b.number;
            line.here = std::move(a.record);
            line.there = std::move(b.record);
            ++result.differs;
        }
        result.lines.push_back(std::move(line));
    }
    result.moved = MovedEntries(std::move(pairs));
    return result;
}

std::string Shown(const std::string& name, CodePageId page) {
    return EntryModel::DisplayText(name, page).toStdString();
}

std::string Side(int number, const TableRecord& record, CodePageId page) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict, falsely) on "#" + std::string at -O2.
    std::string text = "#";
    text.append(std::to_string(number)).append("  \"").append(Shown(record.name, page)).append("\" ");
    return text.append(ByteToHex(record.band));
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

TableComparison CompareTables(const EntryModel& here, const std::vector<TableRecord>& other) {
    // Row 0 holds no entry, so entries start at row 1. The max keeps an empty model from turning
    // -1 into a huge size.
    const auto rows = static_cast<std::size_t>(std::max(here.RowCount() - 1, 0));
    // Sized in full at once: growing the vector later would move the strings and leave the
    // pointers in `entries` dangling.
    std::vector<std::string> keys(rows);
    std::vector<Keyed> entries;
    entries.reserve(rows);
    for (int row = 1; row < here.RowCount(); ++row) {
        const Entry& entry = here.At(row);
        std::string& key = keys[static_cast<std::size_t>(row - 1)];
        key = entry.Code();
        entries.push_back({&key, entry.number, entry.record});
    }
    // The rows were collected in the grid's present order, so they have to be sorted before Merge.
    SortByKey(entries);
    const std::vector<std::string> otherKeys = KeysOf(other);
    // Merge copies the key text into its lines, so the result stays valid when both key vectors go
    // away at the return.
    return Merge(std::move(entries), Entries(other, otherKeys));
}

TableComparison CompareTables(const std::vector<TableRecord>& here, const std::vector<TableRecord>& other) {
    const std::vector<std::string> hereKeys = KeysOf(here), otherKeys = KeysOf(other);
    return Merge(Entries(here, hereKeys), Entries(other, otherKeys));
}

std::string DiffText(const TableComparison& comparison, const QString& hereLabel, const QString& thereLabel,
                     CodePageId page) {
    const QString counts =
        QCoreApplication::translate("Compare", "%1: %n entries", nullptr, comparison.hereCount).arg(hereLabel) +
        QStringLiteral(", ") +
        QCoreApplication::translate("Compare", "%1: %n entries", nullptr, comparison.thereCount).arg(thereLabel);
    std::string text = counts.toStdString() + "\n";
    // One entry has its own text, since without a loaded translation %n fills in the number but
    // can't pick a singular form.
    const std::string moved =
        (comparison.moved == 1 ? QCoreApplication::translate("Compare", "1 entry moved")
                               : QCoreApplication::translate("Compare", "%n entries moved", nullptr, comparison.moved))
            .toStdString() +
        "\n";
    // Must be tested before Equal(), which is true for identical tables as well and would report
    // them as the same entries in another order.
    if (comparison.Identical())
        return text + QCoreApplication::translate("Compare", "no differences").toStdString() + "\n";
    if (comparison.Equal())
        return text + QCoreApplication::translate("Compare", "the same entries in another order:").toStdString() + " " +
               moved;
    text += QCoreApplication::translate("Compare", "only in %1: %2, only in %3: %4, different: %5")
                .arg(hereLabel)
                .arg(comparison.onlyHere)
                .arg(thereLabel)
                .arg(comparison.onlyThere)
                .arg(comparison.differs)
                .toStdString() +
            "\n";
    for (const CompareLine& line : comparison.lines) {
        // Seven characters is the length of a code such as "310-260"; "250-01" gets one space
        // more, so the entry numbers line up.
        const std::string code = Padded(line.mccMnc, 7) + "  ";
        switch (line.kind) {
        case CompareKind::OnlyHere: text += "- " + code + Side(line.number, line.here, page); break;
        case CompareKind::OnlyThere: text += "+ " + code + Side(line.otherNumber, line.there, page); break;
        case CompareKind::Differs:
            text +=
                "~ " + code + Side(line.number, line.here, page) + "  |  " + Side(line.otherNumber, line.there, page);
            break;
        }
        text += '\n';
    }
    if (comparison.moved) text += QCoreApplication::translate("Compare", "order:").toStdString() + " " + moved;
    return text;
}

int DiffExitCode(const TableComparison& comparison) { return comparison.Identical() ? 0 : 1; }

int RunTableDiff(const QString& pathA, const QString& pathB, CodePageId page, std::string& out, std::string& err) {
    std::vector<TableRecord> tables[2];
    const QString paths[2] = {pathA, pathB};
    // The first table that fails ends the run with `out` untouched, so when neither can be read
    // only the first is reported.
    for (int k = 0; k < 2; ++k) {
        try {
            tables[k] = ReadTable(paths[k]);
        } catch (const std::exception& e) {
            err += "quennel diff: " + paths[k].toStdString() + ": " + e.what() + "\n";
            return 2;
        }
    }
    const TableComparison comparison = CompareTables(tables[0], tables[1]);
    out += DiffText(comparison, pathA, pathB, page);
    return DiffExitCode(comparison);
}

// ---------------------------------------------------------------------------

CopyFromOtherStep::CopyFromOtherStep(EntryModel& model, const std::vector<CompareLine>& lines) : EntryStep(model) {
    const auto rowOf = RowsByNumber();
    std::unordered_set<std::string> codes;
    int last = 0;
    for (const Entry& entry : model.Entries()) codes.insert(entry.Code());
    // New entries are numbered from the highest number in use, not from the row count, so gaps in
    // the numbering can't lead to a number used twice.
    for (const auto& [number, row] : rowOf) last = std::max(last, number);
    QString label;
    for (const CompareLine& line : lines) {
        if (line.kind == CompareKind::OnlyHere) continue;
        const std::string code = PlmnToText(line.there.plmn[0], line.there.plmn[1], line.there.plmn[2]);
        if (line.kind == CompareKind::OnlyThere) {
            if (codes.count(code)) {
                ++skipped_;
                continue;
            }
            // A table never grows past the most entries a table may have: it
            // could not be opened again.
            if (model.EntryCount() + static_cast<int>(added_.size()) >= kMaxTableEntries) {
                ++overLimit_;
                continue;
            }
            codes.insert(code);
            // Row 0 means undo has not yet taken the entry out, and redo then appends it. When the
            // highest number is 12, the added entries get 13, 14 and so on.
            added_.push_back({Entry{++last, line.there}, 0});
            label = EntryLabel(line.there, model.CodePage());
            continue;
        }
        const auto found = rowOf.find(line.number);
        // The number alone isn't enough: the entry may have been given another code since the
        // comparison, and the other table's name and band would then land on the wrong code.
        if (found == rowOf.end() || model.At(found->second).Code() != code) {
            ++skipped_;
            continue;
        }
        const TableRecord& before = model.At(found->second).record;
        // Starting from a copy of the present record keeps its PLMN bytes; band and name are
        // replaced below.
        TableRecord after = before;
        after.band = line.there.band;
        after.name = line.there.name;
        // `before` refers into the model, so the step stores its own copy here for undo to put
        // back.
        changed_.push_back({line.number, before, std::move(after)});
        // Overwritten by each line that is accepted. The label is used only when exactly one was,
        // so it then names that entry.
        label = model.Shown(code + " " + line.there.name);
    }
    if (Applied() == 1) SetName(QCoreApplication::translate("Compare", "Copy %1").arg(label));
    else SetName(QCoreApplication::translate("Compare", "Copy %n entries", nullptr, Applied()));
    // A step with nothing to do is dropped by the undo stack.
    if (Applied() == 0) setObsolete(true);
}

void CopyFromOtherStep::Apply(const Changed& change, int row, bool after) {
    model_.SetRecord(row, after ? change.after : change.before);
}

std::unordered_map<int, int> CopyFromOtherStep::RowsByNumber() const {
    std::unordered_map<int, int> rows;
    const EntryModel& model = model_;
    rows.reserve(static_cast<std::size_t>(model.RowCount()));
    // The map describes the rows as they are now. Inserting or removing rows makes it stale, so
    // redo and undo each build a new one.
    for (int row = 1; row < model.RowCount(); ++row) rows.emplace(model.At(row).number, row);
    return rows;
}

void CopyFromOtherStep::redo() {
    std::vector<int> selected;
    if (!changed_.empty()) {
        const auto rowOf = RowsByNumber();
        for (const Changed& change : changed_) {
            const auto found = rowOf.find(change.number);
            // An entry that is no longer in the table is passed over, and the rest of the step
            // still applies.
            if (found == rowOf.end()) continue;
            Apply(change, found->second, true);
            selected.push_back(change.number);
        }
    }
    // Added entries go back to the rows undo took them from, top down so
    // that each lands at its own row again; the first time, to the bottom.
    std::vector<Added*> order;
    for (Added& entry : added_) order.push_back(&entry);
    // Entries without a remembered row sort last, and the stable sort keeps them in line order:
    // rows 5, 0, 3 are handled as 3, 5, 0.
    std::stable_sort(order.begin(), order.end(), [](const Added* a, const Added* b) {
        return (a->row ? a->row : INT_MAX) < (b->row ? b->row : INT_MAX);
    });
    for (Added* entry : order) {
        // The remembered row is held within the present table: row 9 in a model of 6 rows goes in
        // at 6, the bottom. The row count is read anew for each entry, so appended entries follow
        // one another.
        const int at = entry->row ? std::clamp(entry->row, 1, model_.RowCount()) : model_.RowCount();
        model_.InsertRows(at, {entry->entry});
        selected.push_back(entry->entry.number);
    }
    focus_ = {std::move(selected), 0};
}

void CopyFromOtherStep::undo() {
    auto rowOf = RowsByNumber();
    for (const Changed& change : changed_) {
        const auto found = rowOf.find(change.number);
        if (found != rowOf.end()) Apply(change, found->second, false);
    }
    std::vector<int> removed;
    for (Added& entry : added_) {
        const auto found = rowOf.find(entry.entry.number);
        // All rows are noted before any is removed, so they are positions in the full table.
        // Entries at rows 5 and 6 are removed as 6, then 5, and redo puts them back as 5, then 6.
        entry.row = found == rowOf.end() ? 0 : found->second;
        if (entry.row) removed.push_back(entry.row);
    }
    // Bottom up, so the rows above keep their places.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (const int row : removed) model_.RemoveRows(row, 1);
    focus_ = {};
    // Only changed entries are put in focus, as the added ones no longer exist after undo.
    for (const Changed& change : changed_) focus_.numbers.push_back(change.number);
}
