#include "table/DiskGuard.h"

#include "platform/RtlFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdexcept>

#include <sys/stat.h>

DiskStamp DiskStamp::Of(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    DiskStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

QString BackupPath(const QString& path) { return path + u'~'; }

void WriteBackup(const QString& path) {
    const QString backup = BackupPath(path);
    try {
        WriteFileBytes(backup, ReadFileBytes(path));
    } catch (const std::exception& e) {
        throw std::runtime_error(QCoreApplication::translate("DiskGuard",
                                                             "The backup %1 can't be written (%2), so the table was "
                                                             "not saved; %3 is as it was.")
                                     .arg(QDir::toNativeSeparators(backup), QString::fromUtf8(e.what()),
                                          QDir::toNativeSeparators(path))
                                     .toStdString());
    }
}
