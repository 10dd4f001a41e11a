// The program's settings store: the user's "Dorvask/Quennel.conf" in the
// system's configuration folder, as QSettings("Dorvask", "Quennel") names it.
//
// Settings are read only from a regular file. Reading a FIFO waits for a
// writer that may never come, and a device may never end; when the settings
// file is anything but a regular file (links followed), the program runs with
// empty settings whose changes are not kept, and says so once on standard error.
#pragma once

#include <QSettings>

QSettings ProgramSettings();

// Where ProgramSettings keeps its file.
QString ProgramSettingsPath();
