#include "table/Marks.h"

#include "format/PlmnFormat.h"
#include "table/EntryTable.h"

#include <QStringList>

#include <map>

namespace {

// The digits of the PLMN bytes that are not decimal: nibbles A-F, apart
// from the F that stands for a missing third MNC digit.
bool HasOddDigits(const std::array<std::uint8_t, kFixedPartSize>& fixed) {
    const int nibbles[] = {fixed[0] & 0x0F, fixed[0] >> 4, fixed[1] & 0x0F, fixed[2] & 0x0F, fixed[2] >> 4};
    for (int n : nibbles)
        if (n > 9) return true;
    const int third = fixed[1] >> 4;  // the third MNC digit, or the filler F
    return third > 9 && third != 0x0F;
}

}  // namespace

RowProblems FindProblems(const TStringGridModel& grid) {
    RowProblems problems;
    const auto add = [&problems](int number, const QString& text) {
        QString& all = problems[number];
        if (!all.isEmpty()) all += u'\n';
        all += text;
    };
    std::unordered_map<std::string, std::vector<int>> byCode;  // MCC-MNC text -> numbers
    byCode.reserve(static_cast<std::size_t>(grid.RowCount()));
    for (int row = 1; row < grid.RowCount(); ++row) {
        const GridRow& cells = grid.Row(row);
        const auto number = SequenceNumber(cells[colNumber]);
        if (!number) continue;
        byCode[cells[colMccMnc]].push_back(*number);
        if (const auto fixed = ParseHexCodeText(cells[colHexCode])) {
            if (HasOddDigits(*fixed)) add(*number, QStringLiteral("The PLMN code holds digits that are not decimal."));
            if ((*fixed)[0] == 0x00 && ((*fixed)[1] & 0x0F) == 0)
                add(*number, QStringLiteral("MCC 000 is no country's code."));
        }
        if (cells[colName] == "???") add(*number, QStringLiteral("The name is still \"???\"."));
    }
    for (const auto& [code, numbers] : byCode) {
        if (numbers.size() < 2) continue;
        for (int number : numbers) {
            QStringList others;
            for (int other : numbers)
                if (other != number) others << QString::number(other);
            add(number, QStringLiteral("MCC-MNC %1 is also in entr%2 %3.")
                            .arg(TStringGridModel::DisplayText(code), others.size() == 1 ? "y" : "ies", others.join(", ")));
        }
    }
    return problems;
}

int NextMarkedRow(const TStringGridModel& grid, const RowProblems& problems, int after) {
    if (problems.empty()) return 0;
    const int rows = grid.RowCount() - 1;
    for (int step = 1; step <= rows; ++step) {
        const int row = (after - 1 + step) % rows + 1;
        const auto number = SequenceNumber(grid.Cells(colNumber, row));
        if (number && problems.count(*number)) return row;
    }
    return 0;
}
