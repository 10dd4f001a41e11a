// Country and operator hints from the mobile providers database that Debian
// ships (mobile-broadband-provider-info, serviceproviders.xml).
//
// The database lists countries (<country code="ru">) holding providers, each
// with a name and the GSM network codes it uses (<network-id mcc="250"
// mnc="01"/>). Only those are read; APNs, CDMA data and the rest are skipped.
//
// How a database code matches the table's MCC-MNC text: the mnc attribute is
// taken as written, leading zeros included. Two digits ("01") are a two-digit
// MNC, which the table stores with the filler nibble F and shows as
// "250-01"; three digits ("001", "260") are a three-digit MNC, shown as
// "310-001", "310-260". So "250-01" and "250-001" are different codes, as they
// are on the air. A network-id whose mcc is not three decimal digits or whose
// mnc is not two or three is skipped.
//
// A code listed by several providers names them all, in file order, each
// name once. A provider's name is its first <name> without xml:lang (the
// database's English name), or its first <name> when all carry a language.
//
// An MCC's country is the country that lists the most codes under that MCC
// (the first of them in file order on a tie): MCC 234 is the United Kingdom,
// though the Isle of Man and Jersey list codes under it too. Hints, the
// country search and the unknown-code marks all use that one country.
// Country names are QLocale's English territory names for the database's
// two-letter code, or the database's own <name> when QLocale has no such
// territory.
//
// The complete code list (providers/mcc-mnc-list.tsv, built in as a
// resource, written by scripts/gen-codelist.sh) is a second source, read
// before the database file: a code either lists is known, and the hint names
// the list's brand and operator ("MTS (Mobile TeleSystems)", with the status
// when it is neither operational nor unknown) before any other name the
// database file gives the code. Countries of both sources are one country
// when their two-letter codes agree; the list's own name of a country
// finds it as well.
//
// Hostile files: a file that declares entities (<!ENTITY>) is refused, so
// that nothing expands past the file's own size; every name is cut to
// kMaxProviderNameLength characters; a hint lists kMaxHintOperators
// operators and says how many more there are; each code's names are made
// distinct through a hash set, so many providers for one code cost linear
// time; running out of memory gives an empty database, not an exception.
//
// A database that could not be read is empty and says why in LoadError();
// an empty database gives no hints, finds no country and marks no code.
// Lookups are hash look-ups; the object is cheap to copy (shared data).
#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TableRecord;

// Where Debian puts the database.
inline constexpr char kDefaultProvidersPath[] = "/usr/share/mobile-broadband-provider-info/serviceproviders.xml";
// The database read when nothing else is named: Debian's; on Windows the
// copy of it in the program's folder (data\serviceproviders.xml).
QString DefaultProvidersPath();

// The settings key (QSettings "Dorvask", "Quennel") naming another copy.
inline constexpr char kProvidersPathKey[] = "providersPath";

// Which database file to read: `fromCommandLine` (--providers FILE) when
// given, else the providersPath setting when set, else DefaultProvidersPath().
QString ChooseProvidersPath(const QString& fromCommandLine);

// The largest file read as a database or code list; the real database is
// about 360 KB, the code list about 190 KB.
inline constexpr qint64 kMaxProvidersFileSize = 64 * 1024 * 1024;

// The code list built into the program.
inline constexpr char kBuiltInCodeListPath[] = ":/providers/mcc-mnc-list.tsv";

// The longest operator or country name kept, in characters; longer ones are
// cut and end in "...". The list's longest is 83.
inline constexpr qsizetype kMaxProviderNameLength = 96;

// How many operators a hint names before "and N more".
inline constexpr qsizetype kMaxHintOperators = 3;

// What the database says about an MCC-MNC text, for the unknown-code marks.
enum class CodeKnowledge {
    Known,       // the database lists the code, or the database is empty
    UnknownMnc,  // the MCC has a country, but no provider lists this MNC: only a hint
    UnknownMcc,  // no country of the database has the MCC: likely a typo, though the database lacks a few countries
};

class ProviderDatabase {
public:
    ProviderDatabase() = default;

    // Reads the database file. Never throws: a file that is missing, not a
    // regular file, larger than kMaxProvidersFileSize, not well-formed XML,
    // not a <serviceproviders> document or without any network code gives
    // an empty database whose LoadError() says so, naming the file.
    static ProviderDatabase Load(const QString& path);

    // Reads the code list at `codeListPath` (none when empty), then the
    // database file at `path` (none when empty), into one database. A source
    // that can't be read is left out and LoadError() says why; the other one
    // still gives its codes. `canceled`, asked now and then while reading,
    // stops the read when it says true: the result is then empty. Never throws.
    // Country names are shown in `language` ("ru") where iso-codes has them
    // (CountryNames.h); the find matches the English and the local names alike.
    static ProviderDatabase Load(const QString& path, const QString& codeListPath,
                                 const std::function<bool()>& canceled = {}, const QString& language = {});

