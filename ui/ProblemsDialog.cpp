#include "ui/ProblemsDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString ImportSummary(const QString& fileName, const CsvImport& imported) {
    const auto count = imported.problemCount;
    QString text = ProblemsDialog::tr("%1 was not imported; the table is unchanged.").arg(fileName);
    if (!imported.cause.isEmpty()) text += u' ' + imported.cause;
    else
        text += u' ' + (count == 1 ? ProblemsDialog::tr("1 problem:")
                                   : ProblemsDialog::tr("%n problems:", nullptr, static_cast<int>(count)));
    return text;
}

QStringList ImportLines(const CsvImport& imported) {
    QStringList lines = imported.problems;
    if (const QString more = imported.MoreProblemsText(); !more.isEmpty()) lines << more;
    return lines;
}

}  // namespace

ProblemsDialog::ProblemsDialog(QWidget* parent, const QString& fileName, const CsvImport& imported)
    : ProblemsDialog(parent, tr("%1 was not imported").arg(fileName), ImportSummary(fileName, imported),
                     ImportLines(imported)) {}

ProblemsDialog::ProblemsDialog(QWidget* parent, const QString& title, const QString& text, const QStringList& problems)
    : QDialog(parent) {
    setObjectName(QStringLiteral("problemsDialog"));
    if (parent) setFont(parent->font());
    setWindowTitle(title);

    summary = new QLabel(text, this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("problems"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setWordWrap(true);
    list->setResizeMode(QListView::Adjust);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->addItems(problems);
    if (list->count() > 0) list->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    copyButton = new QPushButton(tr("&Copy"), this);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setToolTip(tr("Copies the selected problems, or every one when none is selected."));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(copyButton, QDialogButtonBox::ActionRole);
    closeButton = buttons->addButton(QDialogButtonBox::Close);
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(copyButton, &QPushButton::clicked, this, [this] {
        QStringList chosen;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) chosen << list->item(i)->text();
        QApplication::clipboard()->setText(chosen.isEmpty() ? AllText() : chosen.join(u'\n') + u'\n');
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);

    // Wide enough for the longest line, tall enough for about a dozen, and
    // never more than the screen gives; on a narrow screen the lines wrap.
    const QFontMetrics metrics = list->fontMetrics();
    int longest = metrics.horizontalAdvance(summary->text()) / 2;
    for (int i = 0; i < list->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(list->item(i)->text()));
    QSize wanted(longest + 60, metrics.lineSpacing() * 14 + 110);
    if (const QScreen* where = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QSize room = where->availableGeometry().size() * 9 / 10;
        wanted = wanted.boundedTo(room);
        setMaximumSize(where->availableGeometry().size());
    }
    resize(wanted);
}

QString ProblemsDialog::AllText() const {
    QString text = summary->text() + u'\n';
    for (int i = 0; i < list->count(); ++i) text += list->item(i)->text() + u'\n';
    return text;
}
