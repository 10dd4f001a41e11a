#include "platform/Settings.h"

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
        std::fprintf(stderr, "quennel: %s is not a regular file; settings are neither read nor kept.\n",
                     QFile::encodeName(path).constData());
        return true;
    }();
    (void)warned;
    return QSettings(scratch.filePath(QStringLiteral("Quennel.conf")), QSettings::IniFormat);
}
