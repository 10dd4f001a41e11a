/*
 * Stores copies of the phone's file in a folder per serial. Keep adds a dated copy when the bytes
 * differ from the newest one, and Original relies on those names sorting by time to find the
 * first. The last-seen file is separate: it is replaced each time and takes no part in that order.
 */
#include "phone/KeptOriginals.h"

#include "phone/PhoneError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Sorted by name, which is oldest first. The pattern leaves out last-seen.bin.
QStringList KeptFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("plmn_text_table-*.bin")}, QDir::Files, QDir::Name);
}

std::optional<QByteArray> ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// The text promises that the phone is untouched, so this may be raised only before anything is
// pushed.
[[noreturn]] void RaiseNotKept(const QString& path, const QString& why) {
    throw PhoneError(PhoneError::Kind::Failed,
                     QCoreApplication::translate("Phone",
                                                 "The phone's file can't be kept as %1: %2. Nothing was "
                                                 "written to the phone.")
                         .arg(QDir::toNativeSeparators(path), why));
}

}  // namespace

KeptOriginals::KeptOriginals(const QString& serial) {
    QString safe = serial;
    // The serial becomes a folder name: "AB:12" gives "AB_12". An empty one gives "_" and ".."
    // gives "_..", so the path can't climb out of the phone folder.
    for (QChar& c : safe)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.') c = u'_';
    if (safe.isEmpty() || safe.startsWith(u'.')) safe.prepend(u'_');
    folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/phone/") + safe;
}

QString KeptOriginals::Keep(const QByteArray& bytes) const {
    const QStringList kept = KeptFiles(folder_);
    // An unreadable newest file compares unequal, so the bytes are then kept anew.
    if (!kept.isEmpty() && ReadAll(folder_ + u'/' + kept.last()) == bytes) return folder_ + u'/' + kept.last();
    if (!QDir().mkpath(folder_))
        RaiseNotKept(folder_, QCoreApplication::translate("Phone", "the folder can't be made"));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1;; ++n) {
        const QString path =
            folder_ + QStringLiteral("/plmn_text_table-%1%2.bin")
                          .arg(stamp, n == 1 ? QString() : QStringLiteral("_%1").arg(n, 3, 10, QChar(u'0')));
        QFile file(path);
        // NewOnly makes the check and the creation one step, so an existing copy is never opened
        // for writing. A taken name moves on to the next, n = 2 giving the suffix "_002"; other
        // errors end the loop.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists()) continue;
            RaiseNotKept(path, file.errorString());
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString why = file.errorString();
            // A partial file left here would later be listed as a kept copy, perhaps even as the
            // original.
            file.remove();
            RaiseNotKept(path, why);
        }
        return path;
    }
}

QString KeptOriginals::Original() const {
    const QStringList kept = KeptFiles(folder_);
    return kept.isEmpty() ? QString() : folder_ + u'/' + kept.first();
}

std::optional<QByteArray> KeptOriginals::LastSeen() const {
    return ReadAll(folder_ + QStringLiteral("/last-seen.bin"));
}

void KeptOriginals::SetLastSeen(const QByteArray& bytes) const {
    QDir().mkpath(folder_);
    // QSaveFile replaces the old file only on commit, so a failed write leaves the previous
    // contents. No failure is raised to the caller.
    QSaveFile file(folder_ + QStringLiteral("/last-seen.bin"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}
