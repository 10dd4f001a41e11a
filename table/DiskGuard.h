// Guards for saving over the table that was opened: whether another program
// changed the file since it was read or last written, and the backup kept
// beside it the first time it is saved over.
#pragma once

#include <QString>

#include <cstdint>

// What the system says of a file: enough to tell that it was replaced or
// written to since. A missing file has a stamp of its own (exists false).
struct DiskStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    static DiskStamp Of(const QString& path);
    bool operator==(const DiskStamp&) const = default;
};

// Where the backup of a table is kept: beside it, its name and a "~".
QString BackupPath(const QString& path);

// Copies the bytes of `path` to BackupPath(path), replacing an older backup
// only once every byte is written. Raises std::runtime_error naming the
// backup and why it could not be written.
void WriteBackup(const QString& path);

// The settings key that turns backups off (true by default).
inline constexpr char kBackupOnSaveKey[] = "backupOnSave";
