#include "ui/EntryDialog.h"

#include "format/PlmnFormat.h"
#include "ui/InputTip.h"
#include "ui/NameInput.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>

EntryDialog::EntryDialog(QWidget* parent, const NewEntry& initial, CodePageId page) : QDialog(parent) {
    setObjectName(QStringLiteral("entryDialog"));
    setWindowTitle(tr("Edit entry"));
    nameField = new QLineEdit(initial.name, this);
    mccField = new QLineEdit(initial.mcc, this);
    mncField = new QLineEdit(initial.mnc, this);
    bandField = new QComboBox(this);
    bandField->setEditable(true);
    bandField->setInsertPolicy(QComboBox::NoInsert);
    for (int band = 1; band <= 15; ++band)
        bandField->addItem(QString::fromStdString(ByteToHex(static_cast<std::uint8_t>(band))));
    bandField->setCurrentText(initial.band);
    mccField->setMaximumWidth(60);
    mncField->setMaximumWidth(60);
    bandField->setMaximumWidth(80);

    tip_ = new InputTip(this);
    connect(LimitNameInput(*nameField, [page] { return page; }), &NameValidator::Refused, this,
            [this](const QString& why) { tip_->ShowFor(nameField, why); });

    auto* code = new QHBoxLayout;
    code->addWidget(mccField);
    code->addWidget(mncField);
    code->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(tr("Operator name:"), nameField);
    form->addRow(tr("MCC-MNC:"), code);
    form->addRow(tr("Net band:"), bandField);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &EntryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EntryDialog::reject);
    form->addRow(buttons);
}

NewEntry EntryDialog::Entry() const {
    return {nameField->text(), mccField->text(), mncField->text(), bandField->currentText()};
}

void EntryDialog::accept() {
    if (!Accepts || Accepts(Entry())) QDialog::accept();
}
