// Name inputs that take only storable names: the name field of the "New
// string" group, the entry dialog's, and the grid's in-place editor.
#pragma once

#include "format/CodePage.h"

#include <functional>

#include <QString>
#include <QValidator>

class QLineEdit;

// Refuses any change that would make a name fail NameProblem in the code
// page `page` gives (the table's, whatever it is at the time). A refused
// keystroke or paste leaves the text as it was and emits Refused with the
// reason.
class NameValidator : public QValidator {
    Q_OBJECT
public:
    NameValidator(QObject* parent, std::function<CodePageId()> page);
    State validate(QString& input, int& pos) const override;

signals:
    void Refused(const QString& message);

private:
    std::function<CodePageId()> page_;
};

// Installs a NameValidator on a name input. The validator belongs to the
// input; connect to its Refused signal to tell the user why a character was
// not taken.
NameValidator* LimitNameInput(QLineEdit& edit, std::function<CodePageId()> page);
