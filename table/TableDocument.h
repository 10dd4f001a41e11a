// The table being edited: its entries, the steps that changed them (an undo
// stack, clean where the opened file holds the table), the file it was
// opened from and what is known of that file on the disk, and whether its
// backup has been kept. The window and its commands act on it; the views
// show its model and follow its signals.
#pragma once

#include "table/DiskGuard.h"
#include "table/EntryModel.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TableDocument : public QObject {
    Q_OBJECT
public:
    explicit TableDocument(QObject* parent = nullptr);

    EntryModel& Model() { return *model_; }
    const EntryModel& Model() const { return *model_; }
    QUndoStack& Steps() { return *steps_; }

    // The code page the table's names are shown, typed, found, sorted and
    // exchanged as CSV in; choosing another changes no byte.
    CodePageId CodePage() const { return model_->CodePage(); }
    void SetCodePage(CodePageId page) { model_->SetCodePage(page); }

    // A table is open (it may have no entries).
    bool IsOpen() const { return open_; }
    // The file the table was opened from or first saved to; empty while none
    // is open, and for a new table that has not been saved yet.
    QString Path() const { return path_; }
    // The table has changes that the opened file has not got.
    bool Modified() const { return !steps_->isClean(); }

    // Reads `path` whole and checked, and only then makes it the open table:
    // its entries numbered in file order, no steps, the file as it is now
    // known on the disk. `read` is called as LoadTableFile calls it. A file
    // that can't be loaded raises and changes nothing.
    void Open(const QString& path, const std::function<void()>& read = {});
    // A new table with no file yet (no path): no entries, no steps. Nothing
    // is on the disk, so there is nothing to back up or to have changed there;
    // its first save (SaveTo) gives it its file.
    void New();
    // No table: no entries, no steps, no path.
    void Close();

    // Whether `path` names the opened file (through links, "..", another spelling).
    bool IsOpenedFile(const QString& path) const;
    // The opened file was changed, replaced or deleted by another program
    // since it was opened or last saved here.
    bool ChangedOnDisk() const;
    // A save over the opened file keeps a backup first, once, when asked to.
    bool BackupKept() const { return backupKept_; }
    // Keeps the bytes the table had when it was opened as the opened file's
    // backup (WriteBackup); raises EBackupRefused.
    void KeepBackup();
    // Writes the entries to `path` (SaveTable). Over the opened file the
    // steps become clean there and the file on the disk is known anew; a new
    // table takes `path` as its file so, and keeps no backup of it: the file
    // held nothing of this table before.
    void SaveTo(const QString& path);
    // The records the table held when it was opened, in file order, whatever
    // was saved since; none for a new table.
    std::vector<TableRecord> OpenedRecords() const;

signals:
    void opened(const QString& path);
    void closed();

private:
    EntryModel* model_;
    QUndoStack* steps_;
    bool open_ = false;
    QString path_;
    KnownFile onDisk_;
    // The bytes the table held when it was opened: what the backup keeps.
    std::shared_ptr<const std::string> openedBytes_;
    bool backupKept_ = false;
};
