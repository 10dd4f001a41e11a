/*
 * Asks for one line of text and leaves both judging it and going there to the Accepts callback. OK
 * runs the overridden accept, which closes the dialog on an empty answer and otherwise shows the
 * answer as the reason and stays open. Accepts is to be set before the dialog runs: without it, OK
 * closes on whatever was typed.
 */
#include "ui/GoToDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

GoToDialog::GoToDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("goToDialog"));
    if (parent) setFont(parent->font());
    setWindowTitle(tr("Go to entry"));
    auto* label = new QLabel(tr("Entry &number or MCC-MNC code:"), this);
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("goToField"));
    field->setPlaceholderText(tr("e.g. 12, 250-01 or 25001"));
    field->setToolTip(
        tr("A number goes to the entry with that sequence number; an MCC-MNC code, with or without its "
           "dash, to the entry that has it."));
    label->setBuddy(field);
    problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("goToProblem"));
    problem->setWordWrap(true);
    problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A hidden label takes no room in the layout until there is a reason to show.
    problem->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GoToDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GoToDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void GoToDialog::accept() {
    // Calling an empty std::function throws, so an unset Accepts counts as agreement.
    const QString why = Accepts ? Accepts(field->text()) : QString();
    if (why.isEmpty()) {
        // The base version closes the dialog; an unqualified call would come back here.
        QDialog::accept();
        return;
    }
    // Nothing moved: the dialog says why and the text is ready to be typed over.
    problem->setText(why);
    problem->show();
    field->setFocus();
    field->selectAll();
}
