// The operator's own name offered in a name field: the names the providers
// database knows for the MCC-MNC typed beside it, as the field's completer.
// The names follow the code fields; a name the table's code page can't hold
// is not offered (no rule turns it into the page's letters).
#pragma once

#include "format/CodePage.h"

#include <QObject>
#include <QStringList>

#include <functional>

class NewStringGroup;
class QCompleter;
class QLineEdit;
class QStringListModel;

// The names of `names` a name field offers for a code, in their order, each
// once: each name, and before it its head when it ends in a part in
// brackets ("MTS" before "MTS (Mobile TeleSystems)"), the phone showing a
// short name; only those NameProblem takes in `page`.
QStringList OfferedNames(const QStringList& names, CodePageId page);

class OperatorNameCompleter : public QObject {
    Q_OBJECT
public:
    // `namesOf` gives the database's names of an MCC-MNC text ("250-01");
    // `page` the table's code page of the moment.
    OperatorNameCompleter(QLineEdit* name, QLineEdit* mcc, QLineEdit* mnc,
                          std::function<QStringList(const QString& code)> namesOf, std::function<CodePageId()> page);
    // The same for the name field of the "New string" group and the code typed there.
    OperatorNameCompleter(NewStringGroup* group, std::function<QStringList(const QString& code)> namesOf,
                          std::function<CodePageId()> page);

    // The names offered now.
    QStringList Offered() const;
    QCompleter* Completer() const { return completer_; }

    // Enter on an offered name puts it into the field, and does no more.
    // Takes the names for the code in the fields anew. The code fields'
    // changes and the name field's focus do so by themselves.
    void Update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `code` gives the MCC-MNC text typed beside `name`; the caller has Update follow it.
    OperatorNameCompleter(QLineEdit* name, std::function<QString()> code,
                          std::function<QStringList(const QString& code)> namesOf, std::function<CodePageId()> page);

    QLineEdit* name_;
    std::function<QString()> code_;
    std::function<QStringList(const QString&)> namesOf_;
    std::function<CodePageId()> page_;
    QCompleter* completer_;
    QStringListModel* names_;
};
