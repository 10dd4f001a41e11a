/*
 * Builds a database of mobile network codes, operator names and countries from a tab-separated
 * code list and an XML providers file, and answers lookups in it. Load and FromBytes pass the
 * sources to a ProviderReader, the code list first, so that its names come first and its brands
 * and operators keep repeats from the XML out. Source undoes a read that fails, while its message
 * stays, so one good source is enough for a usable database. Finish comes last: it settles country
 * names and picks one country for each MCC. The lookups parse their text with the same key
 * functions as the readers, so both sides agree on what a code is.
 */
#include "providers/ProviderDatabase.h"

#include "platform/RtlFile.h"

#include "format/PlmnFormat.h"
#include "providers/CodeKeys.h"
#include "providers/CountryNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include "platform/Settings.h"
#include <QSet>
#include <QXmlStreamReader>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

using namespace providers_detail;

namespace {

// The most characters of a text read before it is cut: enough for any name.
constexpr qsizetype kMaxReadName = 4 * kMaxProviderNameLength;

// A name as kept: blanks made single, cut to kMaxProviderNameLength.
QString Bounded(QStringView text) {
    // Cutting before simplified() bounds the work on a huge text. The second cut leaves room for
    // the three dots, so a shortened name is exactly kMaxProviderNameLength long.
    QString name = text.left(kMaxReadName).toString().simplified();
    if (name.size() > kMaxProviderNameLength) {
        name.truncate(kMaxProviderNameLength - 3);
        name += QStringLiteral("...");
    }
    return name;
}

// An element's text, of which only the start is kept (readElementText would
// gather all of it first); child elements are skipped.
QString ReadBoundedText(QXmlStreamReader& xml) {
    // Expects the reader on the element's start tag and leaves it on the matching end tag, or at
    // the end of the input after an error. The depth starts at 1 for the element itself, so it
    // reaches 0 at its own end tag and not at a child's.
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Text can arrive in several pieces. Each is cut before it is added, so less than
            // twice kMaxReadName is ever held; reading goes on past the limit to reach the end
            // tag.
            if (depth == 1 && text.size() < kMaxReadName) text += xml.text().left(kMaxReadName);
            break;
        default: break;
        }
    }
    return Bounded(text);
}

// What one <provider> element gives: its name and its network codes.
struct Provider {
    QString name;
    QList<int> codes;
};

// Starts on the <provider> start tag and takes in each child whole, so the loop ends at the
// provider's own end tag. The first name without xml:lang wins, even when a localized one stands
// before it; failing that, the first localized name that isn't empty is used.
Provider ReadProvider(QXmlStreamReader& xml) {
    Provider provider;
    QString anyName;
    bool haveName = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"name") {
            // Asked before the text is read, because reading moves the reader off the start tag
            // and its attributes are gone.
            const bool localized = xml.attributes().hasAttribute(QStringLiteral("xml:lang"));
            const QString text = ReadBoundedText(xml);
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
                    // Cut before the conversion, so an overlong attribute costs little. A missing
                    // attribute gives an empty text, for which CodeKeyOf has no key, and the
                    // element adds no code.
                    const QByteArray mcc = attributes.value(QLatin1StringView("mcc")).left(16).toLatin1().trimmed();
                    const QByteArray mnc = attributes.value(QLatin1StringView("mnc")).left(16).toLatin1().trimmed();
                    if (const auto key = CodeKeyOf(mcc.toStdString(), mnc.toStdString()))
                        provider.codes.push_back(*key);
                }
                // Runs for <network-id> too: the reader still stands on its start tag, and the
                // loop needs it at the end tag to find the next sibling.
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (!haveName) provider.name = anyName;
    return provider;
}

