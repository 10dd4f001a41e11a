// The program's settings store: the user's "Dorvask/Quennel.conf" in the
// system's configuration folder, as QSettings("Dorvask", "Quennel") names it.
// On Windows it is the registry's HKEY_CURRENT_USER\Software\Dorvask\Quennel,
// where the file's checks and lock below have no part.
//
// Settings are read only from a regular file. Reading a FIFO waits for a
// writer that may never come, and a device may never end; when the settings
// file is anything but a regular file (links followed), the program runs with
// empty settings whose changes are not kept, and says so once on standard error.
//
// Settings are written under a lock file beside them ("Quennel.conf.lock"),
// which Qt waits for without end. A write first tries that lock for a moment
// only: where it can't be had (a folder in its place, a stale lock in a
// folder this user can't write), the settings as they are go on for this run
// from a copy whose changes are not kept, and no later write waits again.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

QSettings ProgramSettings();

// Where ProgramSettings keeps its file.
QString ProgramSettingsPath();

// Writes one setting (an invalid value removes it). False when the settings
// are not kept: the value then lasts for this run only.
bool WriteSetting(const QString& key, const QVariant& value);

// Why the settings are not kept ("the lock ... can't be taken"), once that
// is known; empty while they are.
QString SettingsNotKeptReason();

// The reason the first time it is asked for after the settings stopped
// being kept, and empty after that: what a window tells its user once.
QString TakeSettingsNotKeptNotice();

// Forgets that the settings could not be kept, so that the next write tries
// the store again, as at the start of a run. For tests, which share one process.
void RetrySettingsStore();
