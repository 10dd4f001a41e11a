// The phone's files as they were read, kept under the user's data folder
// (QStandardPaths::AppDataLocation)/phone/SERIAL/: each read that differs
// from the last one kept is a new dated file, plmn_text_table-YYYYMMDD-HHMMSS.bin,
// never overwritten (a second one in the same second is ..._002.bin, which
// sorts after it), so the first by name is the phone's original. Beside them,
// last-seen.bin holds what the phone held when it was last read or written.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class KeptOriginals {
public:
    explicit KeptOriginals(const QString& serial);

    const QString& Folder() const { return folder_; }
    // Keeps `bytes` (unless the newest kept file holds them); the kept file's path.
    QString Keep(const QByteArray& bytes) const;
    // The first file kept for this phone, or empty.
    QString Original() const;
    std::optional<QByteArray> LastSeen() const;
    void SetLastSeen(const QByteArray& bytes) const;

private:
    QString folder_;
};
