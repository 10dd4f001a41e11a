// The byte file on Windows: the new bytes go into a named temporary file
// beside the target, held open (shared for nothing but its move) from its
// creation until it has taken the target's place, flushed to the disk
// (FlushFileBuffers) before that:
// by ReplaceFileW, which keeps the replaced file's attributes, security and
// creation time, or by MoveFileExW (MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH) where there is no file to replace or the file
// system can't replace one, the attributes then carried over by hand.
#include "platform/RtlFile.h"
#include "platform/RtlFileParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <string>
#include <utility>

#include <windows.h>

using namespace RtlFileParts;

namespace {

// The run-time's error codes are Windows' own (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 32 a sharing violation), a
// full disk apart.
int IoCodeFromWindows(DWORD err, bool creating) {
    switch (err) {
    case ERROR_FILE_NOT_FOUND: return creating ? kInvalidFilename : kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return kInvalidFilename;
    case ERROR_TOO_MANY_OPEN_FILES: return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return kFileAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kDiskFull;
    default: return err != 0 ? static_cast<int>(err) : kFileAccessDenied;
    }
}

[[noreturn]] void RaiseFromWindows(DWORD err, bool creating) { RaiseInOutError(IoCodeFromWindows(err, creating)); }

bool IsMissing(DWORD err) { return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND; }

// The attributes a new file takes from the one it replaces or is kept for.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Closes a handle on every path out of a scope.
struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() { ::CloseHandle(handle); }
};

}  // namespace

// A path for the wide calls. One longer than MAX_PATH (a long folder and a
// name of 255 characters) is given whole, in its "\\?\" form.
std::wstring WindowsPath(const QString& path) {
    if (path.size() < MAX_PATH - 12) return QDir::toNativeSeparators(path).toStdWString();
    const QString full = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (full.startsWith(QLatin1String("\\\\"))) return (QStringLiteral("\\\\?\\UNC") + full.mid(1)).toStdWString();
    return (QStringLiteral("\\\\?\\") + full).toStdWString();
}

// Where the bytes for one file go before they take its place.
class SaveTarget {
public:
    // Opens the temporary file beside `target`: for a table, the file its
    // links lead to; for a file of the program's own (ownFile), the name
    // itself. The new file takes the attributes of `like`.
    SaveTarget(QString target, QString like, bool ownFile)
        : target_(std::move(target)), like_(std::move(like)), ownFile_(ownFile) {
        const QFileInfo info(target_);
        folder_ = info.absolutePath();
        stem_ = QString::fromUtf8(TempNameStem(info.fileName().toUtf8()));
        if (ownFile_) CheckTarget();  // before a byte is written
        RemoveStaleTempFiles();
        CreateNamed();
    }
    ~SaveTarget() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);  // before the name can go
        if (!tempName_.isEmpty()) ::DeleteFileW(WindowsPath(tempName_).c_str());
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!::WriteFile(handle_, bytes.data(), want, &written, nullptr)) RaiseFromWindows(::GetLastError(), true);
            if (written == 0) RaiseInOutError(kDiskFull);
            bytes.remove_prefix(written);
        }
    }

    // Puts the written bytes in the target's place.
    void Commit() {
        if (!::FlushFileBuffers(handle_)) RaiseFromWindows(::GetLastError(), true);
        // Still open, so that no other save's clean-up takes it for a leftover.
        if (gByteFileBeforeRenameHook) gByteFileBeforeRenameHook();
        CheckTarget();
        const std::wstring temp = WindowsPath(tempName_), target = WindowsPath(target_);
        const DWORD existing = ::GetFileAttributesW(target.c_str());
        bool placed = false;
        if (existing != INVALID_FILE_ATTRIBUTES && !ownFile_)
            placed = ::ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                    REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr);
        if (!placed) {
            const DWORD like = ::GetFileAttributesW(WindowsPath(like_).c_str());
            if (like != INVALID_FILE_ATTRIBUTES && !(like & FILE_ATTRIBUTE_DIRECTORY) && (like & kKeptAttributes))
                ::SetFileAttributesW(temp.c_str(), like & kKeptAttributes);
            if (!::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                RaiseFromWindows(::GetLastError(), true);
        }
        tempName_.clear();
        ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE));
    }

