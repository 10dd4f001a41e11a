// What the user reads when a file can't be read or written: the run-time's
// text for the error, with the file named after it ("File not found:
// /home/me/t.bin.") and, on a line of its own, the cause where the file
// system shows one (a folder that does not exist, a read-only file) or what
// the file is where it is no table (a PNG picture).
#pragma once

#include "platform/RtlFile.h"

#include <QString>

enum class FileUse { ReadTable, ReadCsv, Write };

// The message of `e`, raised while `path` was used so, naming it.
QString FileErrorText(const EInOutError& e, const QString& path, FileUse use);

// The cause alone, one sentence, where the file system or the file's first
// bytes show one; empty when they do not.
QString FileErrorCause(int code, const QString& path, FileUse use);

// A write to `path` is refused for its permissions: the file is read-only,
// or it is not there and its folder is.
bool ReadOnlyTarget(const QString& path);

// Runs `work`; an EInOutError from it is raised again with FileErrorText.
template <class Work>
auto NamingFile(const QString& path, FileUse use, Work&& work) {
    try {
        return work();
    } catch (const EInOutError& e) {
        throw EInOutError(e.ErrorCode, FileErrorText(e, path, use).toStdString());
    }
}