// What a code list line's brand, operator and status make one name:
// "MTS (Mobile TeleSystems)", "Celtel (Zain; Not operational)". The status
// shows when it is neither operational nor unknown.
QString ListedName(const QString& brand, const QString& op, const QString& status) {
    // The operator stands in when there is no brand. It is added in brackets only beside a brand
    // that differs from it by more than case, so brand "Tele2" with operator "TELE2" gives just
    // "Tele2".
    QString name = brand.isEmpty() ? op : brand;
    QStringList extra;
    if (!brand.isEmpty() && !op.isEmpty() && brand.compare(op, Qt::CaseInsensitive) != 0) extra << op;
    if (!status.isEmpty() && status.compare(u"Operational", Qt::CaseInsensitive) != 0 &&
        status.compare(u"Unknown", Qt::CaseInsensitive) != 0)
        extra << status;
    // With neither brand nor operator, the status alone is the name, or the name is empty when the
    // status tells nothing.
    if (name.isEmpty()) return extra.join(u"; ");
    if (!extra.isEmpty()) name += QStringLiteral(" (") + extra.join(u"; ") + u')';
    return name;
}

// The view borrows the bytes, so it must not outlive them.
std::string_view View(QByteArrayView bytes) { return {bytes.data(), static_cast<std::size_t>(bytes.size())}; }

}  // namespace

// Gathers the codes, names and countries of the sources into one database.
class ProviderReader {
public:
    // `canceled` is kept by reference: the function must outlive the reader, so a temporary can't
    // be passed here.
    ProviderReader(const std::function<bool()>& canceled, QString language)
        : canceled_(canceled), language_(std::move(language)) {}

    // Once a cancel is seen it stays seen, and the function isn't asked again. An empty function
    // means that the read can't be cancelled. Finish looks at this flag alone, so a read given up
    // here ends as a cancelled database.
    bool Canceled() {
        if (!canceledSeen_ && canceled_ && canceled_()) canceledSeen_ = true;
        return canceledSeen_;
    }

    void Fail(const QString& why) { errors_ << why; }

    // Reads one source, keeping what it gave only when it is read whole.
    template <typename Read>
    void Source(Read read) {
        // The five parts go back together because they refer to each other: a countryIndex_ newer
        // than db_ would hold indexes past the end of countries_, and a newer counted_ would keep
        // codes of a later source from being counted.
        const Saved saved{db_, seen_, counted_, codesPerCountry_, countryIndex_};
        if (read()) return;
        db_ = saved.db;
        seen_ = saved.seen;
        counted_ = saved.counted;
        codesPerCountry_ = saved.codesPerCountry;
        countryIndex_ = saved.countryIndex;
    }

    // The code list: tab-separated lines "mcc mnc country countryName brand
    // operator status" after comment lines (#) and a header line.
    bool ReadCodeList(QByteArrayView bytes, const QString& name) {
        // Damaged lines are passed over one by one; the read fails only on a cancel or when no
        // line gives both an MCC and a country.
        qsizetype at = 0;
        int lineNumber = 0, lines = 0;
        while (at < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', at);
            // The last line may lack its newline. A carriage return before a newline goes with the
            // trimming of the fields.
            if (end < 0) end = bytes.size();
            const QByteArrayView line = bytes.sliced(at, end - at);
            at = end + 1;
            // Asked once in 256 lines, which keeps the cost of the check low. Returning false
            // makes Source drop what was read so far.
            if ((++lineNumber & 255) == 0 && Canceled()) return false;
            if (line.isEmpty() || line.startsWith('#') || line.startsWith("mcc\t")) continue;
            QByteArrayView fields[7];
            qsizetype from = 0;
            // A short line leaves its last fields empty: "250", tab, "01" fills two, then `from`
            // is 7, past the line's 6 characters, and the loop stops. The <= lets a line that ends
            // in a tab give an empty last field. Columns after the seventh are ignored.
            for (int f = 0; f < 7 && from <= line.size(); ++f) {
                qsizetype tab = line.indexOf('\t', from);
                if (tab < 0) tab = line.size();
                fields[f] = line.sliced(from, tab - from).trimmed();
                from = tab + 1;
            }
            // The cut is in bytes, before decoding. UTF-8 takes at most four bytes for a
            // character, so kMaxReadName bytes still hold at least kMaxProviderNameLength
            // characters.
            const auto text = [&fields](int f) {
                return Bounded(QString::fromUtf8(fields[f].first(std::min(fields[f].size(), kMaxReadName))));
            };
            const auto mcc = MccValue(View(fields[0]));
            if (!mcc) continue;
            const QString countryCode = text(2), countryName = text(3);
            if (countryCode.isEmpty() && countryName.isEmpty()) continue;
            // An index rather than a reference, because countries_ can move in memory as it grows.
            const int country = CountryOf(countryCode.isEmpty() ? countryName : countryCode);
            // The first name that isn't empty stays; later lines of the same country don't change
            // it.
            if (db_.countries_[country].listName.isEmpty()) db_.countries_[country].listName = countryName;
            ++lines;
            const auto key = CodeKeyOf(View(fields[0]), View(fields[1]));
            // An MNC that isn't two or three digits gives no key. The line still ties its MCC to
            // the country, so the MCC can be known without a code.
            if (!key) {
                Count(quint64(*mcc) | (quint64(1) << 62), *mcc, country);  // a country for the MCC, no code
                continue;
            }
            const QString brand = text(4), op = text(5);
            // Brand and operator go along as aliases: after "MTS (Mobile TeleSystems)" is listed,
            // a plain "MTS" from the providers file adds nothing.
            Add(*key, country, Bounded(ListedName(brand, op, text(6))), {brand, op});
        }
        if (lines == 0) {
            errors_ << QCoreApplication::translate("ProviderDatabase", "The code list %1 lists no network codes.")
                           .arg(name);
            return false;
        }
        return true;
    }

