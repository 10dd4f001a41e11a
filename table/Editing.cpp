/*
 * Checks typed entries and takes entry rows out of the grid or puts them back. The checks leave
 * the grid alone: each field has a function returning its problem text, and CheckEntry runs them
 * in turn, stops at the first problem, then looks for a duplicate code and builds the record.
 * RemoveEntries and RestoreEntries are a pair: the list returned by the first is what the second
 * needs, on the table as the first left it. Both keep grid rows and sequence numbers apart, since
 * the two orders may differ.
 */
#include "table/Editing.h"

#include <QCoreApplication>

#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "table/TableFile.h"

#include <algorithm>
#include <string>

namespace {

bool IsDigits(const QString& text, qsizetype minLength, qsizetype maxLength, PlmnDigits digits) {
    if (text.size() < minLength || text.size() > maxLength) return false;
    // The sixteen characters from '0' to '?' are consecutive, so one range test covers nibbles
    // 0-15: ':' is 10 and '?' is 15.
    const char16_t last = digits == PlmnDigits::Decimal ? u'9' : u'?';
    return std::all_of(text.begin(), text.end(), [last](QChar c) { return c >= u'0' && c <= last; });
}

// The band byte of its text; nullopt for a text that is no byte text.
std::optional<std::uint8_t> BandByte(const QString& band) { return ByteFromText(band.toStdString()); }

}  // namespace

std::optional<QString> MccProblem(const QString& mcc, PlmnDigits digits) {
    if (IsDigits(mcc, 3, 3, digits)) return std::nullopt;
    const QString what = mcc.isEmpty()
                             ? QCoreApplication::translate("Editing", "the MCC field is empty")
                             : QCoreApplication::translate("Editing", "\"%1\" is not a mobile country code").arg(mcc);
    const QString how = digits == PlmnDigits::Decimal
                            ? QCoreApplication::translate("Editing", "three decimal digits")
                            : QCoreApplication::translate("Editing", "three digits 0-9 or :;<=>? (10-15)");
    return QCoreApplication::translate("Editing", "MCC error: %1. Type exactly %2, e.g. 250.").arg(what, how);
}

std::optional<QString> MncProblem(const QString& mnc, PlmnDigits digits) {
    if (IsDigits(mnc, 2, 3, digits)) return std::nullopt;
    const QString what = mnc.isEmpty()
                             ? QCoreApplication::translate("Editing", "the MNC field is empty")
                             : QCoreApplication::translate("Editing", "\"%1\" is not a mobile network code").arg(mnc);
    const QString how = digits == PlmnDigits::Decimal
                            ? QCoreApplication::translate("Editing", "two or three decimal digits")
                            : QCoreApplication::translate("Editing", "two or three digits 0-9 or :;<=>? (10-15)");
    return QCoreApplication::translate("Editing", "MNC error: %1. Type %2, e.g. 01 or 260.").arg(what, how);
}

std::optional<QString> BandProblem(const QString& band) {
    if (BandByte(band)) return std::nullopt;
    const QString what = band.isEmpty() ? QCoreApplication::translate("Editing", "the net band field is empty")
                                        : QCoreApplication::translate("Editing", "\"%1\" is not a byte text").arg(band);
    return QCoreApplication::translate("Editing", "Net band error: %1. Type 0x and two hex digits, e.g. 0x01.")
        .arg(what);
}

std::optional<QString> NameProblem(const QString& name, CodePageId page) {
    // The test goes by UTF-16 unit, and each unit that passes has one byte in the page.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (UnicodeToByte(name[i].unicode(), page)) continue;
        char32_t code = name[i].unicode();
        qsizetype width = 1;
        // A surrogate pair is reported as one character: D83D DE00 is shown whole, as U+1F600. A
        // lone surrogate is reported under its own value.
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            width = 2;
        }
        const QString codeText = QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
        return QCoreApplication::translate("Editing",
                                           "Operator name error: \"%1\" (%2) is not in the table's code page (%3).")
            .arg(name.mid(i, width), codeText, QString::fromUtf8(CodePageName(page)));
    }
    // Every unit is known to have a byte by now, so the count of units is the length in bytes.
    if (name.size() > static_cast<qsizetype>(kMaxNameLength)) {
        return QCoreApplication::translate("Editing",
                                           "Operator name error: the name is %1 bytes long; a name holds at most %2.")
            .arg(name.size())
            .arg(kMaxNameLength);
    }
    return std::nullopt;
}

