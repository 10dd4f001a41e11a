/*
 * Writes the document's entries to a CSV file and replaces them with the records read from one.
 * Export goes from the file dialog through the replace question to the writer; Import goes from
 * its dialog to ImportFile, which also serves callers that already have a path. The CSV is read
 * and checked as a whole before the document is touched, so one with problems ends in the problems
 * dialog and changes nothing.
 */
#include "ui/CsvCommands.h"

#include "table/CsvTable.h"
#include "table/EntrySteps.h"
#include "table/FileErrorText.h"
#include "table/TableDocument.h"
#include "ui/EntryCommands.h"
#include "ui/FileChecks.h"
#include "ui/ProblemsDialog.h"

#include <QDir>
#include <QFileInfo>

CsvCommands::CsvCommands(QWidget* window, TableDocument* document, std::function<void()> newTable,
                         std::function<void(const QString&)> feedback)
    : window_(window),
      document_(document),
      newTable_(std::move(newTable)),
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
    // Proposes the table's own name with .csv, beside the table; a new table
    // has no name yet, and the dialog proposes what it last wrote.
    if (!tablePath.isEmpty()) {
        const QFileInfo table(tablePath);
        // completeBaseName drops just the last suffix: a table "plmn.v2.bin" is proposed as
        // "plmn.v2.csv" in the same folder.
        csvSaveDialog.FileName = table.dir().filePath(table.completeBaseName() + QStringLiteral(".csv"));
    }
    if (!csvSaveDialog.Execute()) return;
    const QString path = csvSaveDialog.FileName;
    if (!MayReplace(window_, path)) return;
    NamingFile(path, FileUse::Write, [&] { ExportCsvFile(document_->Model(), path); });
    // RowCount includes the header row, hence the 1 taken off for the number of entries.
    feedback_(tr("Exported %1 to %2").arg(EntriesText(document_->Model().RowCount() - 1), QFileInfo(path).fileName()));
}

void CsvCommands::Import() {
    if (!csvOpenDialog.Execute()) return;
    ImportFile(csvOpenDialog.FileName);
}

void CsvCommands::ImportFile(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    CsvImport imported =
        ImportCsv(NamingFile(path, FileUse::ReadCsv, [&] { return ReadCsvFile(path); }), document_->CodePage());
    if (!imported.Ok()) {
        ShowImportProblems(fileName, imported);
        return;
    }
    // The new table is made after the problem check, so a refused CSV leaves a window without a
    // table as it was. It must come before the push, which needs an open document to work on.
    if (!document_->IsOpen()) newTable_();
    // Moves out just the records; imported.note is still read below.
    document_->Steps().push(new ReplaceTableStep(document_->Model(), std::move(imported.records)));
    QString text = tr("Imported %1 from %2").arg(EntriesText(document_->Model().RowCount() - 1), fileName);
    if (!imported.note.isEmpty()) text += QStringLiteral(". ") + imported.note;
    feedback_(text);
}

void CsvCommands::ShowImportProblems(const QString& fileName, const CsvImport& imported) {
    // A window-modal dialog that does not block: the list can be read, selected and copied.
    auto* dialog = new ProblemsDialog(window_, fileName, imported);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
