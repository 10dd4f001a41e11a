/*
 * Reads and writes the code page setting by its name; a missing or unknown name falls back to the
 * default page instead of failing.
 */
#include "table/CodePageChoice.h"

#include "platform/Settings.h"

CodePageId ChosenCodePage() {
    const QString saved = ProgramSettings().value(QLatin1String(kCodePageKey)).toString();
    return CodePageFromName(saved.toStdString()).value_or(kDefaultCodePage);
}

bool KeepChosenCodePage(CodePageId page) {
    const std::string_view name = CodePageName(page);
    return WriteSetting(QLatin1String(kCodePageKey),
                        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}
