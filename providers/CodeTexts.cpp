/*
 * Puts what a ProviderDatabase knows of a code into words for the user. HintText describes one
 * code by its country and operators; UnknownCodeText and UnknownCodeNotes share one clause about
 * what Classify does not find. With an empty database they all give nothing, so a missing database
 * brings no warnings.
 */
#include "providers/ProviderDatabase.h"

#include "providers/CodeKeys.h"

#include <QCoreApplication>

#include <algorithm>

// What the database says of codes: the hint of a code being typed or shown,
// and the notes on codes it does not know.

using namespace providers_detail;

// The hint grows with the text: "25" gives nothing, "250", "250-" and "250-0" give the country,
// and "250-01" gives its operators too. An MNC part longer than three characters falls back to the
// country alone.
QString ProviderDatabase::HintText(std::string_view mccMnc) const {
    const SplitCode code = Split(mccMnc);
    if (IsEmpty() || code.mcc.size() != 3) return {};
    if (!KnowsMcc(code.mcc))
        return QCoreApplication::translate("ProviderDatabase", "No country known for MCC %1").arg(Latin1(code.mcc));
    const QString country = CountryOf(code.mcc);
    if (code.mnc.size() < 2 || code.mnc.size() > 3) return country;
    const QStringList operators = OperatorsOf(mccMnc);
    // An empty operator list has two meanings, so KnowsCode is asked first: a code not listed gets
    // the "no operator known" text, a code listed without a name shows just its country.
    if (!KnowsCode(mccMnc))
        return QCoreApplication::translate("ProviderDatabase", "%1: no operator known for %2")
            .arg(country, Latin1(mccMnc));
    if (operators.isEmpty()) return country;
    QString hint =
        country + QStringLiteral(": ") + operators.first(std::min(operators.size(), kMaxHintOperators)).join(u", ");
    // If the limit were 3, five operators would show as the first three and " and 2 more".
    if (operators.size() > kMaxHintOperators)
        hint +=
            QCoreApplication::translate("ProviderDatabase", " and %1 more").arg(operators.size() - kMaxHintOperators);
    return hint;
}

QString ProviderDatabase::HintText(QStringView mccMnc) const {
    const QByteArray text = mccMnc.toUtf8();
    return HintText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

namespace {

// What is unknown about a code, as a clause: "no country known for MCC 999
// (a typo?)", "no operator known for 250-98 in Russia".
QString UnknownCodeClause(const ProviderDatabase& database, std::string_view mccMnc, CodeKnowledge knowledge) {
    switch (knowledge) {
    case CodeKnowledge::UnknownMcc:
        return QCoreApplication::translate("ProviderDatabase", "no country known for MCC %1 (a typo?)")
            .arg(Latin1(mccMnc.substr(0, 3)));
    // Classify gives this only after the part before the dash was found as an MCC, which takes
    // exactly three digits, so the first three characters are that MCC.
    case CodeKnowledge::UnknownMnc:
        return QCoreApplication::translate("ProviderDatabase", "no operator known for %1 in %2")
            .arg(Latin1(mccMnc), database.CountryOf(mccMnc.substr(0, 3)));
    case CodeKnowledge::Known: break;
    }
    return {};
}

}  // namespace

QString UnknownCodeText(const ProviderDatabase& database, std::string_view mccMnc) {
    // The clause as a sentence of its own.
    QString text = UnknownCodeClause(database, mccMnc, database.Classify(mccMnc));
    if (text.isEmpty()) return text;
    text[0] = text[0].toUpper();
    return text + u'.';
}

std::vector<CodeNote> UnknownCodeNotes(const ProviderDatabase& database, const std::vector<std::string>& codes) {
    std::vector<CodeNote> notes;
    if (database.IsEmpty()) return notes;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const CodeKnowledge knowledge = database.Classify(codes[i]);
        if (knowledge == CodeKnowledge::Known) continue;
        // Entries count from 1 and known codes keep their numbers: with the first and third codes
        // unknown, the notes say 1 and 3.
        const int number = static_cast<int>(i + 1);
        const QString text = QCoreApplication::translate("ProviderDatabase", "note: entry %1, %2: %3")
                                 .arg(number)
                                 .arg(Latin1(codes[i]), UnknownCodeClause(database, codes[i], knowledge));
        notes.push_back({number, codes[i], knowledge, text});
    }
    return notes;
}
