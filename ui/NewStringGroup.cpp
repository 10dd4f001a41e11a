#include "ui/NewStringGroup.h"

#include "platform/Controls.h"

#include <QLineEdit>

NewStringGroup::NewStringGroup(QLineEdit* name, QLineEdit* mcc, QLineEdit* mnc, TComboBox* band)
    : name_(name), mcc_(mcc), mnc_(mnc), band_(band) {}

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
    for (QLineEdit* field : {name_, mcc_, mnc_, band_->lineEdit()}) field->setText(field->text());
}
