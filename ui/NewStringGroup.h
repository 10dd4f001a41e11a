// The "New string" group of the main window: the fields of a new entry (the
// operator name, the MCC and MNC, the net band chooser) and its Add button,
// laid out by the form description Unit1.ui, which makes the group and its
// children; the group's own interface is what they hold and how they behave.
#pragma once

#include "table/Editing.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class CodeHintLabel;
class QLineEdit;
class TButton;
class TComboBox;
class TEdit;

class NewStringGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit NewStringGroup(QWidget* parent = nullptr);

    // Takes the fields and the Add button the form made inside the group;
    // once, after the form is set up. Enter in a field then clicks `add`
    // while it is enabled, as the button does.
    void TakeFields(TEdit* name, TEdit* mcc, TEdit* mnc, TComboBox* band, TButton* add);

    // What the fields hold.
    NewEntry Entry() const;
    // The MCC-MNC text the fields make ("250-01").
    QString Code() const;
    // The field an entry was refused for; null for none.
    QWidget* Field(EntryField field) const;
    // The fields forget their own typing, so that Ctrl+Z takes back the
    // table step their text went into, not the typing.
    void ForgetTyping();

    // The operator name field: only storable names go in, and the names the
    // providers database knows for the code are offered there.
    QLineEdit* NameField() const;
    // The net band chooser, which has the focus rather than its line edit.
    TComboBox* BandField() const { return band_; }
    // The fields' line edits (the band chooser's last).
    QList<QLineEdit*> TextFields() const;
    // The MCC or the MNC field has the focus.
    bool TypingCode() const;
    // The name field takes the focus with its text selected (Ctrl+N).
    void FocusName();
    // The line under the MCC-MNC fields that says what is known of the code
    // typed (CodeHints writes it).
    CodeHintLabel* Hint() const { return hint_; }

signals:
    // The MCC or the MNC text changed.
    void codeChanged();

private:
    TEdit* name_ = nullptr;
    TEdit* mcc_ = nullptr;
    TEdit* mnc_ = nullptr;
    TComboBox* band_ = nullptr;
    TButton* add_ = nullptr;
    CodeHintLabel* hint_ = nullptr;
};
