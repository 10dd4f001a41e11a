/*
 * Ties adb runs to one chosen phone and offers file copies and shell commands on it. The
 * constructor finds adb, lists the phones and picks one; after that, Pull, Push and Shell go
 * through Adb, which adds the serial. Files pass through a temporary folder that goes away when
 * the call returns. Since exit codes alone don't tell enough, the results are also judged by adb's
 * text, by the local copy or by a status line printed on the phone.
 */
#include "phone/PhoneLink.h"

#include "phone/PhoneError.h"
#include "phone/PhonePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Shell both prints this mark and searches for it, so the two must stay the same text.
const QString kStatusMark = QStringLiteral("QUENNEL_STATUS:");

// adb's reason for a failed copy, as the user's case.
[[noreturn]] void RaiseCopyFailure(const QString& what, const QString& phonePath) {
    // The reason is recognised by adb's English words; anything else is passed on as a general
    // failure with the text itself.
    if (what.contains(QLatin1String("No space left")))
        throw PhoneError(PhoneError::Kind::NoSpace,
                         QCoreApplication::translate("Phone",
                                                     "There is not enough space on the phone for %1. Free some space "
                                                     "on that partition, then try again.")
                             .arg(phonePath));
    if (what.contains(QLatin1String("Read-only file system")))
        throw PhoneError(PhoneError::Kind::ReadOnly,
                         QCoreApplication::translate("Phone", "%1 is on a read-only file system.").arg(phonePath));
    throw PhoneError(PhoneError::Kind::Failed,
                     QCoreApplication::translate("Phone", "adb could not copy %1: %2").arg(phonePath, what.trimmed()));
}

}  // namespace

// The cancel flag is held by pointer and must outlive this object.
PhoneLink::PhoneLink(const PhoneOptions& options)
    : options_(options), adb_(FindAdb(options.adb), options.timeoutMs, options.cancel) {
    if (adb_.Program().isEmpty())
        throw PhoneError(
            PhoneError::Kind::NoAdb,
            options.adb.isEmpty()
                ? QCoreApplication::translate("Phone",
                                              "adb is not installed. Install it (sudo apt install adb), or give its "
                                              "place with --adb PATH or the adbPath setting.")
                : QCoreApplication::translate("Phone", "%1 is not a program that can be run.").arg(options.adb));
    Note(QCoreApplication::translate("Phone", "Looking for the phone..."));
    // Called on adb_ directly, because Adb would add the serial of a device_ that is not set yet.
    const AdbResult list = adb_.Run({QStringLiteral("devices"), QStringLiteral("-l")});
    const std::vector<PhoneDevice> devices = ParseAdbDevices(list.output);
    QString serial = options.serial;
    // The user is asked only when at least two phones are ready. Otherwise the serial stays empty
    // and ChooseDevice decides or raises the fitting error.
    if (serial.isEmpty() && options.choose) {
        std::vector<PhoneDevice> ready;
        for (const PhoneDevice& d : devices)
            if (d.state == QLatin1String("device")) ready.push_back(d);
        if (ready.size() > 1) {
            serial = options.choose(ready);
            if (serial.isEmpty())
                throw PhoneError(PhoneError::Kind::Cancelled, QCoreApplication::translate("Phone", "Cancelled."));
        }
    }
    // The full list goes in, not just the ready phones, so that a given serial in a bad state gets
    // its own message.
    device_ = ChooseDevice(devices, serial);
}

QString PhoneLink::AdbVersion() const {
    const QString text = QString::fromUtf8(adb_.Run({QStringLiteral("version")}).output);
    // The two patterns differ by the case of the V: the first takes "1.0.41" and the second
    // "29.0.6-debian". Without the first the result is plain "adb"; without the second the
    // brackets are left out.
    static const QRegularExpression version(QStringLiteral("version ([0-9.]+)"));
    static const QRegularExpression build(QStringLiteral("Version ([^\\s]+)"));
    const auto v = version.match(text), b = build.match(text);
    if (!v.hasMatch()) return QStringLiteral("adb");
    return b.hasMatch() ? QStringLiteral("adb %1 (%2)").arg(v.captured(1), b.captured(1))
                        : QStringLiteral("adb %1").arg(v.captured(1));
}

