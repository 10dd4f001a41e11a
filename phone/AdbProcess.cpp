/*
 * Runs adb as a child process and finds the program to run. Run blocks its thread, polling for the
 * end of the process, the cancel flag and the time limit. Failing to start, running out of time
 * and being cancelled are exceptions, while an exit code from adb is returned for the caller to
 * judge.
 */
#include "phone/AdbProcess.h"

#include "phone/PhoneError.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

AdbResult AdbProcess::Run(const QStringList& arguments) const {
    if (cancel_ && !cancelIgnored_ && cancel_->load())
        throw PhoneError(PhoneError::Kind::Cancelled, QCoreApplication::translate("Phone", "Cancelled."));
    QProcess adb;
    adb.setProcessChannelMode(QProcess::SeparateChannels);
    adb.start(program_, arguments);
    if (!adb.waitForStarted(timeoutMs_))
        throw PhoneError(
            PhoneError::Kind::NoAdb,
            QCoreApplication::translate("Phone", "adb (%1) can't be started: %2.").arg(program_, adb.errorString()));
    // The clock starts once adb is running, so the wait for the start does not use up the run's
    // time.
    QElapsedTimer clock;
    clock.start();
    // Short waits, so that a Cancel is seen at once.
    while (!adb.waitForFinished(50)) {
        const bool cancelled = cancel_ && !cancelIgnored_ && cancel_->load();
        if (!cancelled && clock.elapsed() < timeoutMs_) continue;
        adb.kill();
        // Gives the killed process up to a second to end before the QProcess is destroyed.
        adb.waitForFinished(1000);
        if (cancelled)
            throw PhoneError(PhoneError::Kind::Cancelled,
                             QCoreApplication::translate("Phone", "Cancelled while adb was at work (%1).")
                                 .arg(arguments.join(u' ')));
        throw PhoneError(
            PhoneError::Kind::TimedOut,
            QCoreApplication::translate("Phone",
                                        "adb did not answer in time (%1 s, adb %2). Unplug the phone and plug "
                                        "it in again, or run \"adb kill-server\", then try again.")
                .arg(QString::number(timeoutMs_ / 1000.0))
                .arg(arguments.join(u' ')));
    }
    AdbResult result;
    // A crashed adb has no meaningful exit code; -1 keeps it from passing for success.
    result.exitCode = adb.exitStatus() == QProcess::NormalExit ? adb.exitCode() : -1;
    result.output = adb.readAllStandardOutput() + adb.readAllStandardError();
    return result;
}

QString FindAdb(const QString& given) {
    // An explicit path that can't be run gives an empty result with no fallback, whereas an
    // unusable setting falls through to PATH.
    if (!given.isEmpty()) return QFileInfo(given).isExecutable() ? given : QString();
    const QString set = ProgramSettings().value(QStringLiteral("adbPath")).toString();
    if (!set.isEmpty() && QFileInfo(set).isExecutable()) return set;
    return QStandardPaths::findExecutable(QStringLiteral("adb"));
}
