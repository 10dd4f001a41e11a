// Edit > Go to entry and Edit > Replace: the window's side of them.
#include "ui/Unit1.h"

#include "table/EntryLocating.h"
#include "ui/EntryGrid.h"
#include "ui/FindControl.h"
#include "ui/GoToDialog.h"

void TForm1::GoToEntryClick() {
    if (StringGrid1->isHidden()) return;
    GoToDialog dialog(this);
    dialog.Accepts = [this](const QString& text) {
        const EntryModel& model = StringGrid1->Model();
        const EntryLocation found = LocateEntry(model, text);
        if (!found.row) return found.problem;
        // The entry asked for is shown: a find that hides it closes, as for F8.
        const int number = model.At(found.row).number;
        const bool hidden = !StringGrid1->ViewIndex(colName, found.row).isValid();
        JumpToEntry(number);
        if (hidden) ShowFeedback(tr("The find hid entry %1: it was closed to show every row.").arg(number));
        return QString();
    };
    dialog.exec();
}
