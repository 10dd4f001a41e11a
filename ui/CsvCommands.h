// File > Export CSV... and File > Import CSV...: the table to and from a CSV
// file, each with its file dialog. An import is one step; one with problems
// lists them in a dialog that can be read and copied. An import into a
// window with no table makes a new table of the CSV, with no file until it
// is saved.
#pragma once

#include "platform/Dialogs.h"

#include <QCoreApplication>

#include <functional>

class TableDocument;
struct CsvImport;

class CsvCommands {
    // The texts are the main window's: its translations carry them.
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    // The dialogs go over `window`; what a command did goes to `feedback`.
    // `newTable` makes the window show a new table (TableDocument::New) for
    // an import while none is open.
    CsvCommands(QWidget* window, TableDocument* document, std::function<void()> newTable,
                std::function<void(const QString&)> feedback);

    // Proposes the name of the table at `tablePath` with .csv, beside it.
    void Export(const QString& tablePath);
    void Import();
    // Imports the CSV file at `path` as Import does once it is chosen.
    void ImportFile(const QString& path);

private:
    void ShowImportProblems(const QString& fileName, const CsvImport& imported);

    QWidget* window_;
    TableDocument* document_;
    std::function<void()> newTable_;
    std::function<void(const QString&)> feedback_;
    TOpenDialog csvOpenDialog;
    TSaveDialog csvSaveDialog;
};
