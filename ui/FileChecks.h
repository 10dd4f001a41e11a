// What the window checks about the files it is given: whether a file Open refused looks like CSV, whether a file
// that is there may be replaced, and what is wrong with files dropped on it.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class QWidget;

// A file Open refused that a person most likely meant to import: named .csv,
// or its first line names the columns an export writes.
bool LooksLikeCsv(const QString& path);

// Asks (over `window`) before a file that exists is replaced, with No as the
// button Enter presses; true when it may be written.
bool MayReplace(QWidget* window, const QString& path);

// Why dropping `urls` opens no table: anything but one local file that is
// no folder; empty when it opens one.
QString DropRefusal(const QList<QUrl>& urls);
