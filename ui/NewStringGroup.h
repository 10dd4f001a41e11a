// The "New string" group's fields, as the add command reads them: the
// operator name, the MCC and MNC, and the net band chooser.
#pragma once

#include "table/Editing.h"

#include <QString>

class QLineEdit;
class QWidget;
class TComboBox;

class NewStringGroup {
public:
    NewStringGroup(QLineEdit* name, QLineEdit* mcc, QLineEdit* mnc, TComboBox* band);

    // What the fields hold.
    NewEntry Entry() const;
    // The MCC-MNC text the fields make ("250-01").
    QString Code() const;
    // The field an entry was refused for; null for none.
    QWidget* Field(EntryField field) const;
    // The fields forget their own typing, so that Ctrl+Z takes back the
    // table step their text went into, not the typing.
    void ForgetTyping();

private:
    QLineEdit* name_;
    QLineEdit* mcc_;
    QLineEdit* mnc_;
    TComboBox* band_;
};
