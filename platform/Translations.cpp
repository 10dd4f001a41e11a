/*
 * Turns a stored or system language choice into one the program has, and swaps the application's
 * translators to match. One function-local static holds the language in force and both
 * translators, so each install can undo the one before, and UiLanguage reads its answer there.
 */
#include "platform/Translations.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

struct Installed {
    QString language = QStringLiteral("en");
    std::unique_ptr<QTranslator> program, qt;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

QString ResolveLanguage(const QString& choice, const QStringList& systemLanguages) {
    if (AvailableLanguages().contains(choice)) return choice;
    for (const QString& ui : systemLanguages) {
        // Keeps the part before the first hyphen or underscore: "ru-RU" and "ru_RU" both give
        // "ru", while "de-DE" gives "de", which is not available, so the next entry is tried.
        const QString language = ui.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (AvailableLanguages().contains(language)) return language;
    }
    return QStringLiteral("en");
}

QString ChosenLanguage() {
    const QString choice = ProgramSettings().value(QLatin1String(kLanguageKey)).toString();
    return AvailableLanguages().contains(choice) ? choice : QString();
}

bool SetChosenLanguage(const QString& choice) { return WriteSetting(QLatin1String(kLanguageKey), choice); }

bool InstallTranslations(const QString& language) {
    Installed& now = Current();
    for (auto* translator : {&now.program, &now.qt}) {
        if (*translator) QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    // Set before loading, so that a failed load leaves "en" reported with no translator installed.
    now.language = QStringLiteral("en");
    if (language == QLatin1String("en")) return true;

    auto program = std::make_unique<QTranslator>();
    if (!program->load(QStringLiteral(":/i18n/quennel_%1.qm").arg(language))) return false;
    // Qt does not take ownership; the static must keep the object alive while it is installed.
    QCoreApplication::installTranslator(program.get());
    now.program = std::move(program);
    now.language = language;
    // Qt's texts: file dialogs, message box buttons, --help's headings.
    auto qt = std::make_unique<QTranslator>();
#ifdef Q_OS_WIN
    // Beside the program, which has Qt built in.
    const QString qtTranslations = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    // On failure the local translator is simply destroyed and the result stays true.
    if (qt->load(QStringLiteral("qtbase_%1").arg(language), qtTranslations)) {
        QCoreApplication::installTranslator(qt.get());
        now.qt = std::move(qt);
    }
    return true;
}

QString UiLanguage() { return Current().language; }
