// The single-byte code page that name bytes are shown in (Windows-1251).
// Every one of the 256 byte values maps to its own character and back, so
// a name goes from file to screen to file unchanged. 0x98, which the code
// page leaves unassigned, maps to U+0098 as Windows itself does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

char16_t ByteToUnicode(unsigned char b);
// The byte for a character, or nullopt when the code page has no such character.
std::optional<unsigned char> UnicodeToByte(char16_t c);

std::u16string DecodeCodePage(std::string_view bytes);
// nullopt when some character has no byte in the code page.
std::optional<std::string> EncodeCodePage(std::u16string_view text);
