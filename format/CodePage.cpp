/*
 * Converts single bytes and whole names between the stored bytes and UTF-16 through one of twelve
 * code pages, and finds a page by a name the user typed. Reading a byte is a direct index into the
 * page's table; the way back is a binary search in a sorted copy of the table's upper half, built
 * at compile time. A static_assert checks the properties both directions rely on, so a bad table
 * or a page out of place stops the build. All the data is constant and the functions keep no state
 * between calls.
 */
#include "format/CodePage.h"

#include "format/CodePageTables.h"

#include <cstddef>
#include <utility>

namespace {

using Table = std::array<char16_t, 256>;

// The upper half of a page (bytes 0x80-0xFF) sorted by character, for the
// way back. Every page keeps ASCII in 0x00-0x7F.
struct Reverse {
    // The two arrays run in parallel: bytes[i] is the byte whose character is chars[i]. Whatever
    // moves an element of one has to move the same element of the other.
    std::array<char16_t, 128> chars{};
    std::array<unsigned char, 128> bytes{};
};

// Inserts the upper half's characters one by one into the sorted front part. If bytes 0x80, 0x81
// and 0x82 stood for U+0402, U+201A and U+0403, the third step would move U+201A up one place,
// giving chars 0402, 0403, 201A and bytes 80, 82, 81.
constexpr Reverse MakeReverse(const Table& table) {
    Reverse r;
    for (std::size_t i = 0; i < 128; ++i) {  // insertion sort; runs at compile time
        const char16_t c = table[128 + i];
        std::size_t k = i;
        for (; k > 0 && r.chars[k - 1] > c; --k) {
            r.chars[k] = r.chars[k - 1];
            r.bytes[k] = r.bytes[k - 1];
        }
        r.chars[k] = c;
        r.bytes[k] = static_cast<unsigned char>(128 + i);
    }
    return r;
}

// Lookup returns characters below 0x80 as they are without looking at the table, which is right
// only while this holds for each page.
constexpr bool KeepsAscii(const Table& table) {
    for (std::size_t b = 0; b < 128; ++b)
        if (table[b] != b) return false;
    return true;
}

// No two bytes of the upper half share a character, and none is ASCII.
constexpr bool UpperHalfDistinct(const Reverse& r) {
    // The characters are sorted, so the first is the smallest and speaks for all of them, and
    // equal ones would stand side by side.
    if (r.chars[0] < 0x80) return false;
    for (std::size_t i = 1; i < 128; ++i)
        if (r.chars[i] == r.chars[i - 1]) return false;
    return true;
}

struct Page {
    CodePageId id;
    std::string_view name;
    const Table* table;
    Reverse reverse;
};

namespace t = codepage_tables;

// The order has to be that of the CodePageId enumerators, because PageOf uses the id as the index.
// A new page needs its enumerator, its row here at the same place and a larger array size.
constexpr std::array<Page, 12> kPages = {{
    {CodePageId::Windows1251, "Windows-1251", &t::k1251, MakeReverse(t::k1251)},
    {CodePageId::Windows1250, "Windows-1250", &t::k1250, MakeReverse(t::k1250)},
    {CodePageId::Windows1252, "Windows-1252", &t::k1252, MakeReverse(t::k1252)},
    {CodePageId::Windows1253, "Windows-1253", &t::k1253, MakeReverse(t::k1253)},
    {CodePageId::Windows1254, "Windows-1254", &t::k1254, MakeReverse(t::k1254)},
    {CodePageId::Windows1257, "Windows-1257", &t::k1257, MakeReverse(t::k1257)},
    {CodePageId::Iso8859_1, "ISO-8859-1", &t::kIso8859_1, MakeReverse(t::kIso8859_1)},
    {CodePageId::Iso8859_2, "ISO-8859-2", &t::kIso8859_2, MakeReverse(t::kIso8859_2)},
    {CodePageId::Iso8859_5, "ISO-8859-5", &t::kIso8859_5, MakeReverse(t::kIso8859_5)},
    {CodePageId::Koi8R, "KOI8-R", &t::kKoi8R, MakeReverse(t::kKoi8R)},
    {CodePageId::Koi8U, "KOI8-U", &t::kKoi8U, MakeReverse(t::kKoi8U)},
    {CodePageId::Cp866, "CP866", &t::kCp866, MakeReverse(t::kCp866)},
}};

constexpr bool PagesInOrder() {
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        if (static_cast<std::size_t>(kPages[i].id) != i) return false;
        if (!KeepsAscii(*kPages[i].table) || !UpperHalfDistinct(kPages[i].reverse)) return false;
    }
    return true;
}
static_assert(PagesInOrder(), "pages indexed by id, ASCII kept, every byte a character of its own");