    // Debian's serviceproviders.xml.
    bool ReadProviders(QByteArrayView bytes, const QString& path) {
        qsizetype codesRead = 0;
        // fromRawData does not copy, so `bytes` must stay alive and unchanged until the parsing is
        // over.
        QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), bytes.size()));
        // Up to the root element. Entities are refused: what they expand to
        // is bounded only per entity, and Debian's file declares none.
        while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
            // entityDeclarations() gives just the unparsed external entities; the search in the
            // DTD's text finds the internal ones, which are those that expand.
            if (xml.tokenType() == QXmlStreamReader::DTD &&
                (!xml.entityDeclarations().isEmpty() || xml.text().contains(u"<!ENTITY"))) {
                errors_ << QCoreApplication::translate(
                               "ProviderDatabase",
                               "The providers database %1 declares entities (<!ENTITY>), which a providers database "
                               "never needs; it is not read.")
                               .arg(path);
                return false;
            }
        }
        // Without a root element, as in an empty file, the parser's own error is reported further
        // down.
        if (xml.isStartElement()) {
            if (xml.name() != u"serviceproviders") {
                errors_ << QCoreApplication::translate(
                               "ProviderDatabase", "%1 is not a mobile providers database: its root element is <%2>.")
                               .arg(path, Bounded(xml.name()));
                return false;
            }
            int providers = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() != u"country") {
                    xml.skipCurrentElement();
                    continue;
                }
                // Taken while the reader is on the start tag. Countries without a code attribute
                // get the empty key and so share one entry.
                const int country = CountryOf(xml.attributes().value(QLatin1StringView("code")).toString().trimmed());
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"name") {
                        const QString name = ReadBoundedText(xml);
                        // The text is read even when a name is already there, since the reader has
                        // to get past the element; the first name that isn't empty stays.
                        if (db_.countries_[country].fileName.isEmpty()) db_.countries_[country].fileName = name;
                    } else if (xml.name() == u"provider") {
                        // Asked once in 64 providers; the half-read file is then dropped by
                        // Source.
                        if ((++providers & 63) == 0 && Canceled()) return false;
                        const Provider provider = ReadProvider(xml);
                        // One code may belong to several providers, and then collects their names
                        // in file order.
                        for (const int key : provider.codes) Add(key, country, provider.name);
                        // Counts codes as they are read, not as they are added, so a file that
                        // merely repeats the code list's codes still passes the check for an empty
                        // one.
                        codesRead += provider.codes.size();
                    } else {
                        xml.skipCurrentElement();
                    }
                }
            }
        }
        // readNextStartElement returns false both at an end tag and on an error, so the loops
        // above end alike for a whole and a broken file; only this check tells them apart.
        if (xml.hasError()) {
            errors_ << QCoreApplication::translate("ProviderDatabase",
                                                   "The providers database %1 can't be read: line %2, column %3: %4.")
                           .arg(path)
                           .arg(xml.lineNumber())
                           .arg(xml.columnNumber())
                           .arg(xml.errorString());
            return false;
        }
        if (codesRead == 0) {
            errors_ << QCoreApplication::translate("ProviderDatabase",
                                                   "The providers database %1 lists no network codes.")
                           .arg(path);
            return false;
        }
        return true;
    }

    // The last call on a reader: it moves the gathered database out.
    ProviderDatabase Finish() {
        // Nothing partial is handed out after a cancel, even when the first source had been read
        // whole.
        if (canceledSeen_) {
            ProviderDatabase empty;
            empty.error_ =
                QCoreApplication::translate("ProviderDatabase", "Reading the providers database was cancelled.");
            return empty;
        }
        ProviderDatabase db = std::move(db_);
        // Shared by the whole process and atomic, as loads may run on several threads at once:
        // each database that gets here has a number of its own, starting at 1.
        static std::atomic<std::uint64_t> editions{0};
        db.edition_ = ++editions;
        // The error text doesn't mean that the database is empty: when one source fails and the
        // other is read, it holds the good one's codes together with the failed one's message.
        db.error_ = errors_.join(u' ');
        if (db.codes_.isEmpty()) {  // an empty database knows nothing, not even a country
            db.countries_.clear();
            return db;
        }
        const QHash<QString, QStringList> local = LocalCountryNames(language_);
        for (ProviderDatabase::Country& country : db.countries_) {
            // Only two-letter keys are looked up, since the key can also be the start of a
            // country's name. Qt's English name comes first, then the XML file's, the code list's,
            // the code in capitals and at last a fixed text, so no name stays empty.
            const QLocale::Territory territory =
                country.code.size() == 2 ? QLocale::codeToTerritory(country.code.toUpper()) : QLocale::AnyTerritory;
            if (territory != QLocale::AnyTerritory) country.name = QLocale::territoryToString(territory);
            if (country.name.isEmpty())
                country.name = !country.fileName.isEmpty() ? country.fileName : country.listName;
            if (country.name.isEmpty()) country.name = country.code.toUpper();
            if (country.name.isEmpty())
                country.name = QCoreApplication::translate("ProviderDatabase", "(a country without a name)");
            // Kept before the local name replaces it, so that MccsOfCountryName finds the country
            // by either.
            country.englishName = country.name;
            country.localNames = local.value(country.code);
            if (!country.localNames.isEmpty()) country.name = country.localNames.front();
        }
        // An MCC used by several countries goes to the one with the most distinct codes. On a tie
        // the lower index wins, the country seen first: with counts of 2 for countries 3 and 1,
        // the result is 1 whichever comes up first. Without that rule it would hang on the hash's
        // order, which isn't fixed.
        for (auto mcc = codesPerCountry_.constBegin(); mcc != codesPerCountry_.constEnd(); ++mcc) {
            int best = -1, bestCount = 0;
            for (auto c = mcc->constBegin(); c != mcc->constEnd(); ++c) {
                if (c.value() > bestCount || (c.value() == bestCount && c.key() < best)) {
                    best = c.key();
                    bestCount = c.value();
                }
            }
            db.mccs_.insert(mcc.key(), ProviderDatabase::MccInfo{best});
        }
        return db;
    }

