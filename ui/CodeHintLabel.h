// The line under the MCC-MNC fields of the "New string" group: what is known
// of the code being typed, in italics, shortened after a whole word where it
// is too long for its line (its tool tip is then the whole of it).
#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;

class CodeHintLabel : public QLabel {
    Q_OBJECT
public:
    // Below the band field of `group`, above the band legend; no control moves for it.
    explicit CodeHintLabel(QWidget* group);

    void SetHint(const QString& hint);
    QString Hint() const { return toolTip(); }
    // The line shows less than the whole hint.
    bool Shortened() const { return text() != toolTip(); }
};

// `text` where it fits `width`; else its most whole words that fit with an
// ellipsis after them (a single word too long is cut where it must be).
QString ShortenAtWord(const QString& text, const QFontMetrics& metrics, int width);
