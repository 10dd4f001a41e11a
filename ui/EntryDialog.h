// Edit entry: the whole entry of one row in a small dialog, with the same
// kinds of fields as the "New string" group. OK asks `Accepts`, which checks
// the values as Add does and says what is wrong; the dialog stays open until
// they are taken.
#pragma once

#include "table/Editing.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>

class InputTip;

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    // The name is typed in the code page `page`.
    EntryDialog(QWidget* parent, const NewEntry& initial, CodePageId page);

    NewEntry Entry() const;
    std::function<bool(const NewEntry&)> Accepts;

    QLineEdit* nameField;
    QLineEdit* mccField;
    QLineEdit* mncField;
    QComboBox* bandField;

    void accept() override;

private:
    InputTip* tip_;
};
