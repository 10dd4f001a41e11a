// The phone's mounts, as /proc/mounts lists them, and the one a file is on.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct PhoneMount {
    QString device, point;
    bool readOnly = false;
};

std::vector<PhoneMount> ParseMounts(const QByteArray& procMounts);

// The mount holding `path` (the longest mount point above it).
std::optional<PhoneMount> MountOf(const std::vector<PhoneMount>& mounts, const QString& path);
