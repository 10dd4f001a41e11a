/*
 * Turns an I/O error into a message that names the file and, where the file system or the file's
 * first bytes explain the failure, adds the cause on a second line. FileErrorText builds the
 * sentence and asks FileErrorCause, which picks its checks by the error code and by the use the
 * file was put to. The look comes after the failure, so it describes the path as it is by then. No
 * state is kept between calls.
 */
#include "table/FileErrorText.h"

#include "table/FileKind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

bool ReadOnly(const QFileInfo& info) {
    // The mode's bits, as the save checks them: root may write a file that has none.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The second test catches a file that has a write bit set, but not one that lets this user
    // write.
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

}  // namespace

bool ReadOnlyTarget(const QString& path) {
    const QFileInfo info(path);
    // An existing folder or device gives false here whatever its permissions; the containing
    // folder decides only when nothing exists at the path.
    if (info.exists()) return info.isFile() && ReadOnly(info);
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && ReadOnly(folder);
}

QString FileErrorCause(int code, const QString& path, FileUse use) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.filePath());
    switch (code) {
    case kFileNotFound:
    case kInvalidFilename:
        // Tested before isDir(), which is false for a missing path too: a missing folder would
        // otherwise be called a file.
        if (!folder.exists())
            return QCoreApplication::translate("FileErrorText", "The folder %1 does not exist.").arg(folderName);
        if (!folder.isDir())
            return QCoreApplication::translate("FileErrorText", "%1 is a file, not a folder.").arg(folderName);
        return {};
    case kFileAccessDenied:
        if (info.isDir()) return QCoreApplication::translate("FileErrorText", "It is a folder.");
        if (use != FileUse::Write)
            return info.exists() && !info.isReadable()
                       ? QCoreApplication::translate("FileErrorText", "You may not read it.")
                       : QString();
        if (info.exists() && ReadOnly(info))
            return QCoreApplication::translate("FileErrorText", "The file is read-only.");
        if (!info.exists() && folder.isDir() && ReadOnly(folder))
            return QCoreApplication::translate("FileErrorText", "You may not write in the folder %1.").arg(folderName);
        return {};
    case kReadBeyondEof: {
        if (use == FileUse::Write) return {};
        const FileKind kind = KindOfFile(path);
        if (kind == FileKind::Unknown || kind == FileKind::Table) return {};
        // One arg() call fills both places in a single pass, so a file name that itself holds "%2"
        // stays as it is.
        return use == FileUse::ReadTable
                   ? QCoreApplication::translate("FileErrorText", "%1 is %2, not an operator table.")
                         .arg(info.fileName(), FileKindText(kind))
                   : QCoreApplication::translate("FileErrorText", "%1 is %2, not a CSV file.")
                         .arg(info.fileName(), FileKindText(kind));
    }
    default: return {};
    }
}

QString FileErrorText(const EInOutError& e, const QString& path, FileUse use) {
    const QString message = QString::fromUtf8(e.what());
    const QString name = QDir::toNativeSeparators(path);
    const QString base = QString::fromStdString(IoErrorText(e.ErrorCode));
    // "File not found: /t.bin." and "Read beyond end of file: /t.bin. Record 2 ... is cut off."
    QString text;
    if (message.startsWith(base)) text = base + QStringLiteral(": ") + name + message.mid(base.size());
    else if (message.contains(QFileInfo(path).fileName())) text = message;  // "t.bin is not a regular file."
    else text = name + QStringLiteral(": ") + message;
    // The bare standard text leaves nothing to follow the path, so the full stop is added here.
    if (message == base) text += u'.';
    if (const QString cause = FileErrorCause(e.ErrorCode, path, use); !cause.isEmpty()) {
        if (!text.endsWith(u'.')) text += u'.';
        text += u'\n' + cause;
    }
    return text;
}
