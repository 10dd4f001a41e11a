/*
 * Gives the form's fields one interface: TakeFields stores the pointers and wires the signals, and
 * the other methods read or steer the fields through them. Until it has run, the pointers are null
 * and most calls would crash.
 */
#include "ui/NewStringGroup.h"

#include "platform/Controls.h"
#include "ui/CodeHintLabel.h"

#include <QLineEdit>

NewStringGroup::NewStringGroup(QWidget* parent) : QGroupBox(parent) {}

void NewStringGroup::TakeFields(TEdit* name, TEdit* mcc, TEdit* mnc, TComboBox* band, TButton* add) {
    name_ = name;
    mcc_ = mcc;
    mnc_ = mnc;
    band_ = band;
    add_ = add;
    hint_ = new CodeHintLabel(this);
    for (QLineEdit* field : {mcc_, mnc_}) connect(field, &QLineEdit::textChanged, this, &NewStringGroup::codeChanged);
    for (QLineEdit* field : TextFields()) {
        connect(field, &QLineEdit::returnPressed, this, [this] {
            // click() goes through the button, so Enter and the mouse take the same path.
            if (add_->isEnabled()) add_->click();
        });
    }
}

NewEntry NewStringGroup::Entry() const { return {name_->text(), mcc_->text(), mnc_->text(), band_->currentText()}; }

QString NewStringGroup::Code() const { return mcc_->text() + u'-' + mnc_->text(); }

QWidget* NewStringGroup::Field(EntryField field) const {
    switch (field) {
    case EntryField::Name: return name_;
    case EntryField::Mcc: return mcc_;
    case EntryField::Mnc: return mnc_;
    case EntryField::Band: return band_;
    case EntryField::None: break;
    }
    return nullptr;
}

void NewStringGroup::ForgetTyping() {
    // Setting a line edit's text clears its undo history, even when the text is the same.
    for (QLineEdit* field : TextFields()) field->setText(field->text());
}

QLineEdit* NewStringGroup::NameField() const { return name_; }

// The chooser must be editable before TakeFields runs, as lineEdit() is null otherwise.
QList<QLineEdit*> NewStringGroup::TextFields() const { return {name_, mcc_, mnc_, band_->lineEdit()}; }

bool NewStringGroup::TypingCode() const { return mcc_->hasFocus() || mnc_->hasFocus(); }

void NewStringGroup::FocusName() {
    name_->setFocus(Qt::ShortcutFocusReason);
    name_->selectAll();
}
