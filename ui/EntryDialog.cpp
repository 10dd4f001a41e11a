/*
 * Shows the fields of one entry, or of a change to several, and hands what they hold to a callback
 * that decides whether the dialog may close. Each constructor makes its own text fields, calls
 * BuildFields for the shared ones and the layout, then inserts its rows into that layout. OK leads
 * to accept(), which gathers the input with Entry() or Many() according to many_. The callbacks
 * are set by the caller before exec(), and the table is changed there, not here.
 */
#include "ui/EntryDialog.h"

#include "format/PlmnFormat.h"
#include "ui/InputTip.h"
#include "ui/NameInput.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>

#include <algorithm>

EntryDialog::EntryDialog(QWidget* parent, const NewEntry& initial, CodePageId page, const QString& recordBytes)
    : QDialog(parent) {
    setWindowTitle(tr("Edit entry"));
    // Made before BuildFields because Qt's default tab order follows creation: the name comes
    // ahead of the code and band fields.
    nameField = new QLineEdit(initial.name, this);
    BuildFields();
    mccField->setText(initial.mcc);
    mncField->setText(initial.mnc);
    bandField->setCurrentText(initial.band);
    // Has to follow BuildFields, which creates the tip_ that a refused input is explained in.
    connect(LimitNameInput(*nameField, [page] { return page; }), &NameValidator::Refused, this,
            [this](const QString& why) { tip_->ShowFor(nameField, why); });

    // The bytes Save writes for the entry as it is, control bytes too: a
    // name's odd bytes show here, to be seen and copied.
    bytesField = new QLineEdit(recordBytes, this);
    bytesField->setObjectName(QStringLiteral("recordBytes"));
    bytesField->setReadOnly(true);
    bytesField->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    bytesField->setCursorPosition(0);
    // Wide enough for a short name's record whole (a long one scrolls).
    const qsizetype shown = std::min<qsizetype>(recordBytes.size(), 60);
    // Measures a run of zeros as long as the text, at most 60, plus 16 pixels to spare. "52 F0 10
    // 01 03 | F7 C5 CC" has 25 characters, so 25 zeros; a text of 200 gets the width of 60.
    bytesField->setMinimumWidth(bytesField->fontMetrics().horizontalAdvance(QString(shown, u'0')) + 16);
    bytesField->setToolTip(tr("The entry's record as the table holds it: the five fixed bytes, then the name's"));

    // The cast holds because BuildFields installed a QFormLayout on this dialog.
    auto* form = static_cast<QFormLayout*>(layout());
    form->insertRow(0, tr("Operator name:"), nameField);
    // With the name row in, the form has four rows, the buttons last; inserting at 4 - 1 = 3 puts
    // the bytes just above the buttons.
    form->insertRow(form->rowCount() - 1, tr("Record bytes:"), bytesField);
}

EntryDialog::EntryDialog(QWidget* parent, int count, CodePageId page) : QDialog(parent), many_(true) {
    setWindowTitle(tr("Edit %n entries", nullptr, count));
    findField = new QLineEdit(this);
    findField->setObjectName(QStringLiteral("findInNames"));
    replaceField = new QLineEdit(this);
    replaceField->setObjectName(QStringLiteral("replaceInNames"));
    BuildFields();
    const QString codesOff =
        tr("Codes are not changed for several entries at once: no two entries may hold one "
           "code. Edit one entry to change its code.");
    for (QLineEdit* field : {mccField, mncField}) {
        field->setEnabled(false);
        field->setToolTip(codesOff);
    }
    bandField->insertItem(0, tr("keep each row's band"));
    // The first band was current and moved to index 1 when the new item went in above it, so the
    // keep item has to be chosen explicitly.
    bandField->setCurrentIndex(0);
    bandField->setMinimumContentsLength(18);
    // Lifts the 80 pixel limit set in BuildFields, which is meant for a short band text and would
    // cut this item off.
    bandField->setMaximumWidth(QWIDGETSIZE_MAX);
    for (QLineEdit* field : {findField, replaceField})
        connect(LimitNameInput(*field, [page] { return page; }), &NameValidator::Refused, this,
                [this, field](const QString& why) { tip_->ShowFor(field, why); });
    findField->setToolTip(tr("Text replaced within each selected name (case counts); empty leaves the names"));

    auto* form = static_cast<QFormLayout*>(layout());
    form->insertRow(0, tr("Find in names:"), findField);
    form->insertRow(1, tr("Replace with:"), replaceField);
}

void EntryDialog::BuildFields() {
    setObjectName(QStringLiteral("entryDialog"));
    mccField = new QLineEdit(this);
    mncField = new QLineEdit(this);
    bandField = new QComboBox(this);
    bandField->setEditable(true);
    // A typed band stays in the edit line and never joins the list, so the item positions that
    // Many() relies on hold.
    bandField->setInsertPolicy(QComboBox::NoInsert);
    for (int band = 1; band <= 15; ++band)
        bandField->addItem(QString::fromStdString(ByteToHex(static_cast<std::uint8_t>(band))));
    mccField->setMaximumWidth(60);
    mncField->setMaximumWidth(60);
    bandField->setMaximumWidth(80);
    tip_ = new InputTip(this);

    auto* code = new QHBoxLayout;
    code->addWidget(mccField);
    code->addWidget(mncField);
    code->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(tr("MCC-MNC:"), code);
    form->addRow(tr("Net band:"), bandField);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &EntryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EntryDialog::reject);
    form->addRow(buttons);
}

// In the dialog for several entries nameField is null, and the name comes back empty.
NewEntry EntryDialog::Entry() const {
    return {nameField ? nameField->text() : QString(), mccField->text(), mncField->text(), bandField->currentText()};
}

// Both index and text are compared because typing into an editable combo box can leave the index
// at 0: "05" typed over the keep item must still count as a band for all.
EntryDialog::ManyInput EntryDialog::Many() const {
    ManyInput in;
    // The first item, as it stands, keeps each row's band; any other text is a band for all.
    if (!(bandField->currentIndex() == 0 && bandField->currentText() == bandField->itemText(0)))
        in.band = bandField->currentText();
    if (findField) in.find = findField->text();
    if (replaceField) in.replace = replaceField->text();
    return in;
}

// An unset callback lets the dialog close. One that returns false keeps it open with the input
// untouched, so the user can correct it.
void EntryDialog::accept() {
    if (many_ ? !AcceptsMany || AcceptsMany(Many()) : !Accepts || Accepts(Entry())) QDialog::accept();
}
