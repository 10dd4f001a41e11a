// The connection to one phone through adb: the device chosen, and the few
// things done with it. Files go through `adb pull` and `adb push` only,
// never through `adb shell`, which before Android 7 turns LF into CRLF in
// what it prints. A shell command is built from checked phone paths only and
// ends by printing its exit status, which that adb does not pass back.
#pragma once

#include "phone/AdbDevices.h"
#include "phone/AdbProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

struct PhoneOptions {
    QString adb;     // --adb PATH, or empty: FindAdb
    QString serial;  // --serial S, or empty: the one phone there is
    int timeoutMs = 60000;
    const std::atomic_bool* cancel = nullptr;
    std::function<void(const QString&)> progress;  // a note of what adb is doing now
    // Several phones and no serial: the serial of the one the user chose
    // (empty: none); without it, that is a PhoneError naming them.
    std::function<QString(const std::vector<PhoneDevice>&)> choose;
};

struct ShellResult {
    int status = 0;  // the command's exit status, as it printed it
    QString text;    // what it printed, errors too, in LF lines
};

class PhoneLink {
public:
    // Finds adb and the phone; raises PhoneError.
    explicit PhoneLink(const PhoneOptions& options);

    const PhoneDevice& Device() const { return device_; }
    // "adb 1.0.41 (29.0.6-debian)", from adb version.
    QString AdbVersion() const;

    // The file's bytes; nullopt when there is no such file.
    std::optional<QByteArray> Pull(const QString& phonePath) const;
    // Writes `bytes` to the phone file; raises PhoneError (read-only, no space, ...).
    void Push(const QByteArray& bytes, const QString& phonePath) const;
    // Runs `command` (made of checked paths) in the phone's shell.
    ShellResult Shell(const QString& command) const;
    // adb COMMAND with no serial-free arguments: root, remount, wait-for-device.
    AdbResult Adb(const QStringList& arguments) const;

    void Note(const QString& text) const;
    // See AdbProcess::IgnoreCancel.
    void IgnoreCancel() const { adb_.IgnoreCancel(); }

private:
    PhoneOptions options_;
    AdbProcess adb_;
    PhoneDevice device_;
};