    // The same reading from bytes in memory (a database file's XML, a code
    // list's text); a source that is nullopt is not read.
    static ProviderDatabase FromBytes(std::optional<QByteArrayView> xml, std::optional<QByteArrayView> codeList);

    // Why the last Load gave an empty database, or left a source out; empty
    // after a good load.
    const QString& LoadError() const { return error_; }
    bool IsEmpty() const { return codes_.isEmpty(); }
    // Which reading gave this database: every Load and FromBytes gives a new
    // edition (1, 2, ...), copies keep theirs, a database never read has 0.
    // What was learnt from one edition holds for as long as it is the one.
    std::uint64_t Edition() const { return edition_; }
    // How many distinct MCC-MNC codes and MCCs the database knows.
    qsizetype CodeCount() const { return codes_.size(); }
    qsizetype MccCount() const { return mccs_.size(); }

    // The country name of an MCC ("250" -> "Russia"), or empty when no
    // country has it.
    QString CountryOf(std::string_view mcc) const;
    bool KnowsMcc(std::string_view mcc) const;
    // Every operator the database lists for an MCC-MNC text ("250-01" ->
    // {"MTS"}), the code list's first, then the database file's in file
    // order; empty for a code it does not list.
    QStringList OperatorsOf(std::string_view mccMnc) const;
    bool KnowsCode(std::string_view mccMnc) const;

    // The MCCs whose country name holds `text`, compared without case
    // ("russ" -> {"250"}), ascending. Both the QLocale name and the
    // database's own name count. An empty or blank text matches nothing.
    QStringList MccsOfCountryName(QStringView text) const;

    // Known, UnknownMnc or UnknownMcc for an MCC-MNC text. A text without a
    // "-" counts as an MCC alone. Everything is Known to an empty database.
    CodeKnowledge Classify(std::string_view mccMnc) const;

    // The one-line hint for an MCC-MNC text (tooltip, "New string" group):
    //   "Russia: MTS"                            a listed code
    //   "Russia: MegaFon, Yota"                  a code several operators list
    //   "Russia: A, B, C and 4 more"             more than kMaxHintOperators of them
    //   "Russia: MTS (Mobile TeleSystems)"       the code list's brand (operator)
    //   "Congo: Celtel (Zain; Not operational)"  and its status, when not operational
    //   "Russia: no operator known for 250-99"   an MNC the database does not list
    //   "Russia"                                 an MNC not yet two or three characters long
    //   "No country known for MCC 999"           an MCC no country of the database has
    //   ""                                       an MCC not three characters long, or an empty database
    QString HintText(std::string_view mccMnc) const;
    QString HintText(QStringView mccMnc) const;

private:
    friend class ProviderReader;
    struct Country {
        QString code;            // two letters, lower case, as in the file
        QString name;            // the QLocale territory name, or the file's own name
        QString fileName;        // the database file's <name> of the country
        QString listName;        // the code list's name of the country
        QString englishName;     // the name in English (QLocale's, or a source's own)
        QStringList localNames;  // in the loaded language, the shown one first
    };
    struct MccInfo {
        int country = -1;  // index into countries_
    };

    QString error_;
    std::uint64_t edition_ = 0;
    QList<Country> countries_;
    QHash<int, MccInfo> mccs_;       // key: the MCC's value 0..999
    QHash<int, QStringList> codes_;  // key: CodeKey of the MCC-MNC
};

// Loads the database on a worker thread (QtConcurrent), for the window to
// read after it is shown: the code list at `codeListPath` (none when empty)
// and the database file at `path`. Cancelling the future stops the read soon;
// a cancelled future has no result.
QFuture<ProviderDatabase> LoadProviderDatabaseInBackground(const QString& path, const QString& codeListPath = {},
                                                           const QString& language = {});

// Why the database does not know an MCC-MNC text, as a mark's tool tip says it:
//   "No country known for MCC 999 (a typo?)."
//   "No operator known for 250-99 in Russia."
// Empty for a code the database knows.
QString UnknownCodeText(const ProviderDatabase& database, std::string_view mccMnc);

// One table entry whose code the database does not know, for `quennel check`.
struct CodeNote {
    int number = 0;      // the entry's sequence number (1-based file position)
    std::string mccMnc;  // its MCC-MNC text
    CodeKnowledge knowledge = CodeKnowledge::Known;
    QString text;  // "note: entry 7, 999-01: no country known for MCC 999 (a typo?)"
};

// The notes for every entry whose code is UnknownMcc or UnknownMnc, given
// the entries' MCC-MNC texts in file order (entry n has codes[n - 1]). An
// empty database gives none.
std::vector<CodeNote> UnknownCodeNotes(const ProviderDatabase& database, const std::vector<std::string>& codes);
