// What the program was asked to do on its command line, read before any
// window or display exists: `quennel [FILE]` starts the editor (with FILE
// opened), `--help` and `--version` print and stop.
#pragma once

#include <QString>
#include <QStringList>

struct StartRequest {
    bool runWindow = true;
    QString file;      // the table to open at start, or empty
    QString output;    // for standard output before stopping
    QString error;     // for standard error before stopping
    int exitCode = 0;  // when not running the window
};

// `arguments` as the process got them, the program's own name first.
StartRequest ParseStartArguments(const QStringList& arguments);
