// How the providers database keys and splits MCC-MNC texts; shared by its
// reader and its texts, not part of its interface.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

namespace providers_detail {

// The value of exactly `minDigits`..`maxDigits` decimal digits.
inline std::optional<int> DigitsValue(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

inline std::optional<int> MccValue(std::string_view mcc) { return DigitsValue(mcc, 3, 3); }

// One number for each MCC-MNC code: "250-01" and "250-001" differ.
inline int CodeKey(int mcc, int mnc, std::size_t mncDigits) { return mcc * 2000 + (mncDigits == 3 ? 1000 : 0) + mnc; }

inline std::optional<int> CodeKeyOf(std::string_view mcc, std::string_view mnc) {
    const auto mccValue = MccValue(mcc);
    const auto mncValue = DigitsValue(mnc, 2, 3);
    if (!mccValue || !mncValue) return std::nullopt;
    return CodeKey(*mccValue, *mncValue, mnc.size());
}

struct SplitCode {
    std::string_view mcc, mnc;
    bool hasMnc = false;
};

inline SplitCode Split(std::string_view mccMnc) {
    const auto dash = mccMnc.find('-');
    if (dash == std::string_view::npos) return {mccMnc, {}, false};
    return {mccMnc.substr(0, dash), mccMnc.substr(dash + 1), true};
}

inline QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace providers_detail
