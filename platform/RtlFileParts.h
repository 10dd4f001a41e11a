// What the byte file's parts for each system share: the error raised for a
// system error number, the refusal of what is not a regular file, and the
// temporary files' names.
#pragma once

#include "platform/RtlFile.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>

namespace RtlFileParts {

// Qt's file classes report failures in their own terms; the system error
// number of the failing call is still in errno when they return.
[[noreturn]] void RaiseFromErrno(int err, bool creating);

// The file's name within its folder.
QByteArray BaseName(const QByteArray& path);

// What is not a regular file is neither read nor replaced. A refused read
// says so in a sentence; a refused write in words that the caller may go on.
[[noreturn]] void RaiseNotRegularName(const QByteArray& path, bool reading);

// The longest name a file may have in a folder, in bytes (Linux, and the
// file systems it mounts, FAT and NTFS through their drivers too).
constexpr qsizetype kMaxNameBytes = 255;

// A temporary file's name: "." + the target's name + the marker + six
// letters or digits, the target's name cut (at a character's start) so that
// the whole stays within kMaxNameBytes.
constexpr qsizetype kTempLetters = 6;
constexpr qsizetype kTempNameExtra = 1 + qsizetype{sizeof(kTempFileMarker) - 1} + kTempLetters;

// Reads a file of `size` bytes (as the system gave it) through `read`
// (which fills at most n bytes at `into` and returns how many, 0 at the end,
// and raises on a failure) up to `want` bytes, in growing chunks: a file that
// grew while being read is read on as far as `want`.
std::string ReadUpTo(std::uint64_t want, std::uint64_t size,
                     const std::function<std::size_t(char* into, std::size_t n)>& read);

// The start of a temporary file's name for a target named `base`.
QByteArray TempNameStem(const QByteArray& base);
bool IsTempLetter(char c);

}  // namespace RtlFileParts
