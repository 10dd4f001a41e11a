// A short note beside an input that says why a keystroke was not taken.
// Unlike a tool tip it is part of the window: it never takes a click (clicks
// go to whatever lies under it) and it is placed where it covers no other
// input, so the next click and the next keystrokes reach what the user aims at.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

class InputTip : public QLabel {
    Q_OBJECT
public:
    explicit InputTip(QWidget* window);

    // Shows `text` next to `input` for a few seconds.
    void ShowFor(QWidget* input, const QString& text);

    // Where a tip of `size` goes for an input at `anchor` (both in window
    // coordinates): the place inside `area` that meets none of `obstacles`,
    // nearest below the input, else nearest above it. Falls back to just
    // below the input.
    static QRect Place(const QRect& anchor, QSize size, const QRect& area, const QList<QRect>& obstacles);

    static constexpr int kMaxWidth = 190;
    static constexpr int kShownMs = 5000;

private:
    QList<QRect> OtherInputs(QWidget* input) const;

    QTimer hideTimer_;
    QPointer<QWidget> input_;
};
