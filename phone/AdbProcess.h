// One run of adb with an argument list (never a shell line): it is given a
// time limit, since adb waits without end on a phone in a bad state, and a
// flag the caller may set from another thread to stop it. A run blocks its
// thread, so the window runs it on a thread of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

struct AdbResult {
    int exitCode = 0;
    QByteArray output;  // standard output, then standard error
};

class AdbProcess {
public:
    AdbProcess(QString program, int timeoutMs, const std::atomic_bool* cancel)
        : program_(std::move(program)), timeoutMs_(timeoutMs), cancel_(cancel) {}

    // Raises PhoneError when adb can't be started, takes longer than the
    // time limit or is cancelled; adb's own failures are in the result.
    AdbResult Run(const QStringList& arguments) const;

    // From now on a Cancel no longer stops a run: what puts the phone back
    // as it was goes on.
    void IgnoreCancel() const { cancelIgnored_ = true; }

    const QString& Program() const { return program_; }
    int TimeoutMs() const { return timeoutMs_; }

private:
    QString program_;
    int timeoutMs_;
    const std::atomic_bool* cancel_;
    mutable bool cancelIgnored_ = false;
};

// Where adb is: `given` (--adb PATH) when not empty, else the adbPath setting,
// else adb on PATH; empty when none is there.
QString FindAdb(const QString& given);
