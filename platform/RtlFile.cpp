#include "platform/RtlFile.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return kDiskFull;
    default: return err > 0 ? err : kFileAccessDenied;
    }
}

namespace {

// Qt's file classes report failures in their own terms; the system error
// number of the failing call is still in errno when they return.
[[noreturn]] void RaiseFromErrno(int err, bool creating) {
    RaiseInOutError(IoCodeFromErrno(err, creating));
}

// Gives the new file, not yet in place, the owner, group and mode of the file
// it is to replace, as far as the system allows: a table keeps its owner when
// root saves it, and every mode bit, set-user-ID, set-group-ID and sticky too.
void KeepOwnerAndMode(int fd, const QByteArray& target) {
    struct stat st {};
    if (::stat(target.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // a new file
    // Owner first: a change of owner clears the set-ID bits that the mode
    // then puts back. Who is not root can't give a file away, but may keep
    // its group when it is one of theirs; past that the new file is theirs.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    // Best effort too: a file system without modes (FAT) refuses it.
    (void)::fchmod(fd, st.st_mode & 07777);
}

}  // namespace

// Where the bytes for one file go before they take its place.
class SaveTarget {
public:
    // Opens the temporary file beside `target` (links already followed).
    explicit SaveTarget(QByteArray target) : target_(std::move(target)) {
        const qsizetype slash = target_.lastIndexOf('/');
        folder_ = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target_.left(slash);
        base_ = slash < 0 ? target_ : target_.mid(slash + 1);
        RemoveStaleTempFiles(folder_);
#ifdef O_TMPFILE
        if (!gByteFileNamedTempOnly) {
            do {
                fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            } while (fd_ < 0 && errno == EINTR);
            if (fd_ >= 0) return;
            // Only a file system or kernel without unnamed files falls back to a name.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS)
                RaiseFromErrno(errno, true);
        }
#endif
        fd_ = CreateNamed();
    }
    ~SaveTarget() {
        if (fd_ >= 0) ::close(fd_);
        if (!tempName_.isEmpty()) ::unlink(tempName_.constData());
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                RaiseFromErrno(errno, true);
            }
            if (n == 0) RaiseInOutError(kDiskFull);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Puts the written bytes in the target's place.
    void Commit() {
        KeepOwnerAndMode(fd_, target_);
        if (::fsync(fd_) != 0 && errno != EINVAL) RaiseFromErrno(errno, true);
        if (tempName_.isEmpty()) {
            // An unnamed file gets a name of the pattern only for the rename.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
            for (int attempt = 0; tempName_.isEmpty(); ++attempt) {
                const QByteArray name = TempName();
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                    tempName_ = name;
                else if (errno != EEXIST || attempt > 100)
                    RaiseFromErrno(errno, true);
            }
        }
        if (::rename(tempName_.constData(), target_.constData()) != 0) RaiseFromErrno(errno, true);
        tempName_.clear();
        ::close(std::exchange(fd_, -1));
    }

private:
    QByteArray TempName() const {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray name = folder_ + "/." + base_ + kTempFileMarker;
        for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(62)];
        return name;
    }

    int CreateNamed() {
        for (int attempt = 0;; ++attempt) {
            const QByteArray name = TempName();
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd >= 0) {
                tempName_ = name;
                // The lock says "in use" to other saves' clean-up until this one ends.
                (void)::flock(fd, LOCK_EX | LOCK_NB);
                return fd;
            }
            if (errno != EEXIST || attempt > 100) RaiseFromErrno(errno, true);
        }
    }

    // Removes ".NAME.quennel-XXXXXX" files left by saves that did not end.
    static void RemoveStaleTempFiles(const QByteArray& folder) {
        DIR* dir = ::opendir(folder.constData());
        if (!dir) return;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            const auto marker = name.rfind(kTempFileMarker);
            if (name.size() < 2 || name[0] != '.' || marker == std::string_view::npos || marker == 0 ||
                name.size() - marker != std::char_traits<char>::length(kTempFileMarker) + 6)
                continue;
            const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
            ::close(fd);
        }
        ::closedir(dir);
    }

    QByteArray target_, folder_, base_;
    QByteArray tempName_;  // the temporary file's name while it has one; empty for an unnamed file
    int fd_ = -1;
};

TByteFile::TByteFile(QString path) : path_(std::move(path)) {}

TByteFile::~TByteFile() = default;

