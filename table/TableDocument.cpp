/*
 * Keeps the open table's model, undo stack, path and disk knowledge in step. Opening reads through
 * LoadTableFile and resets the rest only after that returns. Saving goes through SaveTable and
 * updates the rest only when the target is the table's own file. ChangedOnDisk compares the disk
 * with what the last open or such a save recorded.
 */
#include "table/TableDocument.h"

#include "table/TableFile.h"

#include <QFileInfo>

TableDocument::TableDocument(QObject* parent)
    : QObject(parent), model_(new EntryModel(this)), steps_(new QUndoStack(this)) {}

void TableDocument::Open(const QString& path, const std::function<void()>& read) {
    // The stamp from before the read: a change while it is read shows as one.
    const DiskStamp stamp = DiskStamp::Of(path);
    auto bytes = LoadTableFile(*model_, path, read);  // changes nothing when the file can't be loaded
    steps_->clear();
    open_ = true;
    path_ = path;
    // onDisk_ takes its share of the bytes here, before the next line moves them away.
    onDisk_ = KnownFile{stamp, bytes, {}};
    openedBytes_ = std::move(bytes);
    backupKept_ = false;
    emit opened(path);
}

void TableDocument::New() {
    Close();
    open_ = true;
    backupKept_ = true;  // nothing to back up
    emit opened(path_);
}

void TableDocument::Close() {
    steps_->clear();
    model_->Clear();
    open_ = false;
    path_.clear();
    onDisk_ = {};
    openedBytes_.reset();
    backupKept_ = false;
    emit closed();
}

bool TableDocument::IsOpenedFile(const QString& path) const {
    if (!open_ || path_.isEmpty()) return false;
    if (path == path_) return true;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so without the first test two
    // missing files would count as one.
    return !canonical.isEmpty() && canonical == QFileInfo(path_).canonicalFilePath();
}

bool TableDocument::ChangedOnDisk() const { return open_ && !path_.isEmpty() && ::ChangedOnDisk(path_, onDisk_); }

void TableDocument::KeepBackup() {
    WriteBackup(path_, openedBytes_ ? std::string_view(*openedBytes_) : std::string_view());
    backupKept_ = true;
}

void TableDocument::SaveTo(const QString& path) {
    const bool first = open_ && path_.isEmpty();
    const bool overOpened = first || IsOpenedFile(path);
    const QByteArray written = SaveTable(*model_, path);
    // A copy saved elsewhere leaves the steps as they are, since the opened file still lacks the
    // changes.
    if (!overOpened) return;
    if (first) path_ = path;
    onDisk_ = KnownFile{DiskStamp::Of(path_), nullptr, written};
    steps_->setClean();
}

std::vector<TableRecord> TableDocument::OpenedRecords() const {
    return openedBytes_ ? ParseTable(*openedBytes_).records : std::vector<TableRecord>();
}
