// The tables opened last, newest first: kept in the settings and offered
// under File > Open Recent, with "Clear list" below them.
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

class RecentTables {
    // The texts are the main window's: its translations carry them.
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    static constexpr int kMaxRecentFiles = 8;
    // Longer entries of the list (the system's longest path is 4,096 bytes) are left out.
    static constexpr int kMaxRecentPathLength = 4096;

    // Fills `menu` from the settings. A chosen table that is still there goes
    // to `open`; one that is gone is taken off the list, with a message box
    // on `window` that says so.
    RecentTables(QMenu* menu, QWidget* window, std::function<void(const QString&)> open);

    // The list as the settings hold it, within the limits above.
    QStringList Files() const;
    // Puts the table at `path` first.
    void Add(const QString& path);

private:
    void Store(const QStringList& files);
    void UpdateMenu();
    void OpenFile(const QString& path);

    QMenu* menu_;
    QWidget* window_;
    std::function<void(const QString&)> open_;
};