namespace {

// Closes a descriptor on every path out of a scope.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

[[noreturn]] void RaiseNotRegular(const QString& path) {
    throw EInOutError(kFileAccessDenied,
                      QCoreApplication::translate("RtlFile", "%1 is not a regular file.").arg(QFileInfo(path).fileName()).toStdString());
}

}  // namespace

void TByteFile::Reset(std::uint64_t maxBytes) {
    out_.reset();
    data_.clear();
    readPos_ = 0;
    reading_ = false;
    tooLarge_ = false;
    fileSize_ = 0;
    if (path_.isEmpty()) RaiseInOutError(kFileNotFound);
    // O_NONBLOCK: opening a FIFO must not wait for a writer. What was opened
    // is then judged by its descriptor, so it can't be swapped after a check.
    const QByteArray name = QFile::encodeName(path_);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        // A socket, or a device file without a device behind it.
        if (err == ENXIO || err == ENODEV || err == EOPNOTSUPP) RaiseNotRegular(path_);
        RaiseFromErrno(err, false);
    }
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) RaiseFromErrno(errno, false);
    if (S_ISDIR(st.st_mode)) RaiseInOutError(kFileAccessDenied);
    if (!S_ISREG(st.st_mode)) RaiseNotRegular(path_);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fileSize_ = static_cast<std::uint64_t>(st.st_size);
    if (fileSize_ > maxBytes) {
        tooLarge_ = true;
        reading_ = true;
        return;
    }
    if (gByteFileBeforeReadHook) gByteFileBeforeReadHook();

    // At most maxBytes + 1 bytes: the one past the limit tells that the file
    // grew beyond it, and nothing more is needed to know that.
    const std::uint64_t want = maxBytes == kNoReadLimit ? kNoReadLimit : maxBytes + 1;
    constexpr std::uint64_t kChunk = 64 * 1024;
    std::string data;
    data.resize(static_cast<std::size_t>(std::min(want, fileSize_ + 1)));
    std::uint64_t got = 0;
    while (got < want) {
        if (got == data.size()) data.resize(static_cast<std::size_t>(std::min(want, got + std::max(got, kChunk))));
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseFromErrno(errno ? errno : EIO, false);
        }
        if (n == 0) break;
        got += static_cast<std::uint64_t>(n);
    }
    data.resize(static_cast<std::size_t>(got));
    if (got > maxBytes) {
        tooLarge_ = true;
        if (::fstat(fd, &st) == 0) fileSize_ = static_cast<std::uint64_t>(st.st_size);
        reading_ = true;
        return;
    }
    data_ = std::move(data);
    reading_ = true;
}

void TByteFile::Rewrite() {
    reading_ = false;
    data_.clear();
    readPos_ = 0;
    if (path_.isEmpty()) RaiseInOutError(kInvalidFilename);
    const QFileInfo info(path_);
    if (info.isDir()) RaiseInOutError(kFileAccessDenied);
    // A file marked read-only is not replaced, whoever runs the program.
    // (The "user" bits say what this process may do, which for root is
    // everything; the owner, group and other bits are the file's own.)
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!(info.permissions() & kAnyWrite) || !info.isWritable()))
        RaiseInOutError(kFileAccessDenied);
    // A link is followed to the file it names, which is then replaced: the link stays a link.
    QFileInfo target(path_);
    for (int depth = 0; target.isSymLink(); ++depth) {
        if (depth == 40) RaiseFromErrno(ELOOP, true);
        target.setFile(target.symLinkTarget());
    }
    if (target.isDir()) RaiseInOutError(kFileAccessDenied);
    out_ = std::make_unique<SaveTarget>(QFile::encodeName(target.filePath()));
}

std::uint8_t TByteFile::Read() {
    if (!reading_ || readPos_ >= data_.size()) RaiseInOutError(kReadBeyondEof);
    return static_cast<std::uint8_t>(data_[readPos_++]);
}

std::string TByteFile::TakeAll() {
    std::string bytes = std::move(data_);
    Close();
    return bytes;
}

bool TByteFile::Eof() const { return readPos_ >= data_.size(); }

void TByteFile::WriteBytes(std::string_view bytes) {
    if (!out_) RaiseInOutError(kFileAccessDenied);
    out_->Write(bytes);
}

void TByteFile::Close() {
    reading_ = false;
    data_.clear();
    readPos_ = 0;
    if (!out_) return;
    const auto out = std::move(out_);  // on any failure the temporary file goes with it
    out->Commit();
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
    file.Close();
}
