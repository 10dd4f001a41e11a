/*
 * Checks the whole text an edit would produce against NameProblem, and hands out the validator
 * that does so.
 */
#include "ui/NameInput.h"

#include "table/Editing.h"

#include <QLineEdit>

NameValidator::NameValidator(QObject* parent, std::function<CodePageId()> page)
    : QValidator(parent), page_(std::move(page)) {}

QValidator::State NameValidator::validate(QString& input, int& pos) const {
    (void)pos;
    if (const auto problem = NameProblem(input, page_())) {
        // The signal isn't const but validate is, hence the cast. Invalid makes the line edit drop
        // the change.
        emit const_cast<NameValidator*>(this)->Refused(*problem);
        return Invalid;
    }
    return Acceptable;
}

NameValidator* LimitNameInput(QLineEdit& edit, std::function<CodePageId()> page) {
    auto* validator = new NameValidator(&edit, std::move(page));
    edit.setValidator(validator);
    return validator;
}
