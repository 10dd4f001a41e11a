/*
 * Turns system error numbers into run-time codes and EInOutError, and holds the temporary-file
 * naming, chunked reading and whole-file helpers around TByteFile. A failing call's errno goes
 * through IoCodeFromErrno to RaiseInOutError, which adds the text from IoErrorText and throws.
 * TempNameStem and IsTempFileName must agree on one name pattern, because saves use the second to
 * find leftovers of the first and delete them.
 */
#include "platform/RtlFile.h"

#include "platform/RtlFileParts.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>

std::string IoErrorText(int code) {
    const auto translated = [](const char* text) { return QCoreApplication::translate("RtlFile", text).toStdString(); };
    switch (code) {
    case kFileNotFound: return translated(QT_TRANSLATE_NOOP("RtlFile", "File not found"));
    case kInvalidFilename: return translated(QT_TRANSLATE_NOOP("RtlFile", "Invalid filename"));
    case kTooManyOpenFiles: return translated(QT_TRANSLATE_NOOP("RtlFile", "Too many open files"));
    case kFileAccessDenied: return translated(QT_TRANSLATE_NOOP("RtlFile", "File access denied"));
    case kReadBeyondEof: return translated(QT_TRANSLATE_NOOP("RtlFile", "Read beyond end of file"));
    case kDiskFull: return translated(QT_TRANSLATE_NOOP("RtlFile", "Disk full"));
    case kInvalidNumericInput: return translated(QT_TRANSLATE_NOOP("RtlFile", "Invalid numeric input"));
    default: return QCoreApplication::translate("RtlFile", "I/O error %1").arg(code).toStdString();
    }
}

void RaiseInOutError(int code, const std::string& detail) {
    std::string message = IoErrorText(code);
    if (!detail.empty()) message += ". " + detail;
    throw EInOutError(code, message);
}

int IoCodeFromErrno(int err, bool creating) {
    switch (err) {
    case ENOENT: return creating ? kInvalidFilename : kFileNotFound;
    case ENOTDIR: return kInvalidFilename;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return kInvalidFilename;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return kFileAccessDenied;
    case ENOSPC:
    // PrepareProcess ignores SIGXFSZ, so a write past the file size limit ends up here.
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return kDiskFull;
    // Other numbers pass through: EPIPE, 32 on Linux, reads as "I/O error 32". Zero or less names
    // no cause and counts as access denied.
    default: return err > 0 ? err : kFileAccessDenied;
    }
}

namespace RtlFileParts {

// Qt's file classes report failures in their own terms; the system error
// number of the failing call is still in errno when they return.
void RaiseFromErrno(int err, bool creating) { RaiseInOutError(IoCodeFromErrno(err, creating)); }

// The file's name within its folder.
QByteArray BaseName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

// What is not a regular file is neither read nor replaced. A refused read
// says so in a sentence; a refused write in words that the caller may go on.
void RaiseNotRegularName(const QByteArray& path, bool reading) {
    const QString name = QFile::decodeName(BaseName(path));
    throw EInOutError(kFileAccessDenied,
                      (reading ? QCoreApplication::translate("RtlFile", "%1 is not a regular file.").arg(name)
                               : QCoreApplication::translate("RtlFile", "%1 is not a regular file").arg(name))
                          .toStdString());
}

QByteArray TempNameStem(const QByteArray& base) {
    // The extra is 1 + 9 + 6 = 16 bytes, so at most 239 bytes of the name stay. If byte 239
    // continues a UTF-8 character, keep moves back to that character's first byte; an uncut name
    // skips the loop.
    qsizetype keep = std::min(base.size(), kMaxNameBytes - kTempNameExtra);
    while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    return "." + base.left(keep) + kTempFileMarker;
}

bool IsTempLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string ReadUpTo(std::uint64_t want, std::uint64_t size,
                     const std::function<std::size_t(char* into, std::size_t n)>& read) {
    constexpr std::uint64_t kChunk = 64 * 1024;
    std::string data;
    // The one byte beyond size lets an unchanged file meet its end in this buffer, without another
    // resize.
    data.resize(static_cast<std::size_t>(std::min(want, size + 1)));
    std::uint64_t got = 0;
    while (got < want) {
        // With no limit, a size given as 0 starts with 1 byte, then grows to 65537 and 131074.
        // Growing first keeps n above zero, as a read of zero bytes would look like the end.
        if (got == data.size()) data.resize(static_cast<std::size_t>(std::min(want, got + std::max(got, kChunk))));
        const std::size_t n = read(data.data() + got, data.size() - got);
        if (n == 0) break;
        got += n;
    }
    data.resize(static_cast<std::size_t>(got));
    return data;
}

}  // namespace RtlFileParts

using namespace RtlFileParts;

bool IsTempFileName(std::string_view name) {
    constexpr std::size_t marker = sizeof(kTempFileMarker) - 1;
    const std::size_t letters = static_cast<std::size_t>(kTempLetters);
    // The shortest match is 2 + 9 + 6 = 17 bytes, as in ".a.quennel-Ab3x9Z". This test comes first
    // because the offsets below would wrap on a shorter name.
    if (name.size() < 2 + marker + letters || name.size() > static_cast<std::size_t>(kMaxNameBytes) || name[0] != '.')
        return false;
    if (name.substr(name.size() - letters - marker, marker) != kTempFileMarker) return false;
    return std::all_of(name.end() - static_cast<std::ptrdiff_t>(letters), name.end(), IsTempLetter);
}

std::string TByteFile::TakeAll() {
    // Moved out before Close, which clears data_.
    std::string bytes = std::move(data_);
    Close();
    return bytes;
}

std::string ReadFileBytes(const QString& path) {
    TByteFile file(path);
    file.Reset();
    return file.TakeAll();
}

void WriteFileBytes(const QString& path, std::string_view bytes) {
    TByteFile file(path);
    file.Rewrite();
    file.WriteBytes(bytes);
    // Without this Close the destructor would discard the bytes and leave the target as it was.
    file.Close();
}