private:
    // What stands under the target's name (again before the move: it may
    // have changed since the save began): a folder is never replaced, and a
    // file of the program's own that is a link is left alone, with the
    // reason alone ("it is a symbolic link"). Who may replace a file is the
    // file's security's to say.
    void CheckTarget() const {
        const DWORD attributes = ::GetFileAttributesW(WindowsPath(target_).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD err = ::GetLastError();
            if (IsMissing(err)) return;
            RaiseFromWindows(err, true);
        }
        if (!ownFile_) {
            if (attributes & FILE_ATTRIBUTE_DIRECTORY) RaiseNotRegularName(QFile::encodeName(target_), false);
            return;
        }
        const auto refuse = [](const char* why) {
            throw EInOutError(kFileAccessDenied, QCoreApplication::translate("RtlFile", why).toStdString());
        };
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) refuse(QT_TRANSLATE_NOOP("RtlFile", "it is a symbolic link"));
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) refuse(QT_TRANSLATE_NOOP("RtlFile", "it is a folder"));
    }

    QString TempName() const {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QString name = folder_ + u'/' + stem_;
        for (qsizetype i = 0; i < kTempLetters; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        return name;
    }

    // Held open from its creation, shared for its move only (FILE_SHARE_DELETE),
    // the file is in use to other saves' clean-up until this save closes it.
    void CreateNamed() {
        for (int attempt = 0;; ++attempt) {
            const QString name = TempName();
            handle_ = ::CreateFileW(WindowsPath(name).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE) {
                tempName_ = name;
                return;
            }
            const DWORD err = ::GetLastError();
            if ((err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) || attempt > 100) RaiseFromWindows(err, true);
        }
    }

    // Removes temporary files left by saves that did not end: only names of
    // the exact pattern the program makes, only files, and only those no
    // running save holds open (opened without sharing, to be deleted as the
    // handle closes, such a file is gone at once or not touched).
    void RemoveStaleTempFiles() const {
        const QStringList names =
            QDir(folder_).entryList({QStringLiteral(".*") + QLatin1String(kTempFileMarker) + u'*'},
                                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString& name : names) {
            if (!IsTempFileName(name.toUtf8().toStdString())) continue;
            const HANDLE stale =
                ::CreateFileW(WindowsPath(folder_ + u'/' + name).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (stale != INVALID_HANDLE_VALUE) ::CloseHandle(stale);
        }
    }

    QString target_, like_, folder_, stem_;
    bool ownFile_ = false;
    QString tempName_;  // the temporary file's name until it takes the target's place
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

TByteFile::TByteFile(QString path) : path_(std::move(path)) {}

TByteFile::~TByteFile() = default;

void TByteFile::Reset(std::uint64_t maxBytes) {
    out_.reset();
    data_.clear();
    tooLarge_ = false;
    fileSize_ = 0;
    if (path_.isEmpty()) RaiseInOutError(kFileNotFound);
    const HANDLE handle =
        ::CreateFileW(WindowsPath(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD err = ::GetLastError();
        if (QFileInfo(path_).isDir()) RaiseInOutError(kFileAccessDenied);
        RaiseFromWindows(err, false);
    }
    const HandleCloser closer{handle};
    // A device (CON, NUL, COM1), a pipe.
    if (::GetFileType(handle) != FILE_TYPE_DISK) RaiseNotRegularName(QFile::encodeName(path_), true);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size)) RaiseFromWindows(::GetLastError(), false);
    fileSize_ = static_cast<std::uint64_t>(size.QuadPart);
    if (fileSize_ > maxBytes) {
        tooLarge_ = true;
        return;
    }
    if (gByteFileBeforeReadHook) gByteFileBeforeReadHook();

    // At most maxBytes + 1 bytes: the one past the limit tells that the file
    // grew beyond it, and nothing more is needed to know that.
    const std::uint64_t want = maxBytes == kNoReadLimit ? kNoReadLimit : maxBytes + 1;
    std::string data = ReadUpTo(want, fileSize_, [handle](char* into, std::size_t n) -> std::size_t {
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, std::size_t{1} << 30));
        DWORD got = 0;
        if (!::ReadFile(handle, into, ask, &got, nullptr)) RaiseFromWindows(::GetLastError(), false);
        return got;
    });
    if (data.size() > maxBytes) {
        tooLarge_ = true;
        if (::GetFileSizeEx(handle, &size)) fileSize_ = static_cast<std::uint64_t>(size.QuadPart);
        return;
    }
    data_ = std::move(data);
}

void TByteFile::Rewrite() {
    data_.clear();
    if (path_.isEmpty()) RaiseInOutError(kInvalidFilename);
    const QFileInfo info(path_);
    if (info.isDir()) RaiseInOutError(kFileAccessDenied);
    // A file marked read-only is not replaced.
    if (info.exists() && !info.isWritable()) RaiseInOutError(kFileAccessDenied);
    // A link is followed to the file it names, which is then replaced: the link stays a link.
    QFileInfo target(path_);
    for (int depth = 0; target.isSymbolicLink(); ++depth) {
        if (depth == 40) RaiseInOutError(kInvalidFilename);
        target.setFile(target.symLinkTarget());
    }
    if (target.isDir()) RaiseInOutError(kFileAccessDenied);
    out_ = std::make_unique<SaveTarget>(target.filePath(), target.filePath(), false);
}

void TByteFile::WriteBytes(std::string_view bytes) {
    if (!out_) RaiseInOutError(kFileAccessDenied);
    out_->Write(bytes);
}

void TByteFile::Close() {
    data_.clear();
    if (!out_) return;
    const auto out = std::move(out_);  // on any failure the temporary file goes with it
    out->Commit();
}

void WriteOwnFile(const QString& path, std::string_view bytes, const QString& like) {
    if (path.isEmpty()) RaiseInOutError(kInvalidFilename);
    SaveTarget out(path, like, true);
    out.Write(bytes);
    out.Commit();
}
