/*
 * Shows a short note inside the window, close to an input but clear of the other inputs. ShowFor
 * sizes the label for its text, gathers the visible inputs through OtherInputs and lets Place
 * search for a free spot. The note goes away when the timer runs out or the input is destroyed,
 * whichever comes first.
 */
#include "ui/InputTip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <vector>

InputTip::InputTip(QWidget* window) : QLabel(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setAutoFillBackground(true);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setFrameShape(QFrame::Box);
    setMargin(2);
    hide();
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

QRect InputTip::Place(const QRect& anchor, QSize size, const QRect& area, const QList<QRect>& obstacles) {
    // QRect::right() is the last column inside, hence the + 1. In an area 400 wide from 0, a tip
    // of 190 can start at 210 at most, so an input at 300 gives start 210. If the tip is wider
    // than the area, it starts at the left edge.
    const int maxLeft = std::max(area.left(), area.right() + 1 - size.width());
    const int start = std::clamp(anchor.left(), area.left(), maxLeft);
    std::vector<int> lefts{start};  // nearest to the input first
    for (int d = 4; start - d >= area.left() || start + d <= maxLeft; d += 4) {
        if (start - d >= area.left()) lefts.push_back(start - d);
        if (start + d <= maxLeft) lefts.push_back(start + d);
    }
    std::vector<int> tops;  // below the input first, then above it
    for (int top = anchor.bottom() + 2; top + size.height() <= area.bottom() + 1; top += 2) tops.push_back(top);
    for (int top = anchor.top() - 2 - size.height(); top >= area.top(); top -= 2) tops.push_back(top);
    // Height is the outer loop: every sideways shift at one height is tried before the tip moves
    // further from the input.
    for (int top : tops) {
        for (int left : lefts) {
            const QRect r(QPoint(left, top), size);
            if (std::none_of(obstacles.begin(), obstacles.end(), [&r](const QRect& o) { return o.intersects(r); }))
                return r;
        }
    }
    return QRect(QPoint(start, anchor.bottom() + 2), size);
}

QList<QRect> InputTip::OtherInputs(QWidget* input) const {
    QWidget* window = parentWidget();
    QList<QRect> rects;
    const auto add = [&](QWidget* w) {
        // A combo box or view that contains the input is no obstacle, since it would block the
        // places right beside the input.
        if (!w->isVisible() || w == input || w->isAncestorOf(input)) return;
        // An item view's own viewport and scroll bars count as the view.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p)) return;
        rects.push_back(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    };
    for (QWidget* w : window->findChildren<QLineEdit*>()) add(w);
    for (QWidget* w : window->findChildren<QComboBox*>()) add(w);
    for (QWidget* w : window->findChildren<QAbstractButton*>()) add(w);
    for (QWidget* w : window->findChildren<QAbstractItemView*>()) add(w);
    return rects;
}

void InputTip::ShowFor(QWidget* input, const QString& text) {
    QWidget* window = parentWidget();
    setText(text);
    const int width = std::min(kMaxWidth, window->width());
    // Word wrap makes the height depend on both text and width, so the text must be set first.
    const QSize size(width, heightForWidth(width));
    const QRect anchor(input->mapTo(window, QPoint(0, 0)), input->size());
    setGeometry(Place(anchor, size, window->rect(), OtherInputs(input)));
    raise();
    show();
    if (input_ != input) {
        // input_ is a QPointer and turns null when its widget is destroyed. Dropping the old
        // connection keeps the end of an earlier input from hiding a tip that now belongs to
        // another one.
        if (input_) disconnect(input_, nullptr, this, nullptr);
        input_ = input;
        // The tip goes with the input it speaks of, e.g. a closed cell editor.
        connect(input, &QObject::destroyed, this, &QWidget::hide);
    }
    // Starting a running timer restarts it, so a repeated refusal gets the full time again.
    hideTimer_.start(kShownMs);
}
