#include "phone/PhoneWriter.h"

#include "phone/PhoneError.h"
#include "phone/PhoneMounts.h"
#include "phone/PhonePath.h"

#include <QCoreApplication>

namespace {

QString KeptText() { return QCoreApplication::translate("Phone", "The phone keeps its old file."); }

// Runs shell commands as root: directly once adbd is root, else through su.
class RootShell {
public:
    RootShell(const PhoneLink& link, bool viaSu) : link_(link), viaSu_(viaSu) {}
    ShellResult Run(const QString& command) const {
        return link_.Shell(viaSu_ ? QStringLiteral("su -c '%1'").arg(command) : command);
    }
    bool ViaSu() const { return viaSu_; }

private:
    const PhoneLink& link_;
    bool viaSu_;
};

bool IsRoot(const ShellResult& id) { return id.text.contains(QLatin1String("uid=0")); }

// adb root where the firmware allows it, else su; raises NoRoot.
RootShell GainRoot(const PhoneLink& link) {
    link.Note(QCoreApplication::translate("Phone", "Asking the phone for root..."));
    const QString answer = QString::fromUtf8(link.Adb({QStringLiteral("root")}).output);
    if (!answer.contains(QLatin1String("cannot run as root"))) {
        link.Adb({QStringLiteral("wait-for-device")});
        if (IsRoot(link.Shell(QStringLiteral("id")))) return RootShell(link, false);
    }
    if (IsRoot(link.Shell(QStringLiteral("su -c id")))) return RootShell(link, true);
    throw PhoneError(PhoneError::Kind::NoRoot,
                     QCoreApplication::translate(
                         "Phone",
                         "The phone gives no root: adb root is refused (\"adbd cannot run as root in production "
                         "builds\") and su is not there or was refused. A rooted phone has su: allow it in its "
                         "prompt (Superuser) and try again.") +
                         u' ' + KeptText());
}

std::optional<PhoneMount> CurrentMount(const PhoneLink& link, const QString& path) {
    return MountOf(ParseMounts(link.Shell(QStringLiteral("cat /proc/mounts")).text.toUtf8()), path);
}

void Remount(const PhoneLink& link, const RootShell& root, const PhoneMount& mount, bool writable) {
    const QString mode = writable ? QStringLiteral("rw") : QStringLiteral("ro");
    // adb remount makes /system writable, and only /system is put back:
    // a table on another mount (an older phone's /a) is remounted alone.
    if (writable && !root.ViaSu() && mount.point == QLatin1String("/system")) {
        const QString answer = QString::fromUtf8(link.Adb({QStringLiteral("remount")}).output);
        const std::optional<PhoneMount> now =
            answer.contains(QLatin1String("remount succeeded")) ? CurrentMount(link, mount.point) : std::nullopt;
        if (now && !now->readOnly) return;
    }
    const QString device = IsSafePhonePath(mount.device) ? mount.device + u' ' : QString();
    root.Run(QStringLiteral("mount -o remount,%1 %2%3").arg(mode, device, CheckedPhonePath(mount.point)));
}

}  // namespace