private:
    // The country of a two-letter code (or of a name, for the code list's
    // codes without a country), made on first sight.
    int CountryOf(const QString& key) {
        // Lower case makes "RU" and "ru" one country and matches the keys of LocalCountryNames.
        const QString code = key.left(16).toLower();
        auto found = countryIndex_.constFind(code);
        if (found == countryIndex_.constEnd()) {
            // The size before the push is the index the new entry will have, so this line has to
            // come before push_back.
            found = countryIndex_.insert(code, static_cast<int>(db_.countries_.size()));
            db_.countries_.push_back({code, {}, {}, {}, {}, {}});
        }
        return *found;
    }

    // Lists `name` for code `key` of `country`, unless the code lists it
    // already; an empty name only makes the code known. `aliases` (the code
    // list's brand and operator) are not listed again as names of their own.
    void Add(int key, int country, const QString& name, const QStringList& aliases = {}) {
        // operator[] makes the entry, and this is how a code without a name becomes known to
        // KnowsCode.
        QStringList& names = db_.codes_[key];
        if (!name.isEmpty()) {
            QSet<QString>& seen = seen_[key];
            // Compared case-folded but listed as written: of "Beeline" and "BEELINE", the one that
            // comes first is kept.
            const QString folded = name.toCaseFolded();
            if (!seen.contains(folded)) {
                names.push_back(name);
                seen.insert(folded);
                for (const QString& alias : aliases)
                    if (!alias.isEmpty()) seen.insert(alias.toCaseFolded());
            }
        }
        // Dividing gives the MCC back, because the rest of a key is at most 1999: 250-01 has key
        // 500001 and 250-001 has 501001, and both give 250. The count is made even when the name
        // was a repeat.
        Count(quint64(key), key / 2000, country);
    }

    // Counts `what` (a code, or an MCC alone) once for `country` under `mcc`.
    void Count(quint64 what, int mcc, int country) {
        const quint64 pair = (what << 20) | quint32(country);
        // The country takes the low 20 bits of the pair, so a larger index would run into the bits
        // of the code.
        if (country >= (1 << 20)) return;  // far more countries than any file has
        // A code given by both sources for one country counts once, so repeats don't sway the
        // choice of an MCC's country in Finish.
        if (counted_.contains(pair)) return;
        counted_.insert(pair);
        ++codesPerCountry_[mcc][country];
    }

    // The field order must match the braces in Source. Errors and the cancel flag are left out, so
    // a failed read keeps its message and a cancel stays seen.
    struct Saved {
        ProviderDatabase db;
        QHash<int, QSet<QString>> seen;
        QSet<quint64> counted;
        QHash<int, QHash<int, int>> codesPerCountry;
        QHash<QString, int> countryIndex;
    };

    const std::function<bool()>& canceled_;
    QString language_;  // country names shown in this language where iso-codes has them
    bool canceledSeen_ = false;
    // Filled in place by the two readers; its MCC table is made only in Finish, once the counts
    // are complete.
    ProviderDatabase db_;
    QStringList errors_;
    QHash<QString, int> countryIndex_;             // country code -> index into countries_
    QHash<int, QSet<QString>> seen_;               // code -> its names listed so far, case-folded
    QSet<quint64> counted_;                        // (code or MCC, country) pairs counted
    QHash<int, QHash<int, int>> codesPerCountry_;  // MCC -> country -> distinct codes listed
};

