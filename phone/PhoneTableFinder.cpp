#include "phone/PhoneTableFinder.h"

#include "phone/PhoneError.h"
#include "phone/PhonePath.h"

#include <QCoreApplication>

namespace {
const QString kTableName = QStringLiteral("plmn_text_table.bin");
}

QStringList KnownPhoneTablePaths() {
    return {QStringLiteral("/system/etc/motorola/comm_drv/plmn_text_table.bin"),
            QStringLiteral("/a/plmn_text_table.bin")};
}

QStringList TablesInListing(const QString& listing) {
    QStringList found;
    QString folder;
    for (const QString& raw : listing.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.endsWith(u':') && line.startsWith(u'/')) folder = line.chopped(1);
        else if (line == kTableName && !folder.isEmpty())
            found << (folder.endsWith(u'/') ? folder : folder + u'/') + kTableName;
    }
    return found;
}

PhoneTable FindPhoneTable(const PhoneLink& link, const QString& settingPath) {
    QStringList places = KnownPhoneTablePaths();
    if (!settingPath.isEmpty()) places.prepend(CheckedPhonePath(settingPath));
    for (const QString& place : places)
        if (const auto bytes = link.Pull(place)) return {place, *bytes, false};
    link.Note(QCoreApplication::translate("Phone", "Looking for %1 on the phone...").arg(kTableName));
    // Android 2.x has no find: a listing of the folders a firmware keeps it in.
    const ShellResult listing = link.Shell(QStringLiteral("ls -R /system /a"));
    for (const QString& place : TablesInListing(listing.text)) {
        if (!IsSafePhonePath(place)) continue;
        if (const auto bytes = link.Pull(place)) return {place, *bytes, true};
    }
    throw PhoneError(PhoneError::Kind::NotFound,
                     QCoreApplication::translate("Phone",
                                                 "The phone has no %1: not at %2, nor anywhere under /system or /a. "
                                                 "If this phone keeps it elsewhere, set that path as phoneTablePath "
                                                 "in the settings.")
                         .arg(kTableName, places.join(QStringLiteral(", "))));
}