PhoneWriteReport WritePhoneTable(const PhoneLink& link, const QString& phonePath, const QByteArray& bytes) {
    CheckedPhonePath(phonePath);
    const RootShell root = GainRoot(link);
    PhoneWriteReport report;
    report.road = root.ViaSu() ? QStringLiteral("su") : QStringLiteral("adb root");

    const std::optional<PhoneMount> before = CurrentMount(link, phonePath);
    const bool wasReadOnly = before && before->readOnly;
    // Whatever happens once the remount is asked for, the mount goes back as it was.
    const auto putMountBack = [&] {
        if (!wasReadOnly) return;
        try {
            Remount(link, root, *before, false);
            const std::optional<PhoneMount> now = CurrentMount(link, phonePath);
            if (now && !now->readOnly)
                report.mountNote = QCoreApplication::translate("Phone", "%1 stays writable until the phone restarts.")
                                       .arg(before->point);
        } catch (const PhoneError& e) {
            report.mountNote = e.Text();
        }
    };
    const QString beside = phonePath + QStringLiteral(".quennel-new");
    const QString staged = QStringLiteral("/data/local/tmp/quennel-upload.bin");
    const auto removeBeside = [&] {
        try {
            root.Run(QStringLiteral("rm %1").arg(beside));
            if (root.ViaSu()) link.Shell(QStringLiteral("rm %1").arg(staged));
        } catch (const PhoneError&) {
        }
    };
    try {
        if (wasReadOnly) {
            link.Note(QCoreApplication::translate("Phone", "Making %1 writable...").arg(before->point));
            Remount(link, root, *before, true);
            const std::optional<PhoneMount> now = CurrentMount(link, phonePath);
            if (!now || now->readOnly)
                throw PhoneError(PhoneError::Kind::RemountRefused,
                                 QCoreApplication::translate(
                                     "Phone",
                                     "The phone refused to make %1 writable (remount). Some firmwares lock the system "
                                     "partition; an unlocked or rooted firmware is needed.")
                                         .arg(before->point) +
                                     u' ' + KeptText());
        }
        if (root.ViaSu()) {
            // adbd is not root: the bytes go to a folder it may write, then
            // root copies them beside the target (Android 2.x has no cp).
            link.Push(bytes, staged);
            link.Note(QCoreApplication::translate("Phone", "Writing %1 on the phone...").arg(beside));
            const ShellResult copied = root.Run(QStringLiteral("dd if=%1 of=%2").arg(staged, beside));
            if (copied.status != 0 || copied.text.contains(QLatin1String("write:"))) {
                if (copied.text.contains(QLatin1String("No space left")))
                    throw PhoneError(PhoneError::Kind::NoSpace,
                                     QCoreApplication::translate(
                                         "Phone",
                                         "There is not enough space on the phone for %1. Free some space on that "
                                         "partition, then try again.")
                                         .arg(beside));
                throw PhoneError(PhoneError::Kind::Failed,
                                 QCoreApplication::translate("Phone", "The phone could not write %1: %2")
                                     .arg(beside, copied.text.trimmed()));
            }
            root.Run(QStringLiteral("chmod 644 %1").arg(beside));
        } else {
            link.Push(bytes, beside);
        }
        const std::optional<QByteArray> written = link.Pull(beside);
        if (!written || *written != bytes)
            throw PhoneError(
                PhoneError::Kind::NoSpace,
                QCoreApplication::translate(
                    "Phone", "The copy written on the phone (%1) is not what was sent: the partition may be full.")
                    .arg(beside));
        link.Note(QCoreApplication::translate("Phone", "Renaming it over %1...").arg(phonePath));
        const ShellResult moved = root.Run(QStringLiteral("mv %1 %2").arg(beside, phonePath));
        if (moved.status != 0)
            throw PhoneError(PhoneError::Kind::Failed,
                             QCoreApplication::translate("Phone", "The phone could not rename %1 over %2: %3")
                                 .arg(beside, phonePath, moved.text.trimmed()));
    } catch (const PhoneError& e) {
        link.IgnoreCancel();
        removeBeside();
        putMountBack();
        if (e.Text().contains(KeptText())) throw;
        throw PhoneError(e.kind(), e.Text() + u' ' + KeptText());
    }
    // Renamed: what follows puts the mount back and checks, whatever the user presses.
    link.IgnoreCancel();
    if (root.ViaSu()) link.Shell(QStringLiteral("rm %1").arg(staged));
    putMountBack();
    link.Note(QCoreApplication::translate("Phone", "Reading %1 back...").arg(phonePath));
    const std::optional<QByteArray> back = link.Pull(phonePath);
    if (!back || *back != bytes)
        throw PhoneError(PhoneError::Kind::Differs,
                         QCoreApplication::translate(
                             "Phone",
                             "WARNING: %1 on the phone was replaced, but what reads back from it is not what was "
                             "sent. Do not restart the phone: put its original back with Restore phone original "
                             "(quennel restore) first.")
                             .arg(phonePath));
    return report;
}
