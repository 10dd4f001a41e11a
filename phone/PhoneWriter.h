// Writes a table over the phone's file without losing it on the way:
// - write access in the usual ways: `adb root` and `adb remount`, else su
//   with a remount of the file's mount point;
// - the new bytes go beside the target (TARGET.quennel-new), are read back,
//   and only then are renamed over it; the mount is put back as it was;
// - the target is read back and compared byte for byte with what was sent.
// Every failure before the rename leaves the phone's file as it was and says
// so; a rename followed by a wrong read-back says that the file changed and
// that Restore puts the original back.
#pragma once

#include "phone/PhoneLink.h"

#include <QByteArray>
#include <QString>

struct PhoneWriteReport {
    QString road;       // "adb root" or "su"
    QString mountNote;  // empty, or why the mount could not be put back read-only
};

PhoneWriteReport WritePhoneTable(const PhoneLink& link, const QString& phonePath, const QByteArray& bytes);
