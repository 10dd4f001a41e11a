/*
 * Fills the style option for one header section from the model's header data, the section's place
 * among the visible ones and the sort indicator. It replaces Qt's own version without calling it,
 * so whatever a style needs for a section beyond what the caller already put in the option must be
 * set here.
 */
#include "platform/GridHeader.h"

#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeader>

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int section) const {
    QStyleOptionHeader& opt = *option;
    if (window()->isActiveWindow()) opt.state |= QStyle::State_Active;
    const QAbstractItemModel* cells = model();
    const auto data = [&](int role) { return cells->headerData(section, orientation(), role); };
    opt.section = section;
    const QVariant alignment = data(Qt::TextAlignmentRole);
    opt.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    opt.iconAlignment = Qt::AlignVCenter;
    opt.text = data(Qt::DisplayRole).toString();
    const QVariant decoration = data(Qt::DecorationRole);
    opt.icon = qvariant_cast<QIcon>(decoration);
    // A decoration may be a pixmap and not an icon; the second cast covers that, and with neither
    // the icon stays null.
    if (opt.icon.isNull()) opt.icon = qvariant_cast<QPixmap>(decoration);
    if (const QVariant font = data(Qt::FontRole); font.isValid() && font.canConvert<QFont>())
        opt.fontMetrics = QFontMetrics(qvariant_cast<QFont>(font));
    if (const QVariant brush = data(Qt::ForegroundRole); brush.canConvert<QBrush>())
        opt.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(brush));
    if (const QVariant brush = data(Qt::BackgroundRole); brush.canConvert<QBrush>()) {
        // A style may fill the section from either role, so both get the brush.
        opt.palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(brush));
        opt.palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(brush));
    }
    // Where the section stands among the shown ones.
    int first = -1, last = -1;
    // With four sections and the first hidden, first is 1 and last is 3, so visual 1 gets the
    // Beginning shape, or End in a right-to-left layout.
    for (int visual = 0; visual < count(); ++visual) {
        if (isSectionHidden(logicalIndex(visual))) continue;
        if (first < 0) first = visual;
        last = visual;
    }
    // The loop counts visual positions, while section is a logical index that stays the same when
    // columns are moved.
    const int visual = visualIndex(section);
    const bool reverse = isRightToLeft();
    if (visual == first && visual == last) {
        opt.position = QStyleOptionHeader::OnlyOneSection;
    } else if (visual == first) {
        opt.position = reverse ? QStyleOptionHeader::End : QStyleOptionHeader::Beginning;
    } else if (visual == last) {
        opt.position = reverse ? QStyleOptionHeader::Beginning : QStyleOptionHeader::End;
    } else {
        opt.position = QStyleOptionHeader::Middle;
    }
    opt.orientation = orientation();
    opt.selectedPosition = QStyleOptionHeader::NotAdjacent;
    // The style's arrow points up for a descending order, as Qt's own headers draw it.
    opt.sortIndicator = QStyleOptionHeader::None;
    if (isSortIndicatorShown() && sortIndicatorSection() == section)
        opt.sortIndicator =
            sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
}
