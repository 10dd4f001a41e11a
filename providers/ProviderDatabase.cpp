#include "providers/ProviderDatabase.h"

#include <QCoreApplication>

#include "format/PlmnFormat.h"
#include "providers/CountryNames.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include "platform/Settings.h"
#include <QSet>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>

namespace {

// The value of exactly `minDigits`..`maxDigits` decimal digits.
std::optional<int> DigitsValue(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> MccValue(std::string_view mcc) { return DigitsValue(mcc, 3, 3); }

// One number for each MCC-MNC code: "250-01" and "250-001" differ.
int CodeKey(int mcc, int mnc, std::size_t mncDigits) { return mcc * 2000 + (mncDigits == 3 ? 1000 : 0) + mnc; }

std::optional<int> CodeKeyOf(std::string_view mcc, std::string_view mnc) {
    const auto mccValue = MccValue(mcc);
    const auto mncValue = DigitsValue(mnc, 2, 3);
    if (!mccValue || !mncValue) return std::nullopt;
    return CodeKey(*mccValue, *mncValue, mnc.size());
}

struct SplitCode {
    std::string_view mcc, mnc;
    bool hasMnc = false;
};

SplitCode Split(std::string_view mccMnc) {
    const auto dash = mccMnc.find('-');
    if (dash == std::string_view::npos) return {mccMnc, {}, false};
    return {mccMnc.substr(0, dash), mccMnc.substr(dash + 1), true};
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// What one <provider> element gives: its name and its network codes.
struct Provider {
    QString name;
    QList<int> codes;
};

Provider ReadProvider(QXmlStreamReader& xml) {
    Provider provider;
    QString anyName;
    bool haveName = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"name") {
            const bool localized = xml.attributes().hasAttribute(QStringLiteral("xml:lang"));
            const QString text = xml.readElementText().simplified();
            if (!localized && !haveName) {
                provider.name = text;
                haveName = true;
            } else if (anyName.isEmpty()) {
                anyName = text;
            }
        } else if (xml.name() == u"gsm") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"network-id") {
                    const auto attributes = xml.attributes();
                    const QByteArray mcc = attributes.value(QLatin1StringView("mcc")).toLatin1().trimmed();
                    const QByteArray mnc = attributes.value(QLatin1StringView("mnc")).toLatin1().trimmed();
                    if (const auto key = CodeKeyOf(mcc.toStdString(), mnc.toStdString())) provider.codes.push_back(*key);
                }
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (!haveName) provider.name = anyName;
    return provider;
}

}  // namespace

