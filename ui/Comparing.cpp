// The window's File > Compare with...: the other table read as Open reads
// one, the comparison dialog, its jump to an entry here and its copy step.
#include "ui/Unit1.h"

#include "platform/Application.h"
#include "table/Compare.h"
#include "table/FileErrorText.h"
#include "table/TableFile.h"
#include "ui/EntryCommands.h"
#include "ui/FindControl.h"
#include "ui/GridSelection.h"

#include <QFileInfo>

// The other table is read in full while ShowComparison's arguments are built, so a read that
// throws leaves an open comparison as it was. With no table loaded the file dialog does not come
// up.
void TForm1::CompareWithClick() {
    if (!Loaded() || !compareOpenDialog.Execute()) return;
    const QString path = compareOpenDialog.FileName;
    // A table that can't be read: the error box Open gives.
    ShowComparison(NamingFile(path, FileUse::ReadTable, [&] { return ReadTable(path); }), path);
}

// Takes the records by value and moves them on into the dialog, which keeps them for comparing
// again. The previous dialog is closed before the new one is made, so compareDialog_ has one
// dialog to stand for.
void TForm1::ShowComparison(std::vector<TableRecord> other, const QString& otherPath) {
    CloseComparison();
    OpenComparison(new CompareDialog(this, StringGrid1->Model(), std::move(other), otherPath),
                   [this, otherName = QFileInfo(otherPath).fileName()](int applied) {
                       return tr("Copied %1 from %2").arg(EntriesText(applied), otherName);
                   });
}

// The document's records as opened take the place of the other table, so jump, copy and messages
// run through OpenComparison as they do for a second file; just the feedback text differs.
void TForm1::ShowChanges() {
    if (!Loaded()) return;
    CloseComparison();
    OpenComparison(
        CompareDialog::ChangesSinceOpen(this, StringGrid1->Model(), document_->OpenedRecords(), document_->Path()),
        [this](int applied) { return tr("Gave back as opened: %1").arg(EntriesText(applied)); });
}

// Expects a dialog made with new: WA_DeleteOnClose leaves its deletion to Qt, so nothing may use
// it once it has closed. `copied` turns the number of entries applied into the feedback text.
void TForm1::OpenComparison(CompareDialog* dialog, std::function<QString(int applied)> copied) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CompareDialog::jumpRequested, this,
            [this](int number) { Application::Guarded(this, [this, number] { JumpToEntry(number); })(); });
    connect(dialog, &CompareDialog::copyRequested, this,
            [this, dialog, copied = std::move(copied)](const std::vector<CompareLine>& lines) {
                // Guarded returns a callable that the trailing () runs at once, so capturing lines
                // and copied by reference is enough.
                Application::Guarded(dialog, [this, dialog, &lines, &copied] {
                    auto* step = new CopyFromOtherStep(StringGrid1->Model(), lines);
                    // The stack deletes a step with nothing to do: what it says is read first.
                    const int skipped = step->Skipped();
                    const int applied = step->Applied();
                    const int overLimit = step->OverLimit();
                    // The push comes before the messages, so the table has changed by the time a
                    // box shows. With applied 3, overLimit 0 and skipped 2, the feedback is
                    // followed by one box, for the 2.
                    Push(step);
                    if (applied) ShowFeedback(copied(applied));
                    if (overLimit) {
                        MessageDlg(
                            dialog,
                            tr("%n selected lines were not copied: the table would hold more than %1 entries, the "
                               "most an operator table may have.",
                               nullptr, overLimit)
                                .arg(kMaxTableEntries),
                            TMsgDlgType::mtInformation, mbOK);
                    }
                    if (!skipped) return;
                    // Say why a selected line gave nothing, or it would look like a copy that failed.
                    MessageDlg(dialog,
                               skipped == 1 ? tr("1 selected line was not copied: this table holds its MCC-MNC "
                                                 "already, or its entry here has changed since the comparison.")
                                            : tr("%n selected lines were not copied: this table holds their "
                                                 "MCC-MNC already, or their entries here have changed since the "
                                                 "comparison.",
                                                 nullptr, skipped),
                               TMsgDlgType::mtInformation, mbOK);
                })();
            });
    compareDialog_ = dialog;
    dialog->show();
}

// compareDialog_ is cleared before close(), so whatever the closing sets off already finds no
// comparison.
void TForm1::CloseComparison() {
    if (!compareDialog_) return;
    CompareDialog* dialog = compareDialog_;
    compareDialog_ = nullptr;
    dialog->close();
}

// Works from the entry's number, since its row may have moved after the lines were made. Row 0 is
// the header, so 0 from RowOfNumber means no such entry and nothing happens. The find bar closes
// before the selection, because a filtered-out row has no index in the view.
void TForm1::JumpToEntry(int number) {
    const int row = StringGrid1->Model().RowOfNumber(number);
    if (!row) return;
    if (!StringGrid1->ViewIndex(colName, row).isValid()) findBar->Close();  // a filtered-out row: show all
    SelectEntryRows(*StringGrid1, {row});
}
