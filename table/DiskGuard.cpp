/*
 * Tells whether a table file still is what the program last knew, and writes the backup beside it.
 * ChangedOnDisk goes from cheap to costly: it compares stamps first and reads the bytes only when
 * they agree, against the opened bytes or, failing those, a ContentDigest. The digest hashes fixed
 * blocks in a chain and holds the unfinished rest until more bytes or Result come.
 */
#include "table/DiskGuard.h"

#include "platform/RtlFile.h"
#include "table/TableFile.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <QDir>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#ifdef Q_OS_WIN
// Windows says a file's size and last-write time (in 100 ns steps since 1601)
// without opening it; a file replaced by another of the same size and time
// is told by its bytes.
DiskStamp DiskStamp::Of(const QString& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(WindowsPath(path).c_str(), GetFileExInfoStandard, &data)) return {};
    DiskStamp stamp;
    stamp.exists = true;
    stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    const std::uint64_t ticks =
        (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    stamp.modifiedNs = static_cast<std::int64_t>(ticks) * 100;
    return stamp;
}
#else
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
#endif

void ContentDigest::AddBlock(std::string_view block) {
    // The value so far goes into the next one, so the same blocks in another order give another
    // digest.
    value_ = qHashMulti(0, value_, qHashBits(block.data(), block.size(), 0));
}

void ContentDigest::Add(std::string_view bytes) {
    length_ += bytes.size();
    // Filling the held block first keeps block borders at multiples of kBlock, however the bytes
    // are cut up. Pieces of 40 and 100 KiB: 24 KiB complete the first block, 64 make the second,
    // 12 stay pending.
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
    // The rest is hashed without being stored in value_, so Add may still be called after Result.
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
    // The stamps are equal here, so a file missing now was missing before too: nothing has
    // changed.
    if (!now.exists) return false;
    try {
        TByteFile file(path);
        file.Reset(static_cast<std::uint64_t>(kMaxTableFileSize));
        if (file.TooLarge()) return true;
        const std::string bytes = file.TakeAll();
        // Opened bytes are compared exactly; the digest serves only when bytes is null.
        return known.bytes ? bytes != *known.bytes : ContentDigest::Of(bytes) != known.digest;
    } catch (const std::exception&) {
        return true;
    }
}

QString BackupPath(const QString& path) { return path + u'~'; }

void WriteBackup(const QString& path, std::string_view opened) {
    const QString backup = BackupPath(path);
    try {
        WriteOwnFile(backup, opened, path);
    } catch (const std::exception& e) {
        // Every standard exception becomes EBackupRefused, so a caller can tell a failed backup
        // from other errors.
        throw EBackupRefused(
            QCoreApplication::translate("DiskGuard", "The backup %1 was not written (%2); it was left as it is.")
                .arg(QDir::toNativeSeparators(backup), QString::fromUtf8(e.what()))
                .toStdString());
    }
}
