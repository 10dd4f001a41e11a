// The single-byte code pages that name bytes are shown in. Every one of the 256 byte
// values maps to a character of its own in every page and back, so a name
// goes from file to screen to file unchanged whichever page shows it. Bytes
// a page leaves unassigned map as Windows maps them: 0x80-0x9F to the C1
// control U+0080+b (0x98 of Windows-1251 to U+0098), the few above 0x9F to
// private-use characters.
//
// A table's page (TableDocument's) changes how its names show and what can
// be typed; it never changes a stored byte.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class CodePageId : int {
    Windows1251,
    Windows1250,
    Windows1252,
    Windows1253,
    Windows1254,
    Windows1257,
    Iso8859_1,
    Iso8859_2,
    Iso8859_5,
    Koi8R,
    Koi8U,
    Cp866,
};

// Every page, in the order a menu lists them.
inline constexpr std::array<CodePageId, 12> kCodePages = {
    CodePageId::Windows1251, CodePageId::Windows1250, CodePageId::Windows1252, CodePageId::Windows1253,
    CodePageId::Windows1254, CodePageId::Windows1257, CodePageId::Iso8859_1,   CodePageId::Iso8859_2,
    CodePageId::Iso8859_5,   CodePageId::Koi8R,       CodePageId::Koi8U,       CodePageId::Cp866,
};
inline constexpr CodePageId kDefaultCodePage = CodePageId::Windows1251;

// The name a menu shows: "Windows-1251", "ISO-8859-5", "KOI8-R", "CP866".
std::string_view CodePageName(CodePageId page);

// The page a name given by a user stands for, or nullopt. Case, blanks, '-'
// and '_' don't count, so "windows-1251", "Windows1251", "cp1251" and "1251"
// all give Windows-1251; "iso-8859-5", "iso8859_5", "koi8-r", "koi8r",
// "cp866", "ibm866", "866", "latin1" and "latin2" are known too.
std::optional<CodePageId> CodePageFromName(std::string_view name);

char16_t ByteToUnicode(unsigned char b, CodePageId page);
// The byte for a character, or nullopt when the page has no such character.
std::optional<unsigned char> UnicodeToByte(char16_t c, CodePageId page);
std::u16string DecodeCodePage(std::string_view bytes, CodePageId page);
// nullopt when some character has no byte in the page.
std::optional<std::string> EncodeCodePage(std::u16string_view text, CodePageId page);

// What a grid cell shows for bytes in a page: the page's
// characters, with control bytes as visible control pictures (U+2400 +
// byte, U+2421 for DEL), so that nothing in a name goes unseen.
std::u16string ShownText(std::string_view bytes, CodePageId page);
