// Country names in the user's language, from Debian's iso-codes package:
// the ISO 3166-1 list (/usr/share/iso-codes/json/iso_3166-1.json: two-letter
// code, English name, and for some countries a common and an official name)
// and its gettext catalogue for the language
// (/usr/share/locale/LANG/LC_MESSAGES/iso_3166-1.mo: English name -> local
// name). Where Qt knows a locale of the language in that country, its own
// name for the country comes first: "Россия" rather than the catalogue's
// "Российская Федерация", which is still a name the find matches.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

inline constexpr char kIsoCodesJsonPath[] = "/usr/share/iso-codes/json/iso_3166-1.json";
inline constexpr char kIsoCodesLocaleDir[] = "/usr/share/locale";
// Those two as read: Debian's; on Windows the copies in the program's
// folder (data\iso-codes\json, data\iso-codes\locale).
QString IsoCodesJsonPath();
QString IsoCodesLocaleDir();

// The messages of a gettext .mo file, msgid -> msgstr (plural forms and the
// header left out). Empty for a file that is missing or not a .mo file. The
// file is read only when it is a regular file of at most 16 MiB.
QHash<QByteArray, QByteArray> ReadMoFile(const QString& path);
// The same for a .mo file's bytes. A file whose tables of strings run past
// its end is no catalogue: empty.
QHash<QByteArray, QByteArray> ParseMoFile(const QByteArray& data);

// Two-letter code (lower case) -> the country's names in `language` ("ru"),
// the one to show first. Empty for English, or when iso-codes is missing.
QHash<QString, QStringList> LocalCountryNames(const QString& language, const QString& jsonPath = IsoCodesJsonPath(),
                                              const QString& localeDir = IsoCodesLocaleDir());
