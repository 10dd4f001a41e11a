/*
 * Sends each of the four Edit actions either to the text field that has the focus or to the grid's
 * rows. The handlers ask FocusedField first and turn to the table only when the keys don't belong
 * to a field. Cut and Paste change the table by steps pushed through EntryCommands; Copy and
 * Select all change no entry. Cut fills the clipboard by the same CopyRows as Copy, and an event
 * filter on the find field brings Ctrl+A to SelectAll.
 */
#include "ui/RowClipboard.h"

#include "platform/Application.h"
#include "table/CopiedRows.h"
#include "table/CutEntriesStep.h"
#include "table/PasteEntriesStep.h"
#include "ui/EntryCommands.h"
#include "ui/EntryGrid.h"
#include "ui/FindControl.h"
#include "ui/GridSelection.h"
#include "ui/MainMenus.h"
#include "ui/ProblemsDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

// Copying and pasting share this type, so rows copied here come back as CSV and not as the plain
// text beside it.
const QString kCsvType = QStringLiteral("text/csv");

}  // namespace

RowClipboard::RowClipboard(QWidget* window, MainMenus* menus, EntryGrid* grid, EntryCommands* commands,
                           FindControl* find, QLineEdit* findField, std::function<void(const QString&)> feedback)
    : QObject(window),
      window_(window),
      grid_(grid),
      commands_(commands),
      find_(find),
      findField_(findField),
      feedback_(std::move(feedback)) {
    // The actions must exist by now: the pointers are read once, here, so the menus have to be
    // created before this object.
    const std::pair<QAction*, void (RowClipboard::*)()> items[] = {{menus->cutAction, &RowClipboard::Cut},
                                                                   {menus->copyAction, &RowClipboard::Copy},
                                                                   {menus->pasteAction, &RowClipboard::Paste},
                                                                   {menus->selectAllAction, &RowClipboard::SelectAll}};
    // The handler is captured by value, as the array is gone when the constructor returns.
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this,
                Application::Guarded(window_, [this, handler] { (this->*handler)(); }));
    // In the find field Ctrl+A selects the rows found, not the field's text.
    findField_->installEventFilter(this);
}

bool RowClipboard::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the focused widget with ShortcutOverride before it tries shortcuts, and a line edit
    // would accept Ctrl+A for itself. Returning true keeps the question from the field, and the
    // ignored event leaves the key to the menu's shortcut.
    if (watched == findField_ && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        event->ignore();  // the field lets the window's shortcut have it
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// An editable combo box holds the focus itself, so its line edit is fetched from it; a combo box
// without one gives null. Focus in another window, such as a dialog, gives null too, and the
// action then works on the rows.
QLineEdit* RowClipboard::FocusedField() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window_) return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(focus);
}

// Returns 0 with the clipboard untouched when the grid is hidden or nothing is selected; Cut
// relies on that to stop.
int RowClipboard::CopyRows() {
    if (grid_->isHidden()) return 0;
    const std::vector<int> rows = grid_->SelectedRows();
    if (rows.empty()) return 0;
    const CopiedRows copied = ::CopyRows(grid_->Model(), rows);
    // The clipboard takes ownership in setMimeData, so nothing here deletes it.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(copied.tabSeparated));
    data->setData(kCsvType, QByteArray::fromStdString(copied.csv));
    QGuiApplication::clipboard()->setMimeData(data);
    return static_cast<int>(rows.size());
}

void RowClipboard::Copy() {
    if (QLineEdit* field = FocusedField()) return field->copy();
    if (const int count = CopyRows()) feedback_(tr("Copied %1").arg(EntriesText(count)));
}

void RowClipboard::Cut() {
    if (QLineEdit* field = FocusedField()) return field->cut();
    // The rows reach the clipboard before the step is pushed, while the model still holds them.
    const int count = CopyRows();
    if (!count) return;
    commands_->Push(new CutEntriesStep(grid_->Model(), grid_->SelectedRows()));
    feedback_(tr("Cut %1").arg(EntriesText(count)));
}

void RowClipboard::Paste() {
    if (QLineEdit* field = FocusedField()) return field->paste();
    if (grid_->isHidden()) return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const bool csv = data && data->hasFormat(kCsvType);
    // CSV wins when both forms are there; an empty clipboard reads as empty text.
    const std::string text = !data ? std::string()
                             : csv ? data->data(kCsvType).toStdString()
                                   : data->text().toStdString();
    CsvImport pasted = ReadPastedRows(text, csv, grid_->Model());
    // No records but some problems is a different case: it goes on to the dialog below, which says
    // why nothing came.
    if (pasted.records.empty() && pasted.Ok()) {
        feedback_(tr("The clipboard holds no entries to paste."));
        return;
    }
    // Counted before the records are moved into the step, as the messages below still need the
    // number.
    const int count = static_cast<int>(pasted.records.size());
    if (count > 0) {
        // While a find is open the pasted entries show, matching or not.
        if (grid_->Filtered())
            for (const TableRecord& record : pasted.records)
                find_->NoteAdded(PlmnToText(record.plmn[0], record.plmn[1], record.plmn[2]));
        commands_->Push(new PasteEntriesStep(grid_->Model(), std::move(pasted.records)));
        feedback_(tr("Pasted %1").arg(EntriesText(count)));
    }
    // Good and bad rows can come together: with 3 taken and 2 refused, the 3 are already pasted as
    // one step and the dialog lists the problems.
    if (!pasted.Ok()) {
        QString summary = count > 0 ? tr("Pasted %1; these rows were not pasted:").arg(EntriesText(count))
                                    : tr("Nothing was pasted; the table is unchanged. These rows can't be taken:");
        if (!pasted.cause.isEmpty()) summary += u' ' + pasted.cause;
        QStringList lines = pasted.problems;
        if (const QString more = pasted.MoreProblemsText(); !more.isEmpty()) lines << more;
        // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
        auto* dialog = new ProblemsDialog(window_, tr("Rows not pasted"), summary, lines);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
}

void RowClipboard::SelectAll() {
    QLineEdit* field = FocusedField();
    if (field && field != findField_) return field->selectAll();
    if (grid_->isHidden()) return;
    const int shown = grid_->ShownRowCount();
    if (grid_->Editing() || !(grid_->Options() & goRowSelect)) SelectWholeRows(*grid_);
    // With no row shown, shown - 1 would be no valid row, so nothing is selected and the message
    // counts 0.
    if (shown > 0) {
        const QAbstractItemModel* rows = grid_->model();
        const QModelIndex current = grid_->currentIndex();
        // NoUpdate makes the first row current without touching the selection; a current row that
        // exists stays where it is.
        if (!current.isValid())
            grid_->selectionModel()->setCurrentIndex(rows->index(0, colName), QItemSelectionModel::NoUpdate);
        grid_->selectionModel()->select(
            QItemSelection(rows->index(0, 1), rows->index(shown - 1, rows->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect);
    }
    // Delete works on them from here.
    grid_->setFocus(Qt::ShortcutFocusReason);
    feedback_(tr("Selected %1").arg(EntriesText(shown)));
}
