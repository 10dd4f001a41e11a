/*
 * Moves the grid's table out to a CSV file and back in. Both commands ask for a file first, and a
 * cancelled dialog ends them with nothing changed or reported. An export then asks before it
 * replaces a file; an import passes the undo stack on with the model and the file's content.
 * Success goes to the feedback callback with an entry count, while an import that is not Ok shows
 * its problems in a dialog instead.
 */
#include "ui/CsvCommands.h"

#include "table/CsvTable.h"
#include "ui/EntryCommands.h"
#include "ui/EntryGrid.h"
#include "ui/FileChecks.h"
#include "ui/ProblemsDialog.h"

#include <QDir>
#include <QFileInfo>

CsvCommands::CsvCommands(QWidget* window, EntryGrid* grid, QUndoStack* undoStack,
                         std::function<void(const QString&)> feedback)
    : window_(window),
      grid_(grid),
      undoStack_(undoStack),
      feedback_(std::move(feedback)),
      csvOpenDialog(window),
      csvSaveDialog(window) {
    csvOpenDialog.Title = tr("Import CSV");
    csvOpenDialog.SetFilter(tr("CSV files") + QStringLiteral("|*.csv|") + tr("All files") + QStringLiteral("|*.*"));
    csvSaveDialog.Title = tr("Export CSV");
    csvSaveDialog.SetFilter(tr("CSV files") + QStringLiteral("|*.csv"));
    csvSaveDialog.DefaultExt = QStringLiteral("csv");
}

void CsvCommands::Export(const QString& tablePath) {
    // Proposes the table's own name with .csv, beside the table.
    const QFileInfo table(tablePath);
    // completeBaseName drops the last suffix alone: /t/plmn.old.bin proposes /t/plmn.old.csv.
    csvSaveDialog.FileName = table.dir().filePath(table.completeBaseName() + QStringLiteral(".csv"));
    if (!csvSaveDialog.Execute()) return;
    const QString path = csvSaveDialog.FileName;
    if (!MayReplace(window_, path)) return;
    ExportCsvFile(grid_->Model(), path);
    // RowCount includes the header row, so 998 rows are reported as 997 entries.
    feedback_(tr("Exported %1 to %2").arg(EntriesText(grid_->RowCount() - 1), QFileInfo(path).fileName()));
}

void CsvCommands::Import() {
    if (!csvOpenDialog.Execute()) return;
    const QString fileName = QFileInfo(csvOpenDialog.FileName).fileName();
    const CsvImport imported = ImportCsvTable(grid_->Model(), *undoStack_, ReadCsvFile(csvOpenDialog.FileName));
    if (imported.Ok()) {
        feedback_(tr("Imported %1 from %2").arg(EntriesText(grid_->RowCount() - 1), fileName));
        return;
    }
    ShowImportProblems(fileName, imported);
}

void CsvCommands::ShowImportProblems(const QString& fileName, const CsvImport& imported) {
    // A window-modal dialog that does not block: the list can be read, selected and copied.
    auto* dialog = new ProblemsDialog(window_, fileName, imported);
    // open() returns at once and the dialog outlives this call, so closing it has to delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
