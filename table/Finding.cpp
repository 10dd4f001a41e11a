/*
 * Prepares a find text once, in the constructor, and then tests many entries against it. The
 * constructor builds a case-folding table for the code page and notes which cells the text could
 * match at all, so that Matches can skip the others. Both Matches overloads end in MatchesCells,
 * which tries the name, then the band, then the code, and stops at the first hit. An empty text
 * matches every entry.
 */
#include "table/Finding.h"

#include "format/CodePage.h"
#include "format/PlmnFormat.h"
#include "table/TableFile.h"

#include <QChar>

#include <algorithm>

EntryFinder::EntryFinder(const QString& text, CodePageId page,
                         std::function<bool(const std::string& mccMnc)> alsoMatches)
    : empty_(text.isEmpty()), code_(text.toStdString()), alsoMatches_(std::move(alsoMatches)) {
    // Case folding byte by byte: each byte to the byte of its lower-case
    // character, where the code page has one.
    for (int b = 0; b < 256; ++b) {
        const char16_t lower = QChar(ByteToUnicode(static_cast<unsigned char>(b), page)).toLower().unicode();
        fold_[b] = UnicodeToByte(lower, page).value_or(static_cast<unsigned char>(b));
    }
    // A text with a character the code page lacks can't occur in a name; nameFindable_ then stays
    // false, while the code and band tests still run.
    if (const auto bytes = EncodeCodePage(text.toLower().toStdU16String(), page)) {
        nameFindable_ = true;
        for (char c : *bytes) folded_ += static_cast<char>(fold_[static_cast<unsigned char>(c)]);
    }
    // A text of dashes alone leaves digits_ empty, which MatchesCells checks for, as an empty
    // prefix would match every code.
    if (!code_.empty() &&
        std::all_of(code_.begin(), code_.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; }))
        std::copy_if(code_.begin(), code_.end(), std::back_inserter(digits_), [](char c) { return c != '-'; });
    // MCC-MNC texts hold digits, '-', and ':' to '?' for nibbles above 9.
    codeLike_ = std::all_of(code_.begin(), code_.end(), [](char c) { return (c >= '0' && c <= '?') || c == '-'; });
    bandLike_ = code_.size() == 4 && code_[0] == '0' && (code_[1] == 'x' || code_[1] == 'X');
}

bool EntryFinder::NameMatches(std::string_view name) const {
    if (!nameFindable_ || folded_.size() > name.size()) return false;
    const auto same = [this](char a, char b) {
        // Only the name's byte is folded here, since folded_ went through the same table in the
        // constructor. std::search passes the name's byte first, so the argument order matters.
        return fold_[static_cast<unsigned char>(a)] == static_cast<unsigned char>(b);
    };
    return std::search(name.begin(), name.end(), folded_.begin(), folded_.end(), same) != name.end();
}

bool EntryFinder::Matches(const Entry& entry) const {
    if (empty_) return true;
    // The code and band go in as functions, so their texts are not built for a row whose name
    // already matches.
    return MatchesCells([&entry] { return entry.Code(); }, [&entry] { return ByteToHex(entry.record.band); },
                        entry.record.name);
}

bool EntryFinder::Matches(const EntryModel& grid, int row) const { return Matches(grid.At(row)); }

template <class Code, class Band>
bool EntryFinder::MatchesCells(const Code& codeOf, const Band& bandOf, std::string_view name) const {
    if (NameMatches(name)) return true;
    if (bandLike_) {
        const std::string band = bandOf();
        // Both sides are lowered, so "0X1f" finds the same band as "0x1F".
        if (band.size() == code_.size() && std::equal(band.begin(), band.end(), code_.begin(), [](char a, char b) {
                return std::tolower(a) == std::tolower(b);
            }))
            return true;
    }
    if (!codeLike_ && !alsoMatches_) return false;
    const std::string code = codeOf();
    if (codeLike_) {
        if (code.compare(0, code_.size(), code_) == 0) return true;
        // Dashes are dropped on both sides: "25001" finds 250-01, whose digits are "25001", though
        // the prefix test above fails at the dash.
        if (!digits_.empty()) {
            std::string codeDigits;
            std::copy_if(code.begin(), code.end(), std::back_inserter(codeDigits), [](char c) { return c != '-'; });
            if (codeDigits.compare(0, digits_.size(), digits_) == 0) return true;
        }
    }
    return alsoMatches_ && alsoMatches_(code);
}
