// Finding entries: which rows a find text matches. A row matches when its
// name contains the text (case-insensitive, in the code page's characters),
// its MCC-MNC text starts with it ("250", "250-0" and "25001" all match
// 250-01), or its band text is the text ("0x13").
#pragma once

#include "table/EntryModel.h"

#include <QString>

#include <array>
#include <functional>
#include <string>
#include <string_view>

class EntryFinder {
public:
    // `alsoMatches`, when given, lets a row through by its MCC-MNC text too
    // (e.g. the codes of a country whose name the text is).
    // Names are matched in the code page `page`.
    EntryFinder(const QString& text, CodePageId page, std::function<bool(const std::string& mccMnc)> alsoMatches = {});

    bool Empty() const { return empty_; }
    bool Matches(const Entry& entry) const;
    // The same for grid row `row`, reading only the cells it needs.
    bool Matches(const EntryModel& grid, int row) const;

private:
    // A row's cells as Matches reads them: each text made only when asked for.
    template <class Code, class Band>
    bool MatchesCells(const Code& code, const Band& band, std::string_view name) const;
    bool NameMatches(std::string_view name) const;

    bool empty_;
    bool nameFindable_ = false;  // every character of the text has a byte in the code page
    std::string folded_;         // the text's bytes, case-folded
    std::string code_;           // the text as typed, for MCC-MNC and band
    std::string digits_;         // the text without '-', when it is digits and '-' only
    bool codeLike_ = false;      // the text can start an MCC-MNC text
    bool bandLike_ = false;      // the text can be a band text
    std::array<unsigned char, 256> fold_{};
    std::function<bool(const std::string&)> alsoMatches_;
};
