/*
 * Joins two data files into a table of local country names: the ISO 3166-1 list gives codes and
 * English names, and the language's gettext catalogue turns those English names into local ones.
 * LocalCountryNames drives the work, reading both files through ReadDataFile and having
 * ParseMoFile check and unpack the catalogue. Failures are not reported: an unreadable or
 * malformed file becomes empty bytes or an empty table, and the caller simply gets fewer names or
 * none.
 */
#include "providers/CountryNames.h"

#include "platform/RtlFile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QtEndian>

namespace {

// The largest data file taken: the catalogues and the list are well under 1 MB.
constexpr std::uint64_t kMaxDataFileSize = 16 * 1024 * 1024;

// A data file's bytes, read only from a regular file and only up to the
// limit; empty for anything else (missing, a FIFO, a device, too large).
QByteArray ReadDataFile(const QString& path) {
    // A std::exception thrown while opening or reading ends here, so callers see the same empty
    // bytes as for an empty file.
    try {
        TByteFile file(path);
        file.Reset(kMaxDataFileSize);
        if (file.TooLarge()) return {};
        return QByteArray::fromStdString(file.TakeAll());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

QHash<QByteArray, QByteArray> ReadMoFile(const QString& path) { return ParseMoFile(ReadDataFile(path)); }

QHash<QByteArray, QByteArray> ParseMoFile(const QByteArray& data) {
    QHash<QByteArray, QByteArray> messages;
    // The fixed .mo header is seven 32-bit words, 28 bytes; with that many present, the header
    // words read below lie inside the data.
    if (data.size() < 28) return messages;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const quint32 magic = qFromLittleEndian<quint32>(bytes);
    // The magic number shows the byte order the file was written in, and word() then reads the
    // other numbers in that order.
    const bool little = magic == 0x950412deU;
    if (!little && qFromBigEndian<quint32>(bytes) != 0x950412deU) return messages;
    const auto word = [&](qsizetype at) -> quint32 {
        return little ? qFromLittleEndian<quint32>(bytes + at) : qFromBigEndian<quint32>(bytes + at);
    };
    // Widened to 64 bits so that the sums below can't wrap round, however large the 32-bit numbers
    // in the file are.
    const quint64 count = word(8), originals = word(12), translations = word(16);
    // Both tables of [length, offset] pairs lie in the file, or it is no catalogue.
    const auto size = static_cast<quint64>(data.size());
    if (originals + 8 * count > size || translations + 8 * count > size) return messages;
    // A string of the file: [length, offset] at `entry`, or null when it lies outside.
    const auto string = [&](quint64 entry) -> QByteArray {
        if (entry + 8 > static_cast<quint64>(data.size())) return {};
        const quint64 length = word(static_cast<qsizetype>(entry)), offset = word(static_cast<qsizetype>(entry + 4));
        if (offset + length > static_cast<quint64>(data.size())) return {};
        return data.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    };
    for (quint64 i = 0; i < count; ++i) {
        const QByteArray id = string(originals + 8 * i);
        const QByteArray text = string(translations + 8 * i);
        // The header has the empty id; plural entries hold NUL-separated forms.
        if (id.isEmpty() || text.isEmpty() || id.contains('\0')) continue;
        // With several forms in the translation, the first one is kept: "a", NUL, "b" gives "a".
        const qsizetype end = text.indexOf('\0');
        messages.insert(id, end < 0 ? text : text.left(end));
    }
    return messages;
}

#ifdef Q_OS_WIN
QString IsoCodesJsonPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/iso-codes/json/iso_3166-1.json");
}
QString IsoCodesLocaleDir() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/iso-codes/locale");
}
#else
QString IsoCodesJsonPath() { return QString::fromUtf8(kIsoCodesJsonPath); }
QString IsoCodesLocaleDir() { return QString::fromUtf8(kIsoCodesLocaleDir); }
#endif

QHash<QString, QStringList> LocalCountryNames(const QString& language, const QString& jsonPath,
                                              const QString& localeDir) {
    QHash<QString, QStringList> names;
    if (language.isEmpty() || language == QLatin1String("en")) return names;
    // An empty catalogue does not end the work, since Qt may still know names for the language.
    const QHash<QByteArray, QByteArray> catalogue =
        ReadMoFile(localeDir + u'/' + language + QStringLiteral("/LC_MESSAGES/iso_3166-1.mo"));
    const QJsonArray countries = QJsonDocument::fromJson(ReadDataFile(jsonPath)).object().value(u"3166-1").toArray();
    if (countries.isEmpty()) return names;
    const QLocale::Language qtLanguage = QLocale::codeToLanguage(language);
    for (const QJsonValue& value : countries) {
        const QJsonObject country = value.toObject();
        const QString code = country.value(u"alpha_2").toString();
        if (code.size() != 2) continue;
        QStringList list;
        const auto add = [&list](const QString& name) {
            if (!name.isEmpty() && !list.contains(name)) list.push_back(name);
        };
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        if (territory != QLocale::AnyTerritory && qtLanguage != QLocale::AnyLanguage) {
            // QLocale falls back to another territory when it has no data for the pair, and its
            // name would then be that of the wrong country; comparing both parts keeps such a name
            // out.
            const QLocale local(qtLanguage, territory);
            if (local.language() == qtLanguage && local.territory() == territory) add(local.nativeTerritoryName());
        }
        // The order decides which translation comes first. A missing key gives an empty text,
        // which finds nothing because the catalogue holds no empty id.
        for (const char* key : {"common_name", "name", "official_name"}) {
            const QByteArray english = country.value(QLatin1String(key)).toString().toUtf8();
            if (const auto found = catalogue.constFind(english); found != catalogue.constEnd())
                add(QString::fromUtf8(*found));
        }
        if (!list.isEmpty()) names.insert(code.toLower(), list);
    }
    return names;
}
