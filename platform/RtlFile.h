// Binary file access in the run-time library's manner: a file of bytes that is
// opened, read or written byte by byte, tested for its end and closed, where
// every failure raises EInOutError with the run-time's error code and text.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class QSaveFile;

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

// A file of bytes. Reading takes the whole file in at Reset and hands it out
// byte by byte; writing collects the bytes beside the target and puts them in
// its place only when Close has written and flushed every one of them, so a
// failed write never leaves a half-written file behind.
class TByteFile {
public:
    explicit TByteFile(QString path);
    ~TByteFile();  // releases the handle on every path; unclosed writes are discarded
    TByteFile(const TByteFile&) = delete;
    TByteFile& operator=(const TByteFile&) = delete;

    void Reset();    // open an existing file for reading
    void Rewrite();  // create the file, or replace it on Close if it exists

    std::uint8_t Read();
    std::string ReadBytes(std::size_t count);
    // Every byte read at Reset, in one piece without a copy; closes the file.
    std::string TakeAll();
    bool Eof() const;
    std::size_t Position() const { return readPos_; }
    std::size_t Size() const { return data_.size(); }

    void Write(std::uint8_t b);
    void WriteBytes(std::string_view bytes);

    void Close();

private:
    QString path_;
    std::string data_;
    std::size_t readPos_ = 0;
    bool reading_ = false;
    std::unique_ptr<QSaveFile> out_;
};

// Whole-file helpers built on TByteFile.
std::string ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, std::string_view bytes);
