// The problems of a CSV file that was not imported: a one-line summary (the
// likely cause when one is known), the problems one per line in a list that
// scrolls and can be selected, and a Copy button. Never taller than the screen.
#pragma once

#include "table/CsvTable.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class ProblemsDialog : public QDialog {
    Q_OBJECT
public:
    ProblemsDialog(QWidget* parent, const QString& fileName, const CsvImport& imported);
    // The same list under another title and summary (the rows a paste refused).
    ProblemsDialog(QWidget* parent, const QString& title, const QString& summaryText, const CsvImport& problems);

    // Every line of the list, as the Copy button puts them on the clipboard.
    QString AllText() const;

    QLabel* summary;
    QListWidget* list;
    QPushButton* copyButton;
    QPushButton* closeButton;
};
