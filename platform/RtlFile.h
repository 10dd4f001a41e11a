// Binary file access in the run-time library's manner: a file of bytes that is
// opened, read or written byte by byte, tested for its end and closed, where
// every failure raises EInOutError with the run-time's error code and text.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class SaveTarget;

class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, const std::string& message) : std::runtime_error(message), ErrorCode(code) {}
    int ErrorCode;
};

// The run-time's text for an I/O error code ("File not found", "I/O error 32", ...).
std::string IoErrorText(int code);
// Raises the error for a code, optionally followed by a sentence of detail.
[[noreturn]] void RaiseInOutError(int code, const std::string& detail = {});
// Maps an operating-system error number onto a run-time error code.
// When creating a file, a missing folder on the way counts as an invalid name.
int IoCodeFromErrno(int err, bool creating);

inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kReadBeyondEof = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;

// No bound on the bytes Reset takes in.
inline constexpr std::uint64_t kNoReadLimit = std::numeric_limits<std::uint64_t>::max();

// A file of bytes. Reading takes the whole file in at Reset and hands it out
// byte by byte; writing collects the bytes beside the target and puts them in
// its place only when Close has written and flushed every one of them, so a
// failed write never leaves a half-written file behind. The new file keeps
// the replaced one's owner and group where the system allows it, and every
// mode bit, set-user-ID, set-group-ID and sticky included. Being a new file,
// it is not the replaced file's other hard links: those keep the old bytes.
class TByteFile {
public:
    explicit TByteFile(QString path);
    ~TByteFile();  // releases the handle on every path; unclosed writes are discarded
    TByteFile(const TByteFile&) = delete;
    TByteFile& operator=(const TByteFile&) = delete;

    // Opens an existing file for reading and takes in its bytes, never more
    // than maxBytes + 1 of them. Only a regular file is read, links followed:
    // anything else (a device, a FIFO, a socket) raises EInOutError
    // kFileAccessDenied with the text "<file name> is not a regular file."
    // without a byte read and without waiting for a writer; a folder raises
    // plain "File access denied". A file that holds more than maxBytes bytes,
    // by its size when opened or because it grew while being read, is not
    // taken in: TooLarge() is then true and Size() is 0.
    void Reset(std::uint64_t maxBytes = kNoReadLimit);
    // Creates the file, or replaces it on Close if it exists (links followed).
    // An existing file that is not a regular file (a device, a FIFO, a
    // socket) raises EInOutError kFileAccessDenied "<name> is not a regular
    // file", as does one that takes its place before Close.
    void Rewrite();

    // After Reset: whether the file held more than maxBytes bytes, and its
    // size as the system last gave it (for a file that grew while being read,
    // its size after the read; for a file whose size the system does not
    // know, such as one in /proc, 0).
    bool TooLarge() const { return tooLarge_; }
    std::uint64_t FileSize() const { return fileSize_; }

    // Every byte read at Reset, in one piece without a copy; closes the file.
    std::string TakeAll();
    std::size_t Size() const { return data_.size(); }

    void WriteBytes(std::string_view bytes);

    void Close();

private:
    QString path_;
    std::string data_;
    bool tooLarge_ = false;
    std::uint64_t fileSize_ = 0;
    std::unique_ptr<SaveTarget> out_;
};

// The new bytes of a file are written beside it first. Where the file system
// offers unnamed temporary files (Linux's O_TMPFILE) the bytes get a name
// only to take the file's place; elsewhere (FAT, NFS, FUSE) they are written
// under ".NAME.quennel-XXXXXX" in the file's folder, a name that a process
// killed in the middle of a save leaves behind. Every save into a folder
// first removes the names of that pattern that no running save holds (a
// save keeps a lock on its own).
inline constexpr char kTempFileMarker[] = ".quennel-";
// Test seam: when true, saves use named temporary files only, as on a file
// system without unnamed ones. False in the program.
inline bool gByteFileNamedTempOnly = false;

// Test seam: when set, a save calls it once every byte is written and the
// temporary file has its name, just before it takes the target's place.
inline std::function<void()> gByteFileBeforeRenameHook;

// Whether `name` (a name within a folder) is one the program gives its
// temporary files: "." + a name + ".quennel-" + six letters or digits. The
// target's name in it is cut so that the whole stays within 255 bytes.
bool IsTempFileName(std::string_view name);

// Test seam: when set, TByteFile::Reset calls it once it has opened and
// checked the file and before it reads a byte, so that a test can change the
// file in that window. Unset in the program.
inline std::function<void()> gByteFileBeforeReadHook;

// Writes a file that is the program's own (a backup), by its name itself,
// never through a link: what stands under the name is replaced only when it
// is a regular file of this user or of the owner of `like`. Anything else
// (a link, a folder, a device, another user's file), found before a byte is
// written or just before the rename, is left alone and raises EInOutError
// whose text is the reason alone ("it is a symbolic link"). The new file takes `like`'s owner, group and mode where the
// system allows, and takes the name only once every byte is written.
void WriteOwnFile(const QString& path, std::string_view bytes, const QString& like);

#ifdef _WIN32
// A path as Windows' wide calls take it: one longer than MAX_PATH in its
// "\\?\" form, which those calls take whole.
std::wstring WindowsPath(const QString& path);
#endif

// Whole-file helpers built on TByteFile.
std::string ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, std::string_view bytes);