ProviderDatabase ProviderDatabase::Load(const QString& path, const QString& language) {
    const auto fail = [](const QString& why) {
        ProviderDatabase empty;
        empty.error_ = why;
        return empty;
    };
    const QFileInfo info(path);
    if (!info.exists()) return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 does not exist.").arg(path));
    if (!info.isFile()) return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 is not a regular file.").arg(path));
    if (info.size() > kMaxProvidersFileSize) {
        return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 is %2 bytes long, too large to be one.")
                        .arg(path)
                        .arg(info.size()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 can't be read: %2.").arg(path, file.errorString()));
    const QByteArray bytes = file.read(kMaxProvidersFileSize + 1);
    if (bytes.size() > kMaxProvidersFileSize)
        return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 is too large to be one.").arg(path));

    ProviderDatabase db;
    QHash<QString, int> countryIndex;            // two-letter code -> index into countries_
    QHash<int, QHash<int, int>> codesPerCountry;  // MCC -> country -> distinct codes listed
    QSet<qint64> counted;                         // (code, country) pairs already counted

    QXmlStreamReader xml(bytes);
    if (xml.readNextStartElement()) {
        if (xml.name() != u"serviceproviders") {
            return fail(QCoreApplication::translate("ProviderDatabase", "%1 is not a mobile providers database: its root element is <%2>.")
                            .arg(path, xml.name().toString()));
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != u"country") {
                xml.skipCurrentElement();
                continue;
            }
            const QString code = xml.attributes().value(QLatin1StringView("code")).toString().trimmed().toLower();
            auto found = countryIndex.constFind(code);
            if (found == countryIndex.constEnd()) {
                found = countryIndex.insert(code, static_cast<int>(db.countries_.size()));
                db.countries_.push_back({code, {}, {}, {}, {}});
            }
            const int country = *found;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"name") {
                    const QString name = xml.readElementText().simplified();
                    if (db.countries_[country].fileName.isEmpty()) db.countries_[country].fileName = name;
                } else if (xml.name() == u"provider") {
                    const Provider provider = ReadProvider(xml);
                    for (const int key : provider.codes) {
                        QStringList& names = db.codes_[key];
                        if (!provider.name.isEmpty() && !names.contains(provider.name)) names.push_back(provider.name);
                        if (!counted.contains(qint64(key) * 4096 + country)) {
                            counted.insert(qint64(key) * 4096 + country);
                            ++codesPerCountry[key / 2000][country];
                        }
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    }
    if (xml.hasError()) {
        return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 can't be read: line %2, column %3: %4.")
                        .arg(path)
                        .arg(xml.lineNumber())
                        .arg(xml.columnNumber())
                        .arg(xml.errorString()));
    }
    if (db.codes_.isEmpty()) return fail(QCoreApplication::translate("ProviderDatabase", "The providers database %1 lists no network codes.").arg(path));
    db.Finish(codesPerCountry, language);
    return db;
}

void ProviderDatabase::Finish(const QHash<int, QHash<int, int>>& codesPerCountry, const QString& language) {
    const QHash<QString, QStringList> local = LocalCountryNames(language);
    for (Country& country : countries_) {
        const QLocale::Territory territory = QLocale::codeToTerritory(country.code.toUpper());
        country.name = territory != QLocale::AnyTerritory ? QLocale::territoryToString(territory) : country.fileName;
        if (country.name.isEmpty()) country.name = country.code.toUpper();
        country.englishName = country.name;
        country.localNames = local.value(country.code);
        if (!country.localNames.isEmpty()) country.name = country.localNames.front();
    }
    for (auto mcc = codesPerCountry.constBegin(); mcc != codesPerCountry.constEnd(); ++mcc) {
        int best = -1, bestCount = 0;
        for (auto c = mcc->constBegin(); c != mcc->constEnd(); ++c) {
            if (c.value() > bestCount || (c.value() == bestCount && c.key() < best)) {
                best = c.key();
                bestCount = c.value();
            }
        }
        mccs_.insert(mcc.key(), MccInfo{best});
    }
}

QString ProviderDatabase::CountryOf(std::string_view mcc) const {
    const auto value = MccValue(mcc);
    if (!value) return {};
    const auto found = mccs_.constFind(*value);
    return found == mccs_.constEnd() ? QString() : countries_[found->country].name;
}

bool ProviderDatabase::KnowsMcc(std::string_view mcc) const {
    const auto value = MccValue(mcc);
    return value && mccs_.contains(*value);
}

QStringList ProviderDatabase::OperatorsOf(std::string_view mccMnc) const {
    const SplitCode code = Split(mccMnc);
    const auto key = CodeKeyOf(code.mcc, code.mnc);
    return key ? codes_.value(*key) : QStringList();
}

bool ProviderDatabase::KnowsCode(std::string_view mccMnc) const {
    const SplitCode code = Split(mccMnc);
    const auto key = CodeKeyOf(code.mcc, code.mnc);
    return key && codes_.contains(*key);
}

QStringList ProviderDatabase::MccsOfCountryName(QStringView text) const {
    const QStringView wanted = text.trimmed();
    QStringList mccs;
    if (wanted.isEmpty()) return mccs;
    for (auto mcc = mccs_.constBegin(); mcc != mccs_.constEnd(); ++mcc) {
        const Country& country = countries_[mcc->country];
        const auto holds = [wanted](const QString& name) { return name.contains(wanted, Qt::CaseInsensitive); };
        if (holds(country.englishName) || holds(country.fileName) ||
            std::any_of(country.localNames.begin(), country.localNames.end(), holds))
            mccs.push_back(QStringLiteral("%1").arg(mcc.key(), 3, 10, QChar(u'0')));
    }
    mccs.sort();
    return mccs;
}

CodeKnowledge ProviderDatabase::Classify(std::string_view mccMnc) const {
    if (IsEmpty()) return CodeKnowledge::Known;
    const SplitCode code = Split(mccMnc);
    if (!KnowsMcc(code.mcc)) return CodeKnowledge::UnknownMcc;
    if (!code.hasMnc) return CodeKnowledge::Known;
    return KnowsCode(mccMnc) ? CodeKnowledge::Known : CodeKnowledge::UnknownMnc;
}

QString ProviderDatabase::HintText(std::string_view mccMnc) const {
    const SplitCode code = Split(mccMnc);
    if (IsEmpty() || code.mcc.size() != 3) return {};
    const QString country = CountryOf(code.mcc);
    if (country.isEmpty()) return QCoreApplication::translate("ProviderDatabase", "No country known for MCC %1").arg(Latin1(code.mcc));
    if (code.mnc.size() < 2 || code.mnc.size() > 3) return country;
    const QStringList operators = OperatorsOf(mccMnc);
    if (KnowsCode(mccMnc)) return operators.isEmpty() ? country : country + QStringLiteral(": ") + operators.join(u", ");
    return QCoreApplication::translate("ProviderDatabase", "%1: no operator known for %2").arg(country, Latin1(mccMnc));
}

QString ProviderDatabase::HintText(QStringView mccMnc) const {
    const QByteArray text = mccMnc.toUtf8();
    return HintText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

QString ChooseProvidersPath(const QString& fromCommandLine) {
    if (!fromCommandLine.isEmpty()) return fromCommandLine;
    const QString set =
        ProgramSettings().value(QLatin1String(kProvidersPathKey)).toString();
    return set.isEmpty() ? QString::fromUtf8(kDefaultProvidersPath) : set;
}

QString UnknownCodeText(const ProviderDatabase& database, std::string_view mccMnc) {
    switch (database.Classify(mccMnc)) {
    case CodeKnowledge::UnknownMcc:
        return QCoreApplication::translate("ProviderDatabase", "No country known for MCC %1 (a typo?).").arg(Latin1(mccMnc.substr(0, 3)));
    case CodeKnowledge::UnknownMnc:
        return QCoreApplication::translate("ProviderDatabase", "No operator known for %1 in %2.")
            .arg(Latin1(mccMnc), database.CountryOf(mccMnc.substr(0, 3)));
    case CodeKnowledge::Known: break;
    }
    return {};
}

QFuture<ProviderDatabase> LoadProviderDatabaseInBackground(const QString& path, const QString& language) {
    return QtConcurrent::run([path, language] { return ProviderDatabase::Load(path, language); });
}

std::vector<CodeNote> UnknownCodeNotes(const ProviderDatabase& database, const std::vector<TableRecord>& records) {
    std::vector<CodeNote> notes;
    if (database.IsEmpty()) return notes;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& plmn = records[i].plmn;
        std::string code = PlmnToText(plmn[0], plmn[1], plmn[2]);
        const CodeKnowledge knowledge = database.Classify(code);
        if (knowledge == CodeKnowledge::Known) continue;
        const int number = static_cast<int>(i + 1);
        const QString mcc = Latin1(std::string_view(code).substr(0, 3));
        QString text = QCoreApplication::translate("ProviderDatabase", "note: entry %1, %2: %3");
        text = text.arg(number).arg(Latin1(code)).arg(
            knowledge == CodeKnowledge::UnknownMcc
                ? QCoreApplication::translate("ProviderDatabase", "no country known for MCC %1 (a typo?)").arg(mcc)
                : QCoreApplication::translate("ProviderDatabase", "no operator known for %1 in %2").arg(Latin1(code), database.CountryOf(code.substr(0, 3))));
        notes.push_back({number, std::move(code), knowledge, std::move(text)});
    }
    return notes;
}
