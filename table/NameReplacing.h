// Replacing in operator names: a find text (or a regular expression) and
// its replacement, applied to a name's bytes in the table's code page. A new
// name that the table can't store (longer than 255 bytes, or with a
// character the code page lacks) is refused with the reason, never cut.
#pragma once

#include "format/CodePage.h"

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <string>

struct ReplaceOptions {
    // The find text is a regular expression, and the replacement may put in
    // what its brackets caught: \1 to \9, \0 for the whole match, \\ for a
    // backslash. Otherwise both are plain text.
    bool regularExpression = false;
    bool matchCase = false;
};

// Why a replaced name was left as it was.
enum class ReplaceRefusal { None, TooLong, NotInCodePage };

struct NameReplacement {
    bool matched = false;  // the find text occurs in the name
    std::string name;      // when matched and not refused: the new name's bytes
    ReplaceRefusal refusal = ReplaceRefusal::None;
    QString reason;  // when refused: why, in the words of the entry checks
};

class NameReplacer {
public:
    NameReplacer(const QString& findText, const QString& replacement, ReplaceOptions options, CodePageId page);

    // Why nothing can be replaced (an empty find text, a regular expression
    // that is not valid); empty when the replacer can work.
    QString Problem() const { return problem_; }
    bool Valid() const { return problem_.isEmpty(); }

    // The find text occurs in the name's bytes.
    bool Matches(const std::string& name) const;
    // Every occurrence in the name replaced, left to right; an empty match
    // (a regular expression such as "^") counts as one.
    NameReplacement Replace(const std::string& name) const;

private:
    QString Expanded(const QRegularExpressionMatch& match) const;

    QRegularExpression pattern_;
    QString replacement_;
    bool captures_;
    CodePageId page_;
    QString problem_;
};
