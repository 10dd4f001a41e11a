/*
 * Turns what a user types into the grid row of one entry, or into a message saying why there is
 * none. LocateEntry trims the text, tries it as an MCC-MNC code and then as a sequence number, and
 * reports 0 as the row when both fail. Both lookups scan the model row by row, so they work
 * whatever order the grid is in.
 */
#include "table/EntryLocating.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("EntryLocating", text); }

// The MCC-MNC digits may be any nibble character the grid shows (":" to "?" for 10-15).
bool IsCodeDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'?'; });
}

int RowOfCode(const EntryModel& model, const std::string& code) {
    for (int row = 1; row < model.RowCount(); ++row)
        if (model.At(row).Code() == code) return row;
    return 0;
}

}  // namespace

EntryLocation LocateEntry(const EntryModel& model, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {0, Tr("Type an entry number or an MCC-MNC code.")};
    const QString mcc = text.section(u'-', 0, 0), mnc = text.section(u'-', 1);
    if (text.contains(u'-')) {
        if (text.count(u'-') == 1 && mcc.size() == 3 && (mnc.size() == 2 || mnc.size() == 3) && IsCodeDigits(mcc) &&
            IsCodeDigits(mnc)) {
            // RowOfCode gives 0 for no match, and row 0 is the header, so 0 can stand for "none"
            // in the test.
            if (const int row = RowOfCode(model, text.toStdString())) return {row, {}};
            return {0, Tr("No entry has the code %1.").arg(text)};
        }
    } else if (IsCodeDigits(text)) {
        const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool codeLike = text.size() == 5 || text.size() == 6;
        // The code is tried first: "25001" is looked up as 250-01, and only if no entry holds that
        // as entry number 25001. Six digits such as "310260" are tried as 310-260 alone.
        if (codeLike) {
            const QString code = text.left(3) + u'-' + text.mid(3);
            if (const int row = RowOfCode(model, code.toStdString())) return {row, {}};
        }
        if (digits && text.size() <= 5) {
            bool ok = false;
            const int number = text.toInt(&ok);
            if (const int row = ok ? model.RowOfNumber(number) : 0) return {row, {}};
            if (!codeLike)
                return {0, model.EntryCount() == 0 ? Tr("The table has no entries.")
                                                   : Tr("There is no entry %1: the entries are numbered 1 to %2.")
                                                         .arg(text)
                                                         .arg(model.EntryCount())};
        }
        if (codeLike) {
            const QString code = text.left(3) + u'-' + text.mid(3);
            if (digits && text.size() == 5)
                return {0, Tr("No entry has the code %1 or the number %2.").arg(code, text)};
            return {0, Tr("No entry has the code %1.").arg(code)};
        }
    }
    // Reached by a malformed code with a dash, by other characters, by seven or more digits, and
    // by short texts with ":" to "?".
    return {0, Tr("\"%1\" is neither an entry number nor an MCC-MNC code.").arg(text)};
}
