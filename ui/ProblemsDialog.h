// The problems of a CSV file that was not imported: a one-line summary (the
// likely cause when one is known), the problems one per line in a list that
// scrolls and can be selected, and a Copy button. Never taller than the screen.
// The names a Replace all left as they were are listed the same way.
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
    // Any list of problems: the caption, the summary line and the lines.
    ProblemsDialog(QWidget* parent, const QString& title, const QString& summaryText, const QStringList& problems);

    // Every line of the list, as the Copy button puts them on the clipboard.
    QString AllText() const;

    QLabel* summary;
    QListWidget* list;
    QPushButton* copyButton;
    QPushButton* closeButton;
};
