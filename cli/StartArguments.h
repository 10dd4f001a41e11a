// What the program was asked to do on its command line, read before any
// window or display exists: `quennel [FILE]` starts the editor (with FILE
// opened, names shown through the page --codepage names), `--help` and `--version` print and stop, and `quennel diff A
// B` compares two tables without a window.
#pragma once

#include "format/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct StartRequest {
    bool runWindow = true;
    QString file;       // the table to open at start, or empty
    QString providers;  // --providers FILE: the providers database to read, or empty
    // --codepage NAME: the page the window shows names through for this run,
    // the choice under View > Code page left as it is; empty: that choice.
    std::optional<CodePageId> codePage;
    QString output;          // for standard output before stopping
    QByteArray outputBytes;  // for standard output after it, as they are (a table written to "-")
    QString error;           // for standard error before stopping
    int exitCode = 0;        // when not running the window
};

// `arguments` as the process got them, the program's own name first.
StartRequest ParseStartArguments(const QStringList& arguments);

// Runs a command that needs no window (`diff A B`, `diff TABLE` against its
// backup TABLE~, `export TABLE [CSV]`,
// `import CSV TABLE`, `check TABLE`, each with `--codepage NAME`; `check`
// also with `--providers FILE`), filling `output`,
// `error` and `exitCode`; false when the arguments name no such command.
// A table file named like a command is given with a path ("./diff").
bool RunWindowlessCommand(const QStringList& arguments, StartRequest& result);
