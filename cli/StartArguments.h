// What the program was asked to do on its command line, read before any
// window or display exists: `quennel [FILE]` starts the editor (with FILE
// opened), `--help` and `--version` print and stop, and `quennel diff A B`
// compares two tables without a window.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct StartRequest {
    bool runWindow = true;
    QString file;            // the table to open at start, or empty
    QString providers;       // --providers FILE: the providers database to read, or empty
    QString output;          // for standard output before stopping
    QByteArray outputBytes;  // for standard output after it, as they are (a table written to "-")
    QString error;           // for standard error before stopping
    int exitCode = 0;        // when not running the window
};

// `arguments` as the process got them, the program's own name first.
StartRequest ParseStartArguments(const QStringList& arguments);

// Runs a command that needs no window (`diff A B`, `export TABLE [CSV]`,
// `import CSV TABLE`, `check TABLE`, each with `--codepage NAME`; `check`
// also with `--providers FILE`), filling `output`,
// `error` and `exitCode`; false when the arguments name no such command.
// A table file named like a command is given with a path ("./diff").
bool RunWindowlessCommand(const QStringList& arguments, StartRequest& result);
