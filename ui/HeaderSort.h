// Sorting by a click on the grid's header: the name column's sorts by name,
// MCC-MNC's by MCC-MNC, the number column's back into file order, each by
// choosing that item of the "Sort as..." group, so that the click sorts as
// the group does and the group always shows the order the rows are in. The
// header's sort indicator marks the sorted column, following the group
// whoever changed it (a click there, a save). The band and hex code columns
// do not sort; their tool tips say so.
#pragma once

#include <QObject>

class TRadioGroup;
class TStringGrid;

class HeaderSort : public QObject {
    Q_OBJECT
public:
    HeaderSort(QObject* parent, TStringGrid* grid, TRadioGroup* sortChoice);

    // The header's indicator on the column of the group's choice.
    void ShowChoice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SectionClicked(int column);

    TStringGrid* grid_;
    TRadioGroup* sortChoice_;
};
