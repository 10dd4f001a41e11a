/*
 * Ties the grid's header to the sort group, with the group's item as the one record of the order.
 * A click on a section goes to the group through SetItemIndex, and ShowChoice then reads the group
 * back to place the arrow. The sections' tool tips come from an event filter on the header's
 * viewport.
 */
#include "ui/HeaderSort.h"

#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "table/EntryModel.h"
#include "table/Sorting.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

HeaderSort::HeaderSort(QObject* parent, TStringGrid* grid, TRadioGroup* sortChoice)
    : QObject(parent), grid_(grid), sortChoice_(sortChoice) {
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &HeaderSort::SectionClicked);
    // After the group's own handler has sorted.
    connect(sortChoice_, &TRadioGroup::Click, this, &HeaderSort::ShowChoice);
    // Neither signal has fired yet, so the arrow is first placed by hand.
    ShowChoice();
}

void HeaderSort::ShowChoice() {
    grid_->horizontalHeader()->setSortIndicator(SortColumnOf(sortChoice_->ItemIndex()), Qt::AscendingOrder);
}

void HeaderSort::SectionClicked(int column) {
    // The header has turned its indicator already; the group's choice says where it goes. A
    // name being edited was kept before: the press gave the grid the focus from its editor.
    const int choice = SortChoiceOfColumn(column);
    // A column that doesn't sort gives a negative choice and leaves the group alone; ShowChoice
    // then takes the arrow back to the sorted column.
    if (choice >= 0) sortChoice_->SetItemIndex(choice);
    ShowChoice();
}

bool HeaderSort::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != grid_->horizontalHeader()->viewport())
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QString text;
    switch (grid_->horizontalHeader()->logicalIndexAt(help->pos())) {
    case colNumber: text = tr("Click to put the rows back in file order (Unsorted)"); break;
    case colName: text = tr("Click to sort by operator name"); break;
    case colMccMnc: text = tr("Click to sort by MCC-MNC"); break;
    case colBand:
    case colHexCode: text = tr("The rows sort by name, MCC-MNC or number: click one of those headers"); break;
    default: break;
    }
    if (text.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), text, grid_->horizontalHeader()->viewport());
    // Handled even when there is no text, so the header's own tool tip code doesn't run.
    return true;
}
