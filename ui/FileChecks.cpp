/*
 * Checks made on a path or a drop before a file is read or written: whether it looks like CSV,
 * whether an existing file may be replaced, and why a drop is refused. The functions keep no state
 * and change no file; MayReplace alone asks the user.
 */
#include "ui/FileChecks.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

bool LooksLikeCsv(const QString& path) {
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) return true;
    // Only a regular file is looked into: a FIFO or device would block the read.
    std::error_code error;
    // The error_code overload does not throw: a path that can't be examined simply counts as not
    // CSV.
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.toStdString()), error)) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray head = file.read(4096);
    // A UTF-8 byte order mark is three bytes and not part of the header text.
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    const QByteArray firstLine = head.left(head.indexOf('\n')).toLower();
    // Fields split by ',', or by ';' or tabs as spreadsheets in some locales write them.
    const bool split = firstLine.contains(',') || firstLine.contains(';') || firstLine.contains('\t');
    // A first line "MCC;MNC;Name" passes, lowercased and split by ';'. Both words and a separator
    // are required.
    return split && firstLine.contains("mcc") && firstLine.contains("mnc");
}

// A path where nothing exists yet passes without a question; otherwise only Yes does, and No is
// the default button.
bool MayReplace(QWidget* window, const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    return MessageDlg(window,
                      QCoreApplication::translate("TForm1", "%1 already exists.\nDo you want to replace it?")
                          .arg(QFileInfo(path).fileName()),
                      TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
}

// An empty result means the drop is accepted. The count is checked first, so urls[0] exists below;
// an empty list is refused too.
QString DropRefusal(const QList<QUrl>& urls) {
    if (const int count = static_cast<int>(urls.size()); count != 1)
        return QCoreApplication::translate("TForm1", "%n files were dropped. Drop one table file at a time.", nullptr,
                                           count);
    if (!urls[0].isLocalFile())
        return QCoreApplication::translate("TForm1", "%1 is not a file on this computer. Drop a table file.")
            .arg(urls[0].toString());
    if (QFileInfo(urls[0].toLocalFile()).isDir())
        return QCoreApplication::translate("TForm1", "%1 is a folder. Drop a table file.")
            .arg(QDir::toNativeSeparators(urls[0].toLocalFile()));
    return {};
}