// There is no range check: `page` has to be one of the enumerators and not a number cast from
// elsewhere.
const Page& PageOf(CodePageId page) { return kPages[static_cast<std::size_t>(page)]; }

std::optional<unsigned char> Lookup(char16_t c, const Page& page) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    const auto& chars = page.reverse.chars;
    // Finds the first character not below `c`. The range of 128 at least halves each time, so
    // eight rounds are enough. `lo` ends at 128 when `c` is above every character of the page,
    // hence the size test before the comparison.
    std::size_t lo = 0, hi = chars.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (chars[mid] < c) lo = mid + 1;
        else hi = mid;
    }
    if (lo < chars.size() && chars[lo] == c) return page.reverse.bytes[lo];
    return std::nullopt;
}

// Lower case, without blanks, '-' and '_'.
std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name) {
        // Blanks and dashes are dropped wherever they stand, and only ASCII letters change case,
        // independent of the locale.
        if (c == ' ' || c == '-' || c == '_' || c == '\t') continue;
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

}  // namespace

std::string_view CodePageName(CodePageId page) { return PageOf(page).name; }

std::optional<CodePageId> CodePageFromName(std::string_view name) {
    // Compared with the folded name, so an alias has to be written in lower case without blanks,
    // '-' or '_'; "latin-1" as an entry would never match.
    static const std::pair<std::string_view, CodePageId> kAliases[] = {
        {"latin1", CodePageId::Iso8859_1},
        {"latin2", CodePageId::Iso8859_2},
        {"ibm866", CodePageId::Cp866},
        {"866", CodePageId::Cp866},
    };
    const std::string folded = Folded(name);
    for (const Page& page : kPages) {
        const std::string canonical = Folded(page.name);  // "windows1251", "iso88595", "koi8r", "cp866"
        if (folded == canonical) return page.id;
        constexpr std::string_view kWindows = "windows";
        if (canonical.starts_with(kWindows)) {
            const std::string_view number = std::string_view(canonical).substr(kWindows.size());
            // Windows pages also answer to the bare number and to "cp" with the number: "CP-1251"
            // folds to "cp1251" and matches "cp" + "1251".
            if (folded == number || folded == "cp" + std::string(number)) return page.id;
        }
    }
    for (const auto& [alias, id] : kAliases)
        if (folded == alias) return id;
    return std::nullopt;
}

char16_t ByteToUnicode(unsigned char b, CodePageId page) { return (*PageOf(page).table)[b]; }

std::optional<unsigned char> UnicodeToByte(char16_t c, CodePageId page) { return Lookup(c, PageOf(page)); }

std::u16string DecodeCodePage(std::string_view bytes, CodePageId page) {
    const Table& table = *PageOf(page).table;
    // One UTF-16 unit for each byte, so an index into the text is also the index of the byte in
    // the name.
    std::u16string text(bytes.size(), u'\0');
    // Without the cast a byte from 0x80 up could be negative where char is signed, and would index
    // before the table.
    for (std::size_t i = 0; i < bytes.size(); ++i) text[i] = table[static_cast<unsigned char>(bytes[i])];
    return text;
}

std::optional<std::string> EncodeCodePage(std::u16string_view text, CodePageId page) {
    const Page& p = PageOf(page);
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = Lookup(text[i], p);
        // One character without a byte refuses the whole text; no substitute is put in and no
        // partial result is returned.
        if (!b) return std::nullopt;
        bytes[i] = static_cast<char>(*b);
    }
    return bytes;
}

// Differs from DecodeCodePage in 33 bytes, 0x00-0x1F and 0x7F: 0x0A shows as U+240A, for example.
// It is meant for the eye; text to be encoded again should come from DecodeCodePage.
std::u16string ShownText(std::string_view bytes, CodePageId page) {
    std::u16string text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x20) text += static_cast<char16_t>(0x2400 + u);
        else if (u == 0x7F) text += u'\u2421';
        else text += ByteToUnicode(u, page);
    }
    return text;
}
