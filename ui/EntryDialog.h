// Edit entry: the whole entry of one row in a small dialog, with the same
// kinds of fields as the "New string" group and the record's bytes below
// them, read-only. OK asks `Accepts`, which checks the values as Add does
// and says what is wrong; the dialog stays open until they are taken.
//
// On several rows the dialog changes what they share: a band for all of
// them (each keeps its own at first) and a text replaced within each name.
// The code fields are off there: no two entries may hold one code. OK asks
// `AcceptsMany`.
#pragma once

#include "table/Editing.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <optional>

class InputTip;

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    // The name is typed in the code page `page`; `recordBytes` is the
    // record's bytes as text (RecordBytesText).
    EntryDialog(QWidget* parent, const NewEntry& initial, CodePageId page, const QString& recordBytes = {});
    // The dialog for `count` selected entries.
    EntryDialog(QWidget* parent, int count, CodePageId page);

    NewEntry Entry() const;
    std::function<bool(const NewEntry&)> Accepts;

    // What the dialog for several entries says to change.
    struct ManyInput {
        std::optional<QString> band;  // the band text for all; nullopt keeps each row's band
        QString find;                 // the text replaced within each name; empty leaves the names
        QString replace;
    };
    ManyInput Many() const;
    std::function<bool(const ManyInput&)> AcceptsMany;

    QLineEdit* nameField = nullptr;  // one entry only
    QLineEdit* mccField;
    QLineEdit* mncField;
    QComboBox* bandField;
    QLineEdit* findField = nullptr;     // several entries only
    QLineEdit* replaceField = nullptr;  // several entries only
    QLineEdit* bytesField = nullptr;    // one entry only: the record's bytes, read-only

    void accept() override;

private:
    // The code and band fields, the buttons and the layout both kinds share.
    void BuildFields();
    InputTip* tip_;
    bool many_ = false;
};
