#include "ui/EntryCommands.h"

#include "format/PlmnFormat.h"
#include "platform/Dialogs.h"
#include "table/EditEntriesStep.h"
#include "table/EntriesEdit.h"
#include "table/EntrySteps.h"
#include "ui/EntryDialog.h"
#include "ui/FindControl.h"
#include "ui/EntryGrid.h"
#include "ui/GridSelection.h"
#include "ui/NewStringGroup.h"
#include "ui/OperatorNameCompleter.h"

#include <QUndoStack>

QString EntriesText(int count) {
    return count == 1 ? QCoreApplication::translate("TForm1", "1 entry")
                      : QCoreApplication::translate("TForm1", "%n entries", nullptr, count);
}

EntryCommands::EntryCommands(QWidget* window, EntryGrid* grid, NewStringGroup* group, QUndoStack* undoStack,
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
    if (grid->Filtered()) find_->NoteAdded(group_->Code().toStdString());
    EntryCheck check = CheckNewEntry(grid->Model(), group_->Entry());
    if (!check.record) {
        MessageDlg(window_, check.message, TMsgDlgType::mtInformation, mbOK);
        if (QWidget* input = group_->Field(check.field)) input->setFocus();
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
    group_->ForgetTyping();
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
    std::vector<int> selected = grid.SelectedRows();
    std::erase_if(selected, [&grid](int r) { return !grid.Model().IsEntryRow(r); });
    if (selected.size() > 1) return EditSelected(selected);
    const EntryModel& model = grid.Model();
    const QString code = model.Shown(grid.Cells(colMccMnc, row));
    const NewEntry initial{model.EditText(grid.Cells(colName, row)), code.section(u'-', 0, 0), code.section(u'-', 1),
                           model.Shown(grid.Cells(colBand, row))};
    EntryDialog dialog(window_, initial, model.CodePage(),
                       QString::fromStdString(RecordBytesText(model.At(row).record)));
    const CodePageId page = model.CodePage();
    if (OperatorNames)
        new OperatorNameCompleter(dialog.nameField, dialog.mccField, dialog.mncField, OperatorNames,
                                  [page] { return page; });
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

void EntryCommands::EditSelected(const std::vector<int>& rows) {
    EntryModel& model = grid_->Model();
    std::vector<int> numbers;
    for (int row : rows) numbers.push_back(model.At(row).number);
    EntryDialog dialog(window_, static_cast<int>(rows.size()), model.CodePage());
    dialog.AcceptsMany = [this, numbers](const EntryDialog::ManyInput& in) {
        EntryModel& model = grid_->Model();
        EntriesChange change{std::nullopt, in.find, in.replace};
        if (in.band) {
            if (const auto problem = BandProblem(*in.band)) {
                MessageDlg(window_, *problem, TMsgDlgType::mtInformation, mbOK);
                return false;
            }
            change.band = ByteFromText(in.band->toStdString());
        }
        // The rows are found again by their numbers, as for one entry.
        const EntriesEdit edit = PlanEntriesEdit(model, model.RowsOfNumbers(numbers), change);
        if (!edit.refused.isEmpty()) {
            // All or nothing: a replacement that some names can't take is
            // better mended in the dialog than left half done in the table.
            constexpr qsizetype kListed = 10;
            QString text = tr("No entry was changed: these names could not be stored so.") + QStringLiteral("\n\n") +
                           edit.refused.mid(0, kListed).join(u'\n');
            if (edit.refused.size() > kListed)
                text += u'\n' + tr("... and %n more", nullptr, static_cast<int>(edit.refused.size() - kListed));
            MessageDlg(window_, text, TMsgDlgType::mtInformation, mbOK);
            return false;
        }
        if (edit.changed.empty()) {
            feedback_(tr("No entry changed"));
            return true;
        }
        const int count = static_cast<int>(edit.changed.size());
        Push(new EditEntriesStep(model, edit.changed));
        feedback_(count == static_cast<int>(numbers.size())
                      ? tr("Edited %1").arg(EntriesText(count))
                      : tr("Edited %1 of %2 selected").arg(EntriesText(count)).arg(numbers.size()));
        return true;
    };
    dialog.exec();
}
