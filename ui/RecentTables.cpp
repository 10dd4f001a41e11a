/*
 * Keeps no copy of the list in the object: changes start from Files() or an empty list and go
 * through Store(), which writes the settings and rebuilds the menu. The menu's actions lead back
 * into OpenFile() or Store(). They hold this object's address, so it must live as long as the menu
 * can be used.
 */
#include "ui/RecentTables.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "ui/SettingsNotice.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const char* const kRecentKey = "recentFiles";

}  // namespace

RecentTables::RecentTables(QMenu* menu, QWidget* window, std::function<void(const QString&)> open)
    : menu_(menu), window_(window), open_(std::move(open)) {
    UpdateMenu();
}

QStringList RecentTables::Files() const {
    // What the settings file holds may be anything: only paths of a sane length are offered.
    QStringList files = ProgramSettings().value(kRecentKey).toStringList();
    // Unusable entries go before the list is cut, so they take no places: nine entries with one
    // empty still offer eight.
    files.removeIf([](const QString& path) { return path.isEmpty() || path.size() > kMaxRecentPathLength; });
    if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
    return files;
}

void RecentTables::Add(const QString& path) {
    // One table reached by a relative and by an absolute path becomes one entry; symbolic links
    // are not resolved.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    // Removing before prepending moves a known table to the front, and no other entry drops off a
    // full list.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kMaxRecentFiles) files.removeLast();
    Store(files);
}

void RecentTables::Store(const QStringList& files) {
    if (!WriteSetting(QLatin1String(kRecentKey), files)) TellIfSettingsNotKept(window_);
    UpdateMenu();
}

void RecentTables::UpdateMenu() {
    menu_->clear();
    const QStringList files = Files();
    for (int i = 0; i < files.size() && i < kMaxRecentFiles; ++i) {
        const QString path = files[i];
        QString shown = QDir::toNativeSeparators(path);
        // A path of 100 characters shows its first and last 38 around three dots, 79 in all. The
        // action still opens the full path.
        if (shown.size() > 80) shown = shown.left(38) + QStringLiteral("...") + shown.right(38);
        // Doubled after the shortening, so that the cut can't split a pair and leave a stray
        // mnemonic mark.
        shown.replace(u'&', QStringLiteral("&&"));
        // The path is filled in last, so a "%1" inside it is not taken for a placeholder.
        QAction* item = menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        QObject::connect(item, &QAction::triggered, menu_, [this, path] { OpenFile(path); });
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(tr("&Clear list"));
    clear->setEnabled(!files.isEmpty());
    QObject::connect(clear, &QAction::triggered, menu_, [this] { Store({}); });
}

void RecentTables::OpenFile(const QString& path) {
    // A path that is there but no table (a folder, a device) gets Open's own message.
    if (!QFileInfo::exists(path)) {
        QStringList files = Files();
        files.removeAll(path);
        Store(files);
        MessageDlg(
            window_,
            tr("%1 no longer exists. It was taken off the list of recent tables.").arg(QDir::toNativeSeparators(path)),
            TMsgDlgType::mtInformation, mbOK);
        return;
    }
    open_(path);
}
