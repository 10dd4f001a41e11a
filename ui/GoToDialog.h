// Edit > Go to entry: asks for an entry number or an MCC-MNC code. OK asks
// Accepts; while it says why not, the dialog stays open and shows that.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

class GoToDialog : public QDialog {
    Q_OBJECT
public:
    explicit GoToDialog(QWidget* parent);

    // Goes to the entry the text names; returns why not, or nothing when it went.
    std::function<QString(const QString& text)> Accepts;

    QLineEdit* field;
    QLabel* problem;

    void accept() override;
};
