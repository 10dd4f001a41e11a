/*
 * Checks a name input's text with NameProblem whenever Qt validates it, and passes the reason for
 * a refusal on through a signal.
 */
#include "ui/NameInput.h"

#include "table/Editing.h"

#include <QLineEdit>

NameValidator::NameValidator(QObject* parent) : QValidator(parent) {}

QValidator::State NameValidator::validate(QString& input, int& pos) const {
    (void)pos;
    if (const auto problem = NameProblem(input)) {
        // validate is const but the signal is not, hence the cast.
        emit const_cast<NameValidator*>(this)->Refused(*problem);
        return Invalid;
    }
    return Acceptable;
}

NameValidator* LimitNameInput(QLineEdit& edit) {
    auto* validator = new NameValidator(&edit);
    edit.setValidator(validator);
    return validator;
}
