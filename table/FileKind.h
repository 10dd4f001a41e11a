// What a file is by its first bytes, where a common signature shows it: so
// that a picture given as a table or a CSV is called a picture, not a table
// cut off in its first record or a CSV that is not UTF-8.
#pragma once

#include <QString>

#include <string_view>

enum class FileKind { Unknown, Png, Jpeg, Gif, Pdf, Spreadsheet, Zip, Text, Table };

// How many first bytes SniffFileKind looks at; a longer input is cut there.
inline constexpr qsizetype kFileKindHeadBytes = 64 * 1024;

// The kind of the file whose first bytes are `bytes`, of which the first
// kFileKindHeadBytes are looked at; `whole` says that they are the whole
// file. Table means whole records from the first byte to the last (only a
// whole file is one, and only when it is not text), Text a file of text
// without control bytes other than tab, CR and LF.
FileKind SniffFileKind(std::string_view bytes, bool whole);
// The same for a file: its first bytes, read only from a regular file.
FileKind KindOfFile(const QString& path);

// The kind in words that follow "is": "a PNG picture", "a text file"; empty for Unknown.
QString FileKindText(FileKind kind);
