#include "platform/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

QString ProgramSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Dorvask/Quennel.conf");
}

QSettings ProgramSettings() {
    const QString path = ProgramSettingsPath();
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return QSettings(path, QSettings::IniFormat);
    // A store of this run only, in a folder of its own that goes with the process.
    static QTemporaryDir scratch;
    static const bool warned = [&path] {
        const QString text = QCoreApplication::translate(
            "Settings", "quennel: %1 is not a regular file; settings are neither read nor kept.");
        std::fprintf(stderr, "%s\n", text.arg(path).toUtf8().constData());
        return true;
    }();
    (void)warned;
    return QSettings(scratch.filePath(QStringLiteral("Quennel.conf")), QSettings::IniFormat);
}