EntryCheck CheckEntry(const EntryModel& grid, const NewEntry& in, int ownRow) {
    EntryCheck out;
    auto refuse = [&out](QString message, EntryField field) {
        out.message = std::move(message);
        out.field = field;
        return out;
    };
    // The order of these checks decides which message and which focused input the user gets when
    // several fields are bad.
    if (auto problem = NameProblem(in.name, grid.CodePage())) return refuse(*problem, EntryField::Name);
    if (auto problem = MccProblem(in.mcc)) return refuse(*problem, EntryField::Mcc);
    if (auto problem = MncProblem(in.mnc)) return refuse(*problem, EntryField::Mnc);
    if (auto problem = BandProblem(in.band)) return refuse(*problem, EntryField::Band);
    const auto band = BandByte(in.band);

    const std::string mcc = in.mcc.toStdString();
    const std::string mnc = in.mnc.toStdString();
    const auto plmn = PlmnFromText(mcc, mnc);
    // Zero means no match, which works because the search starts at row 1. For the same reason the
    // default ownRow of 0 leaves no entry out. With several matches the last row is the one
    // reported.
    int match = 0;
    for (int r = 1; r < grid.RowCount() && plmn; ++r)
        if (r != ownRow && grid.At(r).record.plmn == *plmn) match = r;
    if (match) {
        return refuse(QCoreApplication::translate("Editing", "MCC-MNC code error: Found double at strign %1")
                          .arg(grid.Shown(grid.Cells(colNumber, match) + " " + grid.At(match).record.name)),
                      EntryField::None);
    }

    TableRecord record;
    record.plmn = *plmn;
    // BandProblem parsed the same text with BandByte and passed it, so band holds a value here.
    record.band = *band;
    record.name = *EncodeCodePage(in.name.toStdU16String(), grid.CodePage());
    out.record = std::move(record);
    return out;
}

EntryCheck CheckNewEntry(const EntryModel& grid, const NewEntry& in) {
    // A full table is refused before any input is looked at; field stays None, as no input is to
    // blame.
    if (grid.EntryCount() >= kMaxTableEntries) {
        EntryCheck out;
        out.message = QCoreApplication::translate("Editing",
                                                  "The table holds %1 entries, the most an operator table may "
                                                  "have. Delete an entry before adding one.")
                          .arg(kMaxTableEntries);
        return out;
    }
    return CheckEntry(grid, in);
}

std::vector<RemovedEntry> RemoveEntries(EntryModel& grid, const std::vector<int>& rows) {
    std::vector<RemovedEntry> removed;
    std::vector<int> gone;  // the removed sequence numbers, ascending
    for (int row : rows) {
        // Rows outside the entries are skipped, and so is a row not above the last one taken: 2,
        // 5, 5, 3 removes rows 2 and 5 only.
        if (row < 1 || row >= grid.RowCount() || (!removed.empty() && row <= removed.back().row)) continue;
        removed.push_back({row, grid.At(row)});
        gone.push_back(grid.At(row).number);
    }
    // Working upwards keeps the recorded rows valid, as a removal shifts only the rows below it.
    // Rows 2, 3, 7 go as row 7, then two rows from 2.
    for (std::size_t end = removed.size(); end > 0;) {  // runs of adjacent rows, from the bottom up
        std::size_t begin = end - 1;
        while (begin > 0 && removed[begin - 1].row == removed[begin].row - 1) --begin;
        grid.RemoveRows(removed[begin].row, static_cast<int>(end - begin));
        end = begin;
    }
    // The rows ascend but their numbers need not when the grid is sorted otherwise, and
    // lower_bound needs them ascending.
    std::sort(gone.begin(), gone.end());
    if (!gone.empty()) {
        grid.RewriteNumbers([&gone](int n) -> std::optional<int> {
            // Counts the removed numbers below n. With 2 and 5 removed, 3 becomes 2 and 7 becomes
            // 5, while 1 has none below it and needs no new number.
            const auto below = std::lower_bound(gone.begin(), gone.end(), n) - gone.begin();
            if (below == 0) return std::nullopt;
            return n - static_cast<int>(below);
        });
    }
    return removed;
}

void RestoreEntries(EntryModel& grid, const std::vector<RemovedEntry>& removed) {
    // The n-th number that was not removed is n plus the count of removed
    // numbers d_i (ascending, i from 0) with d_i - i <= n.
    std::vector<int> gone;
    for (const RemovedEntry& removedEntry : removed) gone.push_back(removedEntry.entry.number);
    std::sort(gone.begin(), gone.end());
    std::vector<int> shifted(gone.size());
    // With 2 and 5 removed, shifted is 2, 4. The remaining 1, 2, 3, 4 then become 1, 3, 4, 6,
    // which leaves 2 and 5 free.
    for (std::size_t i = 0; i < gone.size(); ++i) shifted[i] = gone[i] - static_cast<int>(i);
    // The numbers are rewritten before the rows return, because the returning entries already
    // carry their own and must not be raised as well.
    if (!gone.empty()) {
        grid.RewriteNumbers([&shifted](int n) -> std::optional<int> {
            const auto count = std::upper_bound(shifted.begin(), shifted.end(), n) - shifted.begin();
            if (count == 0) return std::nullopt;
            return n + static_cast<int>(count);
        });
    }
    // A recorded row counts the removed rows above it, so those must be back first: rows 2 and 3
    // go in before row 7.
    for (std::size_t begin = 0; begin < removed.size();) {  // runs of adjacent rows, from the top down
        std::size_t end = begin + 1;
        while (end < removed.size() && removed[end].row == removed[end - 1].row + 1) ++end;
        std::vector<Entry> run;
        for (std::size_t i = begin; i < end; ++i) run.push_back(removed[i].entry);
        grid.InsertRows(std::min(removed[begin].row, grid.RowCount()), std::move(run));
        begin = end;
    }
}
