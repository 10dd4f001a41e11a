// The byte file on Linux: unnamed temporary files where the file system has
// them, descriptors, advisory locks on the temporary files, owners and modes.
#include "platform/RtlFile.h"
#include "platform/RtlFileParts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace RtlFileParts;

namespace {

// Gives the new file, not yet in place, the owner, group and mode of `like`
// (the file it is to replace, or the table a backup is kept for), as far as
// the system allows: a table keeps its owner when root saves it, and every
// mode bit, set-user-ID, set-group-ID and sticky too.
void KeepOwnerAndMode(int fd, const QByteArray& like) {
    struct stat st {};
    if (::stat(like.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // a new file
    // Owner first: a change of owner clears the set-ID bits that the mode
    // then puts back. Who is not root can't give a file away, but may keep
    // its group when it is one of theirs; past that the new file is theirs.
    // Where neither is allowed, the new file stays the saving user's, in their group.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0);
    // Best effort too: a file system without modes (FAT) refuses it.
    (void)::fchmod(fd, st.st_mode & 07777);
}

}  // namespace

// Where the bytes for one file go before they take its place.
class SaveTarget {
public:
    // Opens the temporary file beside `target`: for a table, the file its
    // links lead to; for a file of the program's own (ownFile), the name
    // itself, which is never followed. The new file takes the owner, group
    // and mode of `like`.
    SaveTarget(QByteArray target, QByteArray like, bool ownFile)
        : target_(std::move(target)), like_(std::move(like)), ownFile_(ownFile) {
        const qsizetype slash = target_.lastIndexOf('/');
        folder_ = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target_.left(slash);
        stem_ = TempNameStem(slash < 0 ? target_ : target_.mid(slash + 1));
        if (ownFile_) CheckTarget();  // before a byte is written
        RemoveStaleTempFiles(folder_);
#ifdef O_TMPFILE
        if (!gByteFileNamedTempOnly) {
            do {
                fd_ = ::open(folder_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            } while (fd_ < 0 && errno == EINTR);
            if (fd_ >= 0) {
                // Held from the start: once the file has a name, other saves' clean-up sees it in use.
                (void)::flock(fd_, LOCK_EX | LOCK_NB);
                return;
            }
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
        KeepOwnerAndMode(fd_, like_);
        if (::fsync(fd_) != 0 && errno != EINVAL) RaiseFromErrno(errno, true);
        if (tempName_.isEmpty()) {
            // An unnamed file gets a name of the pattern only for the rename.
            const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
            for (int attempt = 0; tempName_.isEmpty(); ++attempt) {
                const QByteArray name = TempName();
                if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                    tempName_ = name;
                else if (errno != EEXIST || attempt > 100) RaiseFromErrno(errno, true);
            }
        }
        if (gByteFileBeforeRenameHook) gByteFileBeforeRenameHook();
        CheckTarget();
        if (::rename(tempName_.constData(), target_.constData()) != 0) RaiseFromErrno(errno, true);
        tempName_.clear();
        ::close(std::exchange(fd_, -1));
    }

private:
    // What stands under the target's name (again before the rename: it may
    // have changed since the save began): only a regular file is replaced,
    // and a file of the program's own only when it is one of this user's or
    // of the owner of the file it is kept for. A refused file of the
    // program's own raises with the reason alone ("it is a symbolic link").
    void CheckTarget() const {
        struct stat st {};
        if (::lstat(target_.constData(), &st) != 0) {
            if (errno == ENOENT) return;
            RaiseFromErrno(errno, true);
        }
        if (!ownFile_) {
            if (!S_ISREG(st.st_mode)) RaiseNotRegularName(target_, false);
            return;
        }
        const auto refuse = [](const char* why) {
            throw EInOutError(kFileAccessDenied, QCoreApplication::translate("RtlFile", why).toStdString());
        };
        if (S_ISLNK(st.st_mode)) refuse(QT_TRANSLATE_NOOP("RtlFile", "it is a symbolic link"));
        if (S_ISDIR(st.st_mode)) refuse(QT_TRANSLATE_NOOP("RtlFile", "it is a folder"));
        if (!S_ISREG(st.st_mode)) refuse(QT_TRANSLATE_NOOP("RtlFile", "it is not a regular file"));
        struct stat like {};
        if (st.st_uid != ::geteuid() && (::stat(like_.constData(), &like) != 0 || like.st_uid != st.st_uid))
            refuse(QT_TRANSLATE_NOOP("RtlFile", "it belongs to another user"));
    }

    QByteArray TempName() const {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray name = folder_ + '/' + stem_;
        for (qsizetype i = 0; i < kTempLetters; ++i) name += kLetters[QRandomGenerator::global()->bounded(62)];
        return name;
    }

    int CreateNamed() {
        for (int attempt = 0;; ++attempt) {
            const QByteArray name = TempName();
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            if (fd < 0) {
                if (errno != EEXIST || attempt > 100) RaiseFromErrno(errno, true);
                continue;
            }
            // The lock says "in use" to other saves' clean-up until this one
            // ends. Between the file's creation and the lock, another save's
            // clean-up may have taken it for a leftover: then it holds the
            // lock (and removes the file), or has removed it, and the save
            // starts over with a new name. A file system without locks
            // leaves files unlocked, and clean-up then removes none.
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if ((locked || errno != EWOULDBLOCK) && StillNamed(fd, name)) {
                tempName_ = name;
                return fd;
            }
            ::close(fd);
            if (attempt > 100) RaiseInOutError(kFileAccessDenied);
        }
    }

    static bool StillNamed(int fd, const QByteArray& name) {
        struct stat open {
        }, named{};
        return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::lstat(name.constData(), &named) == 0 &&
               named.st_dev == open.st_dev && named.st_ino == open.st_ino;
    }

    // Removes temporary files left by saves that did not end: only names of
    // the exact pattern the program makes, only regular files of this user,
    // and only those no running save holds locked.
    static void RemoveStaleTempFiles(const QByteArray& folder) {
        DIR* dir = ::opendir(folder.constData());
        if (!dir) return;
        while (const dirent* entry = ::readdir(dir)) {
            if (!IsTempFileName(entry->d_name)) continue;
            const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                ::flock(fd, LOCK_EX | LOCK_NB) == 0)
                (void)::unlinkat(::dirfd(dir), entry->d_name, 0);
            ::close(fd);
        }
        ::closedir(dir);
    }

    QByteArray target_, like_, folder_, stem_;
    bool ownFile_ = false;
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

[[noreturn]] void RaiseNotRegular(const QString& path) { RaiseNotRegularName(QFile::encodeName(path), true); }

}  // namespace

void TByteFile::Reset(std::uint64_t maxBytes) {
    out_.reset();
    data_.clear();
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
        return;
    }
    if (gByteFileBeforeReadHook) gByteFileBeforeReadHook();

    // At most maxBytes + 1 bytes: the one past the limit tells that the file
    // grew beyond it, and nothing more is needed to know that.
    const std::uint64_t want = maxBytes == kNoReadLimit ? kNoReadLimit : maxBytes + 1;
    std::string data = ReadUpTo(want, fileSize_, [fd](char* into, std::size_t n) -> std::size_t {
        for (;;) {
            const ssize_t got = ::read(fd, into, n);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) RaiseFromErrno(errno ? errno : EIO, false);
        }
    });
    if (data.size() > maxBytes) {
        tooLarge_ = true;
        if (::fstat(fd, &st) == 0) fileSize_ = static_cast<std::uint64_t>(st.st_size);
        return;
    }
    data_ = std::move(data);
}

void TByteFile::Rewrite() {
    data_.clear();
    if (path_.isEmpty()) RaiseInOutError(kInvalidFilename);
    const QFileInfo info(path_);
    if (info.isDir()) RaiseInOutError(kFileAccessDenied);
    // A file marked read-only is not replaced, whoever runs the program.
    // (The "user" bits say what this process may do, which for root is
    // everything; the owner, group and other bits are the file's own.)
    constexpr auto kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!(info.permissions() & kAnyWrite) || !info.isWritable())) RaiseInOutError(kFileAccessDenied);
    // A link is followed to the file it names, which is then replaced: the link stays a link.
    QFileInfo target(path_);
    for (int depth = 0; target.isSymLink(); ++depth) {
        if (depth == 40) RaiseFromErrno(ELOOP, true);
        target.setFile(target.symLinkTarget());
    }
    if (target.isDir()) RaiseInOutError(kFileAccessDenied);
    // A device, a FIFO or a socket is never replaced by a regular file.
    const QByteArray name = QFile::encodeName(target.filePath());
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        RaiseNotRegularName(QFile::encodeName(path_), false);
    out_ = std::make_unique<SaveTarget>(name, name, false);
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
    SaveTarget out(QFile::encodeName(path), QFile::encodeName(like), true);
    out.Write(bytes);
    out.Commit();
}
