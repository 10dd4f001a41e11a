#include "ui/EntryCommands.h"

#include "platform/Dialogs.h"
#include "table/EntrySteps.h"
#include "ui/EntryDialog.h"
#include "ui/FindControl.h"
#include "ui/EntryGrid.h"
#include "ui/GridSelection.h"

#include <QUndoStack>

QString EntriesText(int count) {
    return count == 1 ? QCoreApplication::translate("TForm1", "1 entry")
                      : QCoreApplication::translate("TForm1", "%n entries", nullptr, count);
}

EntryCommands::EntryCommands(QWidget* window, EntryGrid* grid, NewStringGroup group, QUndoStack* undoStack,
                             FindControl* find, std::function<void(const QString&)> feedback)
    : window_(window), grid_(grid), group_(group), undoStack_(undoStack), find_(find), feedback_(std::move(feedback)) {}

void EntryCommands::Push(EntryStep* step, bool follow) {
    following_ = follow;
    undoStack_->push(step);
    following_ = true;
}

void EntryCommands::Add() {
    EntryGrid* const grid = grid_;
    // While a find is open the new entry shows, matching or not (its code
    // is its own: Add refuses a code that is there already).
    if (grid->Filtered()) find_->NoteAdded(group_.Code().toStdString());
    EntryCheck check = CheckNewEntry(grid->Model(), group_.Entry());
    if (!check.record) {
        MessageDlg(window_, check.message, TMsgDlgType::mtInformation, mbOK);
        if (QWidget* input = group_.Field(check.field)) input->setFocus();
        return;
    }
    const int newRow = grid->RowCount();
    Push(new AddEntryStep(grid->Model(), std::move(*check.record)), false);
    ScrollToNewRow(*grid, newRow);
    // In view above the find bar, filtered or not.
    if (const QModelIndex added = grid->ViewIndex(colName, newRow); added.isValid()) grid->scrollTo(added);
    // The new row becomes the current, selected row: the view shows it, and
    // the next Delete or F2 works on what is in view, not on a row out of sight.
    SelectEntryRows(*grid, {newRow});
    // What the fields held is now a table step: Ctrl+Z from here undoes the add, not the typing.
    group_.ForgetTyping();
    feedback_(tr("Added %1 %2")
                  .arg(grid->Model().Shown(grid->Cells(colMccMnc, newRow)),
                       grid->Model().Shown(grid->Cells(colName, newRow))));
}

void EntryCommands::DeleteSelected() {
    EntryGrid& grid = *grid_;
    std::vector<int> rows = grid.SelectedRows();
    std::erase_if(rows, [&grid](int row) { return row < 1 || row >= grid.RowCount(); });
    if (rows.empty()) return;
    const QString what = rows.size() == 1 ? grid.Model().Shown(grid.Cells(colMccMnc, rows[0])) + u' ' +
                                                grid.Model().Shown(grid.Cells(colName, rows[0]))
                                          : EntriesText(static_cast<int>(rows.size()));
    Push(new DeleteEntriesStep(grid.Model(), rows));
    feedback_(tr("Deleted %1").arg(what));
}

void EntryCommands::Edit() {
    EntryGrid& grid = *grid_;
    const int row = grid.Row();
    if (grid.isHidden() || row < 1) return;
    const EntryModel& model = grid.Model();
    const QString code = model.Shown(grid.Cells(colMccMnc, row));
    const NewEntry initial{model.EditText(grid.Cells(colName, row)), code.section(u'-', 0, 0), code.section(u'-', 1),
                           model.Shown(grid.Cells(colBand, row))};
    EntryDialog dialog(window_, initial, model.CodePage());
    const int number = grid.Model().At(row).number;
    dialog.Accepts = [this, &grid, number](const NewEntry& in) {
        // The row is found again by its number: nothing moves it while the dialog is open, but be sure.
        const int now = grid.Model().RowOfNumber(number);
        return now && ApplyEdit(now, in);
    };
    dialog.exec();
}

bool EntryCommands::ApplyEdit(int row, const NewEntry& in) {
    EntryModel& model = grid_->Model();
    EntryCheck check = CheckEntry(model, in, row);
    if (!check.record) {
        MessageDlg(window_, check.message, TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    if (Entry{model.At(row).number, *check.record} == model.At(row)) return true;  // nothing changed: no step
    Push(new EditEntryStep(model, row, std::move(*check.record)));
    return true;
}
