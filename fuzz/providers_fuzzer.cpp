// Feeds arbitrary bytes to the providers reader: as a database file (XML),
// as a code list (tab-separated lines), and as both at once. Whatever the
// input, nothing may crash or throw, and:
//  - a database that read nothing knows nothing: no hint, every code Known;
//  - a hint is at most a country, kMaxHintOperators names and " and N more",
//    each name no longer than kMaxProviderNameLength;
//  - Classify and HintText agree: an MCC no country has is named so in
//    the hint, a known code's hint names its country;
//  - the notes of a small table name only its entries, in file order.
#include "format/PlmnFormat.h"
#include "providers/ProviderDatabase.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "providers_fuzzer: %s\n", what);
    std::abort();
}

// Codes of every kind: two- and three-digit MNCs, nibbles above 9, an MCC
// alone, codes still being typed.
const char* const kCodes[] = {"250-01", "250-001", "310-260", "234-58", "001-01", "999-99", "901-01", "250-0:",
                              "2:0-01", "250",     "250-",    "25",     "",       "645-04", "212-10"};

// Records for the same codes, as a table stores them.
// The MCC-MNC texts of a small table: known codes, an unknown MNC, an unknown MCC.
std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const auto& plmn : std::vector<std::array<std::uint8_t, 3>>{
             {0x52, 0xF0, 0x10}, {0x13, 0x00, 0x62}, {0x52, 0x10, 0x00}, {0x99, 0xF9, 0x10}, {0x00, 0xF1, 0x10}})
        codes.push_back(PlmnToText(plmn[0], plmn[1], plmn[2]));
    return codes;
}

void Check(const ProviderDatabase& db) {
    const qsizetype longest = 2 * kMaxProviderNameLength + kMaxHintOperators * (kMaxProviderNameLength + 2) + 64;
    for (const char* code : kCodes) {
        const QString hint = db.HintText(std::string_view(code));
        const CodeKnowledge knowledge = db.Classify(code);
        if (db.IsEmpty()) {
            if (!hint.isEmpty() || knowledge != CodeKnowledge::Known) Fail("an empty database knows something");
            continue;
        }
        if (hint.size() > longest) Fail("a hint longer than its bound");
        if (knowledge == CodeKnowledge::UnknownMcc && std::string_view(code).size() >= 3 &&
            !hint.startsWith(QStringLiteral("No country known for MCC ")))
            Fail("an unknown MCC's hint does not say so");
        if (knowledge == CodeKnowledge::Known && std::string_view(code).find('-') != std::string_view::npos &&
            !hint.startsWith(db.CountryOf(std::string_view(code).substr(0, 3))))
            Fail("a known code's hint does not start with its country");
        for (const QString& name : db.OperatorsOf(code))
            if (name.size() > kMaxProviderNameLength) Fail("a name longer than its bound");
        (void)UnknownCodeText(db, code);
    }
    (void)db.MccsOfCountryName(u"a");
    (void)db.MccsOfCountryName(u"Russia");
    const std::vector<CodeNote> notes = UnknownCodeNotes(db, Codes());
    int last = 0;
    for (const CodeNote& note : notes) {
        if (note.number <= last || note.number > 5) Fail("notes out of order or of no entry");
        last = note.number;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static int argc = 1;
    static char name[] = "providers_fuzzer";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // QLocale and the translator want one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        Check(ProviderDatabase::FromBytes(bytes, std::nullopt));
        Check(ProviderDatabase::FromBytes(std::nullopt, bytes));
        // The first line as a code list, the rest as a database file.
        const qsizetype newline = bytes.indexOf('\n');
        if (newline >= 0) Check(ProviderDatabase::FromBytes(bytes.sliced(newline + 1), bytes.first(newline)));
    } catch (...) {
        Fail("the reader threw");
    }
    return 0;
}
