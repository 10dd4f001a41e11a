// `quennel pull`, `quennel push` and `quennel restore`: the phone's table
// over adb without a window (phone/PhoneSession), each with --serial S,
// --adb PATH, --timeout SECONDS and --force.
#pragma once

#include "cli/StartArguments.h"

#include <QString>
#include <QStringList>

// True when args[0] is one of the commands; `result` then holds its output
// and exit status (0 done, 1 refused or failed, 2 a usage error).
bool RunPhoneCommand(const QStringList& args, StartRequest& result);

// A command's usage, for `quennel COMMAND --help`; empty for another command.
QString PhoneCommandHelp(const QString& command);
