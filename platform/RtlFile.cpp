#include "platform/RtlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string IoErrorText(int code) {
    switch (code) {
    case kFileNotFound: return "File not found";
    case kInvalidFilename: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kFileAccessDenied: return "File access denied";
    case kReadBeyondEof: return "Read beyond end of file";
    case kDiskFull: return "Disk full";
    case kInvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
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
// root saves it, and its set-user-ID, set-group-ID and sticky bits (the save
// file itself only copies the read, write and execute bits).
void KeepOwnerAndMode(QSaveFile& out, const QString& target) {
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;  // a new file
    const int fd = static_cast<int>(out.handle());
    if (fd < 0) return;
    // Owner first: a change of owner clears the set-ID bits that the mode
    // then puts back. Who is not root can't give a file away, but may keep
    // its group when it is one of theirs; past that the new file is theirs.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    // Best effort too: a file system without modes (FAT) refuses it, and the
    // save file has already copied what it could.
    (void)::fchmod(fd, st.st_mode & 07777);
}

}  // namespace

TByteFile::TByteFile(QString path) : path_(std::move(path)) {}

TByteFile::~TByteFile() = default;

namespace {

// Closes a descriptor on every path out of a scope.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

[[noreturn]] void RaiseNotRegular(const QString& path) {
    throw EInOutError(kFileAccessDenied, QFileInfo(path).fileName().toStdString() + " is not a regular file.");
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
    auto out = std::make_unique<QSaveFile>(path_);
    errno = 0;
    if (!out->open(QIODevice::WriteOnly)) RaiseFromErrno(errno ? errno : EACCES, true);
    out_ = std::move(out);
}

std::uint8_t TByteFile::Read() {
    if (!reading_ || readPos_ >= data_.size()) RaiseInOutError(kReadBeyondEof);
    return static_cast<std::uint8_t>(data_[readPos_++]);
}

std::string TByteFile::ReadBytes(std::size_t count) {
    if (!reading_ || data_.size() - readPos_ < count) RaiseInOutError(kReadBeyondEof);
    std::string bytes = data_.substr(readPos_, count);
    readPos_ += count;
    return bytes;
}

std::string TByteFile::TakeAll() {
    std::string bytes = std::move(data_);
    Close();
    return bytes;
}

bool TByteFile::Eof() const { return readPos_ >= data_.size(); }

void TByteFile::Write(std::uint8_t b) {
    const char c = static_cast<char>(b);
    WriteBytes(std::string_view(&c, 1));
}

void TByteFile::WriteBytes(std::string_view bytes) {
    if (!out_) RaiseInOutError(kFileAccessDenied);
    errno = 0;
    const qint64 written = out_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written < 0) RaiseFromErrno(errno ? errno : EIO, true);
    if (written != static_cast<qint64>(bytes.size())) RaiseInOutError(kDiskFull);
}

void TByteFile::Close() {
    reading_ = false;
    data_.clear();
    readPos_ = 0;
    if (!out_) return;
    auto out = std::move(out_);
    // Flush first: a commit does not report a write error that only shows
    // when its buffer is flushed, and would put the short file in place.
    errno = 0;
    if (!out->flush()) {
        const int err = errno;
        out->cancelWriting();
        RaiseFromErrno(err ? err : ENOSPC, true);
    }
    KeepOwnerAndMode(*out, path_);
    errno = 0;
    if (!out->commit()) {
        const int err = errno;
        out->cancelWriting();
        RaiseFromErrno(err ? err : ENOSPC, true);
    }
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
