// Feeds arbitrary bytes to the gettext catalogue reader that the country
// names come from. Whatever the input, nothing may crash, and every message
// is whole: an id that is not empty and holds no NUL, a text without a NUL,
// each no longer than the input. The work is bounded by the input's size,
// not by the counts it claims.
#include "providers/CountryNames.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QHash<QByteArray, QByteArray> messages = ParseMoFile(bytes);
    if (static_cast<std::size_t>(messages.size()) > size / 8) {
        std::fprintf(stderr, "mo_fuzzer: more messages than the input has room for\n");
        std::abort();
    }
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        if (it.key().isEmpty() || it.key().contains('\0') || it.value().contains('\0') ||
            static_cast<std::size_t>(it.key().size()) > size || static_cast<std::size_t>(it.value().size()) > size) {
            std::fprintf(stderr, "mo_fuzzer: a message that is not whole\n");
            std::abort();
        }
    }
    return 0;
}
