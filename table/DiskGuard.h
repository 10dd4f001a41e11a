// Guards for saving over the table that was opened: whether another program
// changed the file since it was read or last written, and the backup kept
// beside it the first time it is saved over.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// What the system says of a file: enough to tell that it was replaced or
// written to since. A missing file has a stamp of its own (exists false).
// On Windows the size and last-write time tell it, device and inode 0.
struct DiskStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0;
    static DiskStamp Of(const QString& path);
    bool operator==(const DiskStamp&) const = default;
};

// A digest of a file's bytes, for telling them apart from other bytes that
// another program put there: fast (a table of 17 MB in well under a
// millisecond), not made to stand against someone who crafts a collision,
// and valid within one run of the program. The bytes may come in pieces of
// any sizes: the digest is that of the whole.
class ContentDigest {
public:
    void Add(std::string_view bytes);
    QByteArray Result() const;
    static QByteArray Of(std::string_view bytes);

private:
    void AddBlock(std::string_view block);
    static constexpr std::size_t kBlock = 64 * 1024;
    std::string pending_;  // the start of a block not yet whole
    std::size_t value_ = 0;
    std::uint64_t length_ = 0;
};

// What the program knows of the table file it opened or last wrote: the
// file's stamp, and its bytes (as opened) or their digest (as written).
struct KnownFile {
    DiskStamp stamp;
    std::shared_ptr<const std::string> bytes;  // as opened; or null, and
    QByteArray digest;                         // the digest of what was written
};

// Whether the file at `path` is other than `known` says: another stamp, or
// the same stamp over other bytes (a copy that put the time back, a file
// system whose times tell little). The bytes are read, at most as many as
// a table may have, only when the stamps agree; a file that can't be read
// then counts as changed.
bool ChangedOnDisk(const QString& path, const KnownFile& known);

// Where the backup of a table is kept: beside it, its name and a "~".
QString BackupPath(const QString& path);

// A backup that was not written. The message says why and that the backup
// under that name was left as it is.
class EBackupRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `opened` (the bytes the table held when it was opened) as
// BackupPath(path), with the table's owner, group and mode where the system
// allows. The backup is the program's own file: it is written under its own
// name and never through a link. An existing backup is replaced only when it
// is a regular file of this user or of the table's owner; anything else there
// (a link, a folder, a device, another user's file) is left alone and raises
// EBackupRefused, as does a write that fails.
void WriteBackup(const QString& path, std::string_view opened);

// The settings key that turns backups off (true by default).
inline constexpr char kBackupOnSaveKey[] = "backupOnSave";