void PhoneLink::Note(const QString& text) const {
    if (options_.progress) options_.progress(text);
}

AdbResult PhoneLink::Adb(const QStringList& arguments) const {
    // The serial option has to come before the adb command; it keeps the run on the chosen phone
    // when several are connected.
    return adb_.Run(QStringList{QStringLiteral("-s"), device_.serial} + arguments);
}

std::optional<QByteArray> PhoneLink::Pull(const QString& phonePath) const {
    QTemporaryDir scratch;
    const QString local = scratch.filePath(QStringLiteral("pulled.bin"));
    Note(QCoreApplication::translate("Phone", "Reading %1 from the phone...").arg(phonePath));
    const AdbResult r = Adb({QStringLiteral("pull"), phonePath, local});
    const QString text = QString::fromUtf8(r.output);
    // An exit code of 0 with no local file counts as a failure too. Only a text saying that the
    // file is missing becomes nullopt, so callers can tell an absent file from a failed read.
    if (r.exitCode != 0 || !QFile::exists(local)) {
        if (text.contains(QLatin1String("does not exist")) || text.contains(QLatin1String("No such file")))
            return std::nullopt;
        throw PhoneError(
            PhoneError::Kind::Failed,
            QCoreApplication::translate("Phone", "adb could not read %1: %2").arg(phonePath, text.trimmed()));
    }
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        throw PhoneError(PhoneError::Kind::Failed,
                         QCoreApplication::translate("Phone", "The copy of %1 can't be read: %2")
                             .arg(phonePath, file.errorString()));
    return file.readAll();
}

void PhoneLink::Push(const QByteArray& bytes, const QString& phonePath) const {
    QTemporaryDir scratch;
    const QString local = scratch.filePath(QStringLiteral("push.bin"));
    QFile file(local);
    // The flush brings buffered write errors out here, before adb can send a short file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw PhoneError(PhoneError::Kind::Failed,
                         QCoreApplication::translate("Phone", "The file to send can't be written in %1: %2")
                             .arg(QDir::toNativeSeparators(scratch.path()), file.errorString()));
    file.close();
    Note(QCoreApplication::translate("Phone", "Writing %1 on the phone...").arg(phonePath));
    const AdbResult r = Adb({QStringLiteral("push"), local, phonePath});
    const QString text = QString::fromUtf8(r.output);
    // Old adb exits 0 after some failures: its text says.
    if (r.exitCode != 0 || text.contains(QLatin1String("failed to copy"))) RaiseCopyFailure(text, phonePath);
}

ShellResult PhoneLink::Shell(const QString& command) const {
    // The semicolon makes echo run even when the command fails, and $? is then the command's own
    // status. A command that ends its shell early would never reach the echo.
    const AdbResult r = Adb({QStringLiteral("shell"), command + QStringLiteral("; echo ") + kStatusMark + u'$' + u'?'});
    QString text = QString::fromUtf8(r.output);
    // Older adb ends lines with CRLF; dropping each CR leaves LF lines.
    text.remove(u'\r');
    // The last mark is the one echo printed, even if the command's output holds the same text. For
    // "abc\nQUENNEL_STATUS:1\n" the status is 1 and the text is "abc\n".
    const qsizetype mark = text.lastIndexOf(kStatusMark);
    if (mark < 0)
        throw PhoneError(PhoneError::Kind::Failed,
                         QCoreApplication::translate("Phone", "The phone's shell did not finish \"%1\": %2")
                             .arg(command, text.trimmed()));
    ShellResult result;
    bool ok = false;
    result.status = text.mid(mark + kStatusMark.size()).trimmed().toInt(&ok);
    // A failed toInt gives 0, which would read as success, hence -1.
    if (!ok) result.status = -1;
    result.text = text.left(mark);
    return result;
}
