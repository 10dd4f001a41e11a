#include "ui/OperatorNameCompleter.h"

#include "table/Editing.h"
#include "ui/NewStringGroup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QStringListModel>

#include <algorithm>

QStringList OfferedNames(const QStringList& names, CodePageId page) {
    QStringList offered;
    QSet<QString> seen;
    const auto offer = [&](const QString& name) {
        if (name.isEmpty() || seen.contains(name) || NameProblem(name, page)) return;
        seen.insert(name);
        offered << name;
    };
    for (const QString& name : names) {
        if (const qsizetype open = name.indexOf(QStringLiteral(" (")); open > 0 && name.endsWith(u')'))
            offer(name.left(open));
        offer(name);
    }
    return offered;
}

OperatorNameCompleter::OperatorNameCompleter(QLineEdit* name, QLineEdit* mcc, QLineEdit* mnc,
                                             std::function<QStringList(const QString& code)> namesOf,
                                             std::function<CodePageId()> page)
    : OperatorNameCompleter(
          name, [mcc, mnc] { return mcc->text() + u'-' + mnc->text(); }, std::move(namesOf), std::move(page)) {
    for (QLineEdit* field : {mcc, mnc}) connect(field, &QLineEdit::textChanged, this, [this] { Update(); });
}

OperatorNameCompleter::OperatorNameCompleter(NewStringGroup* group,
                                             std::function<QStringList(const QString& code)> namesOf,
                                             std::function<CodePageId()> page)
    : OperatorNameCompleter(
          group->NameField(), [group] { return group->Code(); }, std::move(namesOf), std::move(page)) {
    connect(group, &NewStringGroup::codeChanged, this, [this] { Update(); });
}

OperatorNameCompleter::OperatorNameCompleter(QLineEdit* name, std::function<QString()> code,
                                             std::function<QStringList(const QString& code)> namesOf,
                                             std::function<CodePageId()> page)
    : QObject(name), name_(name), code_(std::move(code)), namesOf_(std::move(namesOf)), page_(std::move(page)) {
    names_ = new QStringListModel(this);
    completer_ = new QCompleter(names_, this);
    completer_->setObjectName(QStringLiteral("operatorNames"));
    // Any part of a name finds it, in either case: "tele" offers "MTS (Mobile TeleSystems)".
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setFilterMode(Qt::MatchContains);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    name_->setCompleter(completer_);
    // The database and the code page may have changed since the code was typed.
    name_->installEventFilter(this);
    // Before the completer's own filter, which passes Enter on to the field once it took the name.
    completer_->popup()->installEventFilter(this);
    Update();
}

QStringList OperatorNameCompleter::Offered() const { return names_->stringList(); }

void OperatorNameCompleter::Update() {
    const QStringList offered = OfferedNames(namesOf_(code_()), page_());
    if (offered == names_->stringList()) return;
    names_->setStringList(offered);
    // The list shows whole names, however narrow the field.
    int widest = 0;
    for (const QString& name : offered) widest = std::max(widest, name_->fontMetrics().horizontalAdvance(name));
    completer_->popup()->setMinimumWidth(widest + 40);
}

bool OperatorNameCompleter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::FocusIn) Update();
    // Enter on an offered name takes the name and no more: the field's own
    // Enter (Add, or the dialog's OK) waits for the next one.
    QAbstractItemView* popup = completer_->popup();
    if (watched == popup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && popup->currentIndex().isValid()) {
            const QString chosen = popup->currentIndex().data(Qt::EditRole).toString();
            popup->hide();
            name_->setText(chosen);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
