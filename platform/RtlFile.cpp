#include "platform/RtlFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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

}  // namespace

TByteFile::TByteFile(QString path) : path_(std::move(path)) {}

TByteFile::~TByteFile() = default;

void TByteFile::Reset() {
    out_.reset();
    data_.clear();
    readPos_ = 0;
    if (path_.isEmpty()) RaiseInOutError(kFileNotFound);
    const QFileInfo info(path_);
    if (info.isDir()) RaiseInOutError(kFileAccessDenied);
    QFile file(path_);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) RaiseFromErrno(errno ? errno : ENOENT, false);
    // The bytes go straight into place; whatever the size did not tell (a
    // file that grew, or one of no known size) is read after them.
    if (const qint64 size = file.size(); size > 0) {
        data_.resize(static_cast<std::size_t>(size));
        const qint64 got = file.read(data_.data(), size);
        if (got < 0) RaiseFromErrno(errno ? errno : EIO, false);
        data_.resize(static_cast<std::size_t>(got));
    }
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError) RaiseFromErrno(errno ? errno : EIO, false);
    data_.append(rest.constData(), static_cast<std::size_t>(rest.size()));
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
