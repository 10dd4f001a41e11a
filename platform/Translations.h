// The program's language: English (the texts as written in the code) or
// Russian (translations/quennel_ru.ts, built into the program as
// :/i18n/quennel_ru.qm), together with Qt's own translations of its dialogs
// and buttons (qtbase_ru.qm from Qt's translations folder, QLibraryInfo).
//
// The choice is the "language" setting: empty follows the system's locale
// (the first of its UI languages that the program has), "en" or "ru" picks
// one. It is read once at start; View > Language changes the setting, and the
// new language shows from the next start.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The settings key of the choice.
inline constexpr char kLanguageKey[] = "language";

// The languages the program has, as the setting names them.
inline const QStringList& AvailableLanguages() {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("ru")};
    return languages;
}

// The language `choice` ("", "en", "ru") gives on a system whose UI
// languages are `systemLanguages` (QLocale::uiLanguages(), "ru-RU", ...):
// "ru" or "en". An unknown choice counts as the system's.
QString ResolveLanguage(const QString& choice, const QStringList& systemLanguages);

// The setting's value: "", "en" or "ru".
QString ChosenLanguage();
// False when the settings are not kept (WriteSetting).
bool SetChosenLanguage(const QString& choice);

// Installs the program's and Qt's translators for `language` into the
// running application, replacing those an earlier call installed; "en"
// removes them. Returns false when the program's own translation could not
// be loaded (Qt's may be missing: its texts then stay English).
bool InstallTranslations(const QString& language);

// The language the last InstallTranslations put in force: "en" before any.
QString UiLanguage();
