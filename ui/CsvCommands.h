// File > Export CSV... and File > Import CSV...: the table to and from a CSV
// file, each with its file dialog. An import is one step; one with problems
// lists them in a dialog that can be read and copied.
#pragma once

#include "platform/Dialogs.h"

#include <QCoreApplication>

#include <functional>

class EntryGrid;
class QUndoStack;
struct CsvImport;

class CsvCommands {
    // The texts are the main window's: its translations carry them.
    Q_DECLARE_TR_FUNCTIONS(TForm1)

public:
    // The dialogs go over `window`; what a command did goes to `feedback`.
    CsvCommands(QWidget* window, EntryGrid* grid, QUndoStack* undoStack, std::function<void(const QString&)> feedback);

    // Proposes the name of the table at `tablePath` with .csv, beside it.
    void Export(const QString& tablePath);
    void Import();

private:
    void ShowImportProblems(const QString& fileName, const CsvImport& imported);

    QWidget* window_;
    EntryGrid* grid_;
    QUndoStack* undoStack_;
    std::function<void(const QString&)> feedback_;
    TOpenDialog csvOpenDialog;
    TSaveDialog csvSaveDialog;
};
