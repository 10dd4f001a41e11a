// The header row of a string grid. It never shows the selection, so its
// sections are drawn without asking whether a whole column is selected:
// Qt's answer reads every row of the fixed column, whose cells take no
// selection, and on a long table that was a good part of each edit's repaint.
// The sort indicator shows on its section where it is turned on.
#pragma once

#include <QHeaderView>

class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int section) const override;
};
