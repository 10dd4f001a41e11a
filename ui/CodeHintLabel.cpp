#include "ui/CodeHintLabel.h"

#include <QFontMetrics>

CodeHintLabel::CodeHintLabel(QWidget* group) : QLabel(group) {
    setObjectName(QStringLiteral("codeHint"));
    setGeometry(8, 106, 185, 13);
    // In the text colour and in italics: the band legend's greyed captions beside it are disabled ones.
    QFont hintFont = font();
    hintFont.setItalic(true);
    setFont(hintFont);
}

void CodeHintLabel::SetHint(const QString& hint) {
    setText(ShortenAtWord(hint, fontMetrics(), width()));
    setToolTip(hint);
}

QString ShortenAtWord(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    // The most whole words that fit with the ellipsis, without the comma or
    // colon before the cut.
    const QString ellipsis(QChar(0x2026));
    for (qsizetype end = text.lastIndexOf(u' '); end > 0; end = text.lastIndexOf(u' ', end - 1)) {
        QString words = text.left(end);
        while (!words.isEmpty() && (words.back().isSpace() || words.back().isPunct())) words.chop(1);
        if (!words.isEmpty() && metrics.horizontalAdvance(words + ellipsis) <= width) return words + ellipsis;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);  // the first word alone is too long
}
