#include "table/DiskGuard.h"

#include "platform/RtlFile.h"
#include "table/TableFile.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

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

void ContentDigest::AddBlock(std::string_view block) {
    value_ = qHashMulti(0, value_, qHashBits(block.data(), block.size(), 0));
}

void ContentDigest::Add(std::string_view bytes) {
    length_ += bytes.size();
    if (!pending_.empty()) {
        const std::size_t take = std::min(bytes.size(), kBlock - pending_.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < kBlock) return;
        AddBlock(pending_);
        pending_.clear();
    }
    for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) AddBlock(bytes.substr(0, kBlock));
    pending_.assign(bytes);
}

QByteArray ContentDigest::Result() const {
    const std::size_t value = qHashMulti(0, value_, qHashBits(pending_.data(), pending_.size(), 0), length_);
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

QByteArray ContentDigest::Of(std::string_view bytes) {
    ContentDigest digest;
    digest.Add(bytes);
    return digest.Result();
}

bool ChangedOnDisk(const QString& path, const KnownFile& known) {
    const DiskStamp now = DiskStamp::Of(path);
    if (now != known.stamp) return true;
    if (!now.exists) return false;
    try {
        TByteFile file(path);
        file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
        if (file.TooLarge()) return true;
        const std::string bytes = file.TakeAll();
        return known.bytes ? bytes != *known.bytes : ContentDigest::Of(bytes) != known.digest;
    } catch (const std::exception&) {
        return true;
    }
}

QString BackupPath(const QString& path) { return path + u'~'; }

namespace {

// Why the name of a backup can't be taken for one, or empty when it can.
QString BackupNameRefusal(const QString& path, const QString& backup) {
    struct stat st {};
    if (::lstat(QFile::encodeName(backup).constData(), &st) != 0) return {};
    const auto text = [](const char* why) { return QCoreApplication::translate("DiskGuard", why); };
    if (S_ISLNK(st.st_mode)) return text(QT_TRANSLATE_NOOP("DiskGuard", "it is a symbolic link"));
    if (S_ISDIR(st.st_mode)) return text(QT_TRANSLATE_NOOP("DiskGuard", "it is a folder"));
    if (!S_ISREG(st.st_mode)) return text(QT_TRANSLATE_NOOP("DiskGuard", "it is not a regular file"));
    struct stat table {};
    if (st.st_uid != ::geteuid() &&
        (::stat(QFile::encodeName(path).constData(), &table) != 0 || table.st_uid != st.st_uid))
        return text(QT_TRANSLATE_NOOP("DiskGuard", "it belongs to another user"));
    return {};
}

}  // namespace

void WriteBackup(const QString& path, std::string_view opened) {
    const QString backup = BackupPath(path);
    QString why = BackupNameRefusal(path, backup);
    if (why.isEmpty()) {
        try {
            WriteOwnFile(backup, opened, path);
            return;
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
    }
    throw EBackupRefused(
        QCoreApplication::translate("DiskGuard", "The backup %1 was not written (%2); it was left as it is.")
            .arg(QDir::toNativeSeparators(backup), why)
            .toStdString());
}
