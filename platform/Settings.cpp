#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

// How long a write waits for the lock file: longer than another Quennel
// holds it to write its settings, short enough not to be noticed.
constexpr int kLockWaitMs = 500;

// Whether the settings are kept, shared by every thread that reads them.
struct Store {
    std::mutex mutex;
    QString notKept;  // why not; empty while they are
    bool noticeTaken = false;
    std::unique_ptr<QTemporaryDir> scratch;  // the store of this run only, once needed

    QString ScratchPath() {
        if (!scratch) scratch = std::make_unique<QTemporaryDir>();
        return scratch->filePath(QStringLiteral("Quennel.conf"));
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

QString Text(const char* text) { return QCoreApplication::translate("Settings", text); }

// The settings as they are kept: the registry's on Windows, as Qt keeps
// them by default, a file elsewhere.
QSettings KeptSettings() {
#ifdef Q_OS_WIN
    // Qt's test mode keeps tests out of the user's own settings, as it
    // keeps them out of the user's folders elsewhere.
    return QSettings(QStringLiteral("Dorvask"),
                     QStandardPaths::isTestModeEnabled() ? QStringLiteral("Quennel-test") : QStringLiteral("Quennel"));
#else
    return QSettings(ProgramSettingsPath(), QSettings::IniFormat);
#endif
}

// From now on settings go to a copy of this run only that starts as the
// settings were (read from the file, which needs no lock).
void StopKeeping(const QString& why, bool copy) {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    if (!store.notKept.isEmpty()) return;
    store.notKept = why;
    QSettings scratch(store.ScratchPath(), QSettings::IniFormat);
    if (copy) {
        const QSettings kept = KeptSettings();
        for (const QString& key : kept.allKeys()) scratch.setValue(key, kept.value(key));
    }
    std::fprintf(
        stderr, "%s\n",
        Text(QT_TRANSLATE_NOOP("Settings", "quennel: settings are not kept: %1.")).arg(why).toUtf8().constData());
}

// Writes one key (an invalid value removes it) and says whether the store took it.
bool WriteTo(QSettings& settings, const QString& key, const QVariant& value) {
    if (value.isValid()) settings.setValue(key, value);
    else settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

#ifdef Q_OS_WIN
QString ProgramSettingsPath() { return QStringLiteral("HKEY_CURRENT_USER\\Software\\Dorvask\\Quennel"); }

// The registry needs neither a check for a regular file nor a lock file.
QSettings ProgramSettings() {
    if (SettingsNotKeptReason().isEmpty()) return KeptSettings();
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    return QSettings(store.ScratchPath(), QSettings::IniFormat);
}

bool WriteSetting(const QString& key, const QVariant& value) {
    const auto write = [&key, &value](QSettings settings) { return WriteTo(settings, key, value); };
    if (SettingsNotKeptReason().isEmpty()) {
        if (write(ProgramSettings())) return true;
        StopKeeping(Text(QT_TRANSLATE_NOOP("Settings", "%1 can't be written")).arg(ProgramSettingsPath()), true);
    }
    write(ProgramSettings());  // for this run
    return false;
}
#else
QString ProgramSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Dorvask/Quennel.conf");
}

QSettings ProgramSettings() {
    const QString path = ProgramSettingsPath();
    if (SettingsNotKeptReason().isEmpty()) {
        const QFileInfo info(path);
        if (!info.exists() || info.isFile()) return QSettings(path, QSettings::IniFormat);
        StopKeeping(Text(QT_TRANSLATE_NOOP("Settings", "%1 is not a regular file")).arg(QDir::toNativeSeparators(path)),
                    false);
    }
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    return QSettings(store.ScratchPath(), QSettings::IniFormat);
}

bool WriteSetting(const QString& key, const QVariant& value) {
    const auto write = [&key, &value](QSettings settings) { return WriteTo(settings, key, value); };
    const QString path = ProgramSettingsPath();
    if (SettingsNotKeptReason().isEmpty()) {
        // The lock is tried here, for a moment, before QSettings waits for it without end.
        (void)QDir().mkpath(QFileInfo(path).path());
        QLockFile lock(path + QStringLiteral(".lock"));
        if (!lock.tryLock(kLockWaitMs)) {
            const QString lockName = QDir::toNativeSeparators(lock.fileName());
            StopKeeping(
                lock.error() == QLockFile::LockFailedError
                    ? Text(QT_TRANSLATE_NOOP("Settings", "the lock %1 is held and can't be taken")).arg(lockName)
                    : Text(QT_TRANSLATE_NOOP("Settings", "the lock %1 can't be made")).arg(lockName),
                true);
        }
    }
    if (SettingsNotKeptReason().isEmpty()) {
        if (write(ProgramSettings())) return true;
        StopKeeping(Text(QT_TRANSLATE_NOOP("Settings", "%1 can't be written")).arg(QDir::toNativeSeparators(path)),
                    true);
    }
    write(ProgramSettings());  // for this run
    return false;
}
#endif

QString SettingsNotKeptReason() {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    return store.notKept;
}

QString TakeSettingsNotKeptNotice() {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    if (store.notKept.isEmpty() || store.noticeTaken) return {};
    store.noticeTaken = true;
    return store.notKept;
}

void RetrySettingsStore() {
    Store& store = TheStore();
    const std::lock_guard lock(store.mutex);
    store.notKept.clear();
    store.noticeTaken = false;
    store.scratch.reset();
}
