/*
 * Works on a name as Unicode text: the bytes are decoded with the code page, searched, rebuilt and
 * encoded back. The constructor compiles the pattern once or records why it can't be used, and
 * both Matches and Replace give up early in that case, so an invalid pattern is never run.
 */
#include "table/NameReplacing.h"

#include "table/Editing.h"

#include <QCoreApplication>

NameReplacer::NameReplacer(const QString& findText, const QString& replacement, ReplaceOptions options, CodePageId page)
    : replacement_(replacement), captures_(options.regularExpression), page_(page) {
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase) flags |= QRegularExpression::CaseInsensitiveOption;
    // Escaping lets a plain find text take the same path as an expression: "a.b" then finds only a
    // real dot.
    pattern_ = QRegularExpression(options.regularExpression ? findText : QRegularExpression::escape(findText), flags);
    // An empty pattern is a valid expression that matches at every position, so isValid() alone
    // would let it through.
    if (findText.isEmpty())
        problem_ = QCoreApplication::translate("NameReplacer", "Type the text to replace in the Find field.");
    else if (!pattern_.isValid())
        problem_ =
            QCoreApplication::translate("NameReplacer", "The regular expression is not valid: %1 (at character %2).")
                .arg(pattern_.errorString())
                .arg(pattern_.patternErrorOffset() + 1);
}

bool NameReplacer::Matches(const std::string& name) const {
    if (!Valid()) return false;
    return pattern_.match(QString::fromStdU16String(DecodeCodePage(name, page_))).hasMatch();
}

QString NameReplacer::Expanded(const QRegularExpressionMatch& match) const {
    if (!captures_) return replacement_;
    QString out;
    for (qsizetype i = 0; i < replacement_.size(); ++i) {
        const QChar c = replacement_[i];
        // A backslash that ends the replacement, or stands before anything but a digit or another
        // backslash, is kept as typed.
        if (c == u'\\' && i + 1 < replacement_.size()) {
            const QChar next = replacement_[i + 1];
            // One digit is read, so \12 means group 1 followed by the text "2". isDigit() also
            // accepts digits of other scripts; the bound keeps those as plain text.
            if (next.isDigit() && next.unicode() < 128) {
                out += match.captured(next.digitValue());  // a group that caught nothing puts in nothing
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

NameReplacement NameReplacer::Replace(const std::string& name) const {
    NameReplacement out;
    if (!Valid()) return out;
    const QString text = QString::fromStdU16String(DecodeCodePage(name, page_));
    QString result;
    qsizetype from = 0;
    for (auto it = pattern_.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out.matched = true;
        // Copies the text between the previous match and this one. Replacing X by -- in "aXb" adds
        // "a" and "--", sets from to 2, and the tail after the loop adds "b". An empty match
        // consumes nothing.
        result += text.mid(from, match.capturedStart() - from);
        result += Expanded(match);
        from = match.capturedEnd();
    }
    if (!out.matched) return out;
    result += text.mid(from);
    if (const auto problem = NameProblem(result, page_)) {
        // A text that is both too long and not encodable is reported as NotInCodePage, since only
        // a text that encodes can count as TooLong.
        out.refusal =
            EncodeCodePage(result.toStdU16String(), page_) ? ReplaceRefusal::TooLong : ReplaceRefusal::NotInCodePage;
        out.reason = *problem;
        return out;
    }
    out.name = *EncodeCodePage(result.toStdU16String(), page_);
    return out;
}
