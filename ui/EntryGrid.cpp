#include "ui/EntryGrid.h"

#include "format/PlmnFormat.h"
#include "table/TableFile.h"

#include <QCoreApplication>

void PrepareEntryGrid(TStringGrid& grid) {
    grid.SetDefaultRowHeight(16);
    // The headers are the program's own texts (UTF-8), not name bytes: no code page changes them.
    static const char* const kHeaders[kEntryColumns] = {
        "\u2116", QT_TRANSLATE_NOOP("EntryGrid", "Operator name"), QT_TRANSLATE_NOOP("EntryGrid", "MCC-MNC"),
        QT_TRANSLATE_NOOP("EntryGrid", "Net band"), QT_TRANSLATE_NOOP("EntryGrid", "Hex code")};
    static const int kWidths[kEntryColumns] = {30, 110, 60, 50, 135};
    for (int c = 0; c < kEntryColumns; ++c) {
        grid.SetCells(c, 0, kHeaders[c]);
        grid.SetColWidths(c, kWidths[c]);
    }
}

void LoadTable(EntryGrid& grid, const QString& path) {
    // Changes nothing when the file can't be loaded. The header and the row
    // height are set before the rows come: a new row height over a long
    // table would lay every row out again.
    LoadTableFile(grid.Model(), path, [&grid] { PrepareEntryGrid(grid); });
    // The first entry is the current, selected row, ready for Delete or F2.
    grid.SetCurrent(colName, 1);
}

QString WithRecordBytes(const QString& tip, const EntryModel& model, int row) {
    if (!model.IsEntryRow(row)) return tip;
    const QString bytes = QCoreApplication::translate("EntryGrid", "Bytes: %1")
                              .arg(QString::fromStdString(RecordBytesText(model.At(row).record)));
    return tip.isEmpty() ? bytes : tip + u'\n' + bytes;
}
