// The look of a drop-down as narrow as the original toolkit's: the
// application's style, with an arrow button no wider than the arrow needs,
// so that a 49-pixel chooser still shows a byte text such as "0x0C" whole.
#pragma once

#include <QProxyStyle>

class CompactComboStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over a fresh copy of the application's style.
    CompactComboStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;

    static constexpr int kArrowWidth = 13;
};