namespace {

// The bytes of a source file, or why they can't be had.
std::optional<QByteArray> ReadSourceFile(const QString& path, const QString& what, QString& why) {
    // `what` is the start of a sentence, such as "The code list X", which the messages complete.
    // On failure `why` is set and nothing is returned; on success `why` is left as it was.
    const QFileInfo info(path);
    if (!info.exists()) {
        why = QCoreApplication::translate("ProviderDatabase", "%1 does not exist.").arg(what);
        return std::nullopt;
    }
    // Checked before opening, since opening a FIFO could block until someone writes to it.
    if (!info.isFile()) {
        why = QCoreApplication::translate("ProviderDatabase", "%1 is not a regular file.").arg(what);
        return std::nullopt;
    }
    if (info.size() > kMaxProvidersFileSize) {
        why = QCoreApplication::translate("ProviderDatabase", "%1 is %2 bytes long, too large to be one.")
                  .arg(what)
                  .arg(info.size());
        return std::nullopt;
    }
    QByteArray bytes;
    // Paths that start with a colon exist only inside Qt's resource system, so QFile has to read
    // them.
    if (path.startsWith(u':')) {  // the built-in code list, a resource
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            why =
                QCoreApplication::translate("ProviderDatabase", "%1 can't be read: %2.").arg(what, file.errorString());
            return std::nullopt;
        }
        // One byte more than allowed is asked for, so that the size check at the end can tell a
        // file at the limit from one beyond it.
        bytes = file.read(kMaxProvidersFileSize + 1);
    } else {
        // Read as a regular file and never past the limit, whatever took its place since the look above.
        try {
            TByteFile file(path);
            file.Reset(static_cast<std::uint64_t>(kMaxProvidersFileSize));
            if (file.TooLarge()) {
                why = QCoreApplication::translate("ProviderDatabase", "%1 is too large to be one.").arg(what);
                return std::nullopt;
            }
            bytes = QByteArray::fromStdString(file.TakeAll());
        } catch (const std::exception& e) {
            why = QCoreApplication::translate("ProviderDatabase", "%1 can't be read: %2.")
                      .arg(what, QString::fromUtf8(e.what()));
            return std::nullopt;
        }
    }
    if (bytes.size() > kMaxProvidersFileSize) {
        why = QCoreApplication::translate("ProviderDatabase", "%1 is too large to be one.").arg(what);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// The code list is a resource of the static core library: it is made known
// once, before the first read.
static void InitCodeListResource() { Q_INIT_RESOURCE(codelist); }

ProviderDatabase ProviderDatabase::Load(const QString& path) { return Load(path, QString()); }

ProviderDatabase ProviderDatabase::Load(const QString& path, const QString& codeListPath,
                                        const std::function<bool()>& canceled, const QString& language) {
    try {
        // Loads may start on several threads at once; call_once lets one of them register the
        // resource while the others wait for it.
        static std::once_flag resources;
        std::call_once(resources, InitCodeListResource);
        ProviderReader reader(canceled, language);
        QString why;
        // An empty path leaves its source out without an error. A source that can't be read adds
        // its message, and the load goes on with the other.
        if (!codeListPath.isEmpty()) {
            if (const auto bytes = ReadSourceFile(
                    codeListPath, QCoreApplication::translate("ProviderDatabase", "The code list %1").arg(codeListPath),
                    why))
                reader.Source([&] { return reader.ReadCodeList(*bytes, codeListPath); });
            else reader.Fail(why);
        }
        // After a cancel the second file isn't even opened.
        if (!path.isEmpty() && !reader.Canceled()) {
            if (const auto bytes = ReadSourceFile(
                    path, QCoreApplication::translate("ProviderDatabase", "The providers database %1").arg(path), why))
                reader.Source([&] { return reader.ReadProviders(*bytes, path); });
            else reader.Fail(why);
        }
        return reader.Finish();
    } catch (...) {  // std::bad_alloc, most likely: a file far larger in memory than on disk
        // A fresh object, because the reader and whatever it had gathered are gone by now.
        ProviderDatabase empty;
        empty.error_ = QCoreApplication::translate(
                           "ProviderDatabase", "The providers database %1 can't be read: there is not enough memory.")
                           .arg(path);
        return empty;
    }
}

ProviderDatabase ProviderDatabase::FromBytes(std::optional<QByteArrayView> xml,
                                             std::optional<QByteArrayView> codeList) {
    try {
        // A named variable, because the reader keeps a reference to it. Being empty, it makes
        // Canceled() false throughout; the empty language keeps Finish from looking for local
        // country names.
        const std::function<bool()> never;
        ProviderReader reader(never, QString());
        if (codeList) reader.Source([&] { return reader.ReadCodeList(*codeList, QStringLiteral("(code list)")); });
        if (xml) reader.Source([&] { return reader.ReadProviders(*xml, QStringLiteral("(database)")); });
        return reader.Finish();
    } catch (...) {
        ProviderDatabase empty;
        empty.error_ = QCoreApplication::translate("ProviderDatabase",
                                                   "The providers database can't be read: there is not enough memory.");
        return empty;
    }
}

// The empty text stands both for an MCC that isn't three digits and for one the database doesn't
// list.
QString ProviderDatabase::CountryOf(std::string_view mcc) const {
    const auto value = MccValue(mcc);
    if (!value) return {};
    const auto found = mccs_.constFind(*value);
    // The index is valid because Finish took it from the same countries_ list.
    return found == mccs_.constEnd() ? QString() : countries_[found->country].name;
}

bool ProviderDatabase::KnowsMcc(std::string_view mcc) const {
    const auto value = MccValue(mcc);
    return value && mccs_.contains(*value);
}

// A bare MCC such as "250" has no key and gives an empty list. So does a known code without names;
// KnowsCode tells these cases apart.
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
    // Every name contains the empty text, so without this check a blank search would match all
    // countries.
    if (wanted.isEmpty()) return mccs;
    // Goes through MCCs, not countries: a country with several MCCs gives several results, and one
    // shared by countries is found only under the country Finish chose for it.
    for (auto mcc = mccs_.constBegin(); mcc != mccs_.constEnd(); ++mcc) {
        const Country& country = countries_[mcc->country];
        if (country.name.contains(wanted, Qt::CaseInsensitive) ||
            country.fileName.contains(wanted, Qt::CaseInsensitive) ||
            country.listName.contains(wanted, Qt::CaseInsensitive) ||
            country.englishName.contains(wanted, Qt::CaseInsensitive) ||
            std::any_of(country.localNames.begin(), country.localNames.end(),
                        [wanted](const QString& name) { return name.contains(wanted, Qt::CaseInsensitive); }))
            mccs.push_back(QStringLiteral("%1").arg(mcc.key(), 3, 10, QChar(u'0')));
    }
    // The codes are padded to three digits, 1 becoming "001", so sorting them as text also sorts
    // them by number. The hash gives them in no fixed order.
    mccs.sort();
    return mccs;
}

CodeKnowledge ProviderDatabase::Classify(std::string_view mccMnc) const {
    // An empty database can't tell known from unknown, so it marks no code as unknown.
    if (IsEmpty()) return CodeKnowledge::Known;
    const SplitCode code = Split(mccMnc);
    // The MCC is judged first, so UnknownMnc implies a known MCC. With 250 and 250-01 listed,
    // "250" and "250-01" are Known, "250-99" is UnknownMnc, and so is "250-", whose dash announces
    // an MNC that isn't there.
    if (!KnowsMcc(code.mcc)) return CodeKnowledge::UnknownMcc;
    if (!code.hasMnc) return CodeKnowledge::Known;
    return KnowsCode(mccMnc) ? CodeKnowledge::Known : CodeKnowledge::UnknownMnc;
}

QString DefaultProvidersPath() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/serviceproviders.xml");
#else
    return QString::fromUtf8(kDefaultProvidersPath);
#endif
}

// The command line goes before the stored setting, and that before the platform's default. An
// empty value counts as not given, so it can't be used to turn the file off.
QString ChooseProvidersPath(const QString& fromCommandLine) {
    if (!fromCommandLine.isEmpty()) return fromCommandLine;
    const QString set = ProgramSettings().value(QLatin1String(kProvidersPathKey)).toString();
    return set.isEmpty() ? DefaultProvidersPath() : set;
}

QFuture<ProviderDatabase> LoadProviderDatabaseInBackground(const QString& path, const QString& codeListPath,
                                                           const QString& language) {
    // The texts are captured by value, since the task can outlive the caller's variables. The
    // promise lives as long as the task runs, so the cancel check inside may refer to it.
    return QtConcurrent::run([path, codeListPath, language](QPromise<ProviderDatabase>& promise) {
        ProviderDatabase db = ProviderDatabase::Load(
            path, codeListPath, [&promise] { return promise.isCanceled(); }, language);
        // A cancelled future finishes without a result, so its user must check for one before
        // taking it. A load that failed does give a result, with the error in it.
        if (!promise.isCanceled()) promise.addResult(std::move(db));
    });
}
