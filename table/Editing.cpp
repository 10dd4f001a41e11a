#include "table/Editing.h"

#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "table/EntryTable.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

namespace {

bool IsDecimalDigits(const QString& text, qsizetype minLength, qsizetype maxLength) {
    if (text.size() < minLength || text.size() > maxLength) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

std::optional<QString> MccProblem(const QString& mcc) {
    if (IsDecimalDigits(mcc, 3, 3)) return std::nullopt;
    const QString what = mcc.isEmpty() ? QStringLiteral("the MCC field is empty")
                                       : Quoted(mcc) + QStringLiteral(" is not a mobile country code");
    return QStringLiteral("MCC error: ") + what + QStringLiteral(". Type exactly three decimal digits, e.g. 250.");
}

std::optional<QString> MncProblem(const QString& mnc) {
    if (IsDecimalDigits(mnc, 2, 3)) return std::nullopt;
    const QString what = mnc.isEmpty() ? QStringLiteral("the MNC field is empty")
                                       : Quoted(mnc) + QStringLiteral(" is not a mobile network code");
    return QStringLiteral("MNC error: ") + what +
           QStringLiteral(". Type two or three decimal digits, e.g. 01 or 260.");
}

// The band as stored: "0x" and two capital hex digits; nullopt for any other text.
std::optional<std::string> BandText(const QString& band) {
    const std::string text = band.toStdString();
    if (!IsByteText(text)) return std::nullopt;
    std::string stored = "0x";
    for (char c : text.substr(2)) stored += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    return stored;
}

QString BandProblem(const QString& band) {
    const QString what = band.isEmpty() ? QStringLiteral("the net band field is empty")
                                        : Quoted(band) + QStringLiteral(" is not a byte text");
    return QStringLiteral("Net band error: ") + what +
           QStringLiteral(". Type 0x and two hex digits, e.g. 0x01.");
}

}  // namespace

std::optional<QString> NameProblem(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (UnicodeToByte(name[i].unicode())) continue;
        char32_t code = name[i].unicode();
        qsizetype width = 1;
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i], name[i + 1]);
            width = 2;
        }
        const QString codeText = QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QChar(u'0')).toUpper();
        return QStringLiteral("Operator name error: ") + Quoted(name.mid(i, width)) + QStringLiteral(" (") +
               codeText + QStringLiteral(") is not in the table's code page (Windows-1251).");
    }
    if (name.size() > static_cast<qsizetype>(kMaxNameLength)) {
        return QStringLiteral("Operator name error: the name is %1 bytes long; a name holds at most %2.")
            .arg(name.size())
            .arg(kMaxNameLength);
    }
    return std::nullopt;
}

AddOutcome AddEntry(TStringGrid& grid, const NewEntry& in) {
    AddOutcome out;
    auto refuse = [&out](QString message, EntryField field) {
        out.message = std::move(message);
        out.field = field;
        return out;
    };
    if (auto problem = NameProblem(in.name)) return refuse(*problem, EntryField::Name);
    if (auto problem = MccProblem(in.mcc)) return refuse(*problem, EntryField::Mcc);
    if (auto problem = MncProblem(in.mnc)) return refuse(*problem, EntryField::Mnc);
    const auto band = BandText(in.band);
    if (!band) return refuse(BandProblem(in.band), EntryField::Band);

    const std::string mcc = in.mcc.toStdString();
    const std::string mnc = in.mnc.toStdString();
    const std::string key = mcc + "-" + mnc;
    int match = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(colMccMnc, r) == key) match = r;
    if (match) {
        return refuse(QStringLiteral("MCC-MNC code error: Found double at strign ") +
                          TStringGridModel::DisplayText(grid.Cells(colNumber, match) + " " +
                                                        grid.Cells(colName, match)),
                      EntryField::None);
    }

    const std::string name = *EncodeCodePage(in.name.toStdU16String());
    const int r = grid.RowCount();
    grid.SetCells(colNumber, r, std::to_string(r));
    grid.SetCells(colName, r, name);
    grid.SetCells(colMccMnc, r, key);
    grid.SetCells(colBand, r, *band);
    grid.SetCells(colHexCode, r,
                  MccMncToHex(mcc, mnc) + " " + *band + " " + ByteToHex(static_cast<std::uint8_t>(name.size())));
    grid.SetRowCount(r + 1);
    out.added = true;
    out.row = r;
    return out;
}

void ScrollToNewRow(TStringGrid& grid, int row) {
    const int rowHeight = std::max(grid.DefaultRowHeight(), 1);
    grid.SetTopRow(std::max(row - grid.height() / rowHeight + 4, 1));
}

void DeleteEntry(TStringGrid& grid) {
    const int r = grid.Selection().Top;
    if (r < 1 || r >= grid.RowCount()) return;
    const int col = std::max(grid.Col(), static_cast<int>(colName));
    const std::optional<int> v = SequenceNumber(grid.Cells(colNumber, r));

    grid.MoveRow(r, grid.RowCount() - 1);
    grid.SetRowCount(grid.RowCount() - 1);

    if (v) {
        grid.Model().UpdateColumn(colNumber, [v](const std::string& text) -> std::optional<std::string> {
            const std::optional<int> n = SequenceNumber(text);
            if (n && *n > *v) return std::to_string(*n - 1);
            return std::nullopt;
        });
    }

    // The selection stays in place: on the entry that moved up into row r,
    // or on the new last entry. An empty table has nothing selected.
    if (grid.RowCount() > 1) grid.SetCurrent(col, std::min(r, grid.RowCount() - 1));
    else grid.SetSelection({});

    if (r < grid.RowCount() - grid.VisibleRowCount()) grid.SetTopRow(r - 1);
    if (r < grid.VisibleRowCount()) grid.SetTopRow(1);
}

void UpdateNameLength(TStringGridModel& grid, int row) {
    if (row < 1 || row >= grid.RowCount()) return;
    // Every byte counts, NUL bytes too: the row saves exactly the name it shows.
    const std::size_t length = grid.Cells(colName, row).size();
    grid.SetCells(colHexCode, row,
                  grid.Cells(colHexCode, row).substr(0, 20) + ByteToHex(static_cast<std::uint8_t>(length % 256)));
}

void SelectNameCell(TStringGrid& grid) {
    grid.SetOptions(kEntryEditOptions);
    if (grid.Row() >= 1) grid.SetCurrent(colName, grid.Row());
}

void SelectWholeRows(TStringGrid& grid) { grid.SetOptions(kEntryGridOptions); }

NameValidator::NameValidator(QObject* parent) : QValidator(parent) {}

QValidator::State NameValidator::validate(QString& input, int& pos) const {
    (void)pos;
    if (const auto problem = NameProblem(input)) {
        emit const_cast<NameValidator*>(this)->Refused(*problem);
        return Invalid;
    }
    return Acceptable;
}

NameValidator* LimitNameInput(QLineEdit& edit) {
    auto* validator = new NameValidator(&edit);
    edit.setValidator(validator);
    return validator;
}
