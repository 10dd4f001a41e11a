/*
 * Reads the phone's mount table and finds the mount that a path lies on.
 */
#include "phone/PhoneMounts.h"

#include <QRegularExpression>
#include <QStringList>

std::vector<PhoneMount> ParseMounts(const QByteArray& procMounts) {
    std::vector<PhoneMount> mounts;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& raw : QString::fromUtf8(procMounts).split(u'\n')) {
        const QStringList words = raw.trimmed().split(blanks);
        if (words.size() < 4 || !words[1].startsWith(u'/')) continue;
        // The options are compared whole, so "ro,relatime" is read-only but "rw,errors=remount-ro"
        // is not.
        mounts.push_back({words[0], words[1], words[3].split(u',').contains(QLatin1String("ro"))});
    }
    return mounts;
}

std::optional<PhoneMount> MountOf(const std::vector<PhoneMount>& mounts, const QString& path) {
    std::optional<PhoneMount> best;
    for (const PhoneMount& m : mounts) {
        // The closing slash keeps "/system" from matching "/system2/x". For "/system/etc/a" both
        // "/" and "/system" match, and the longer wins.
        const QString point = m.point.endsWith(u'/') ? m.point : m.point + u'/';
        if (!(path + u'/').startsWith(point)) continue;
        if (!best || m.point.size() > best->point.size()) best = m;
    }
    return best;
}
