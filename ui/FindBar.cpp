/*
 * Lays a find line and a replace line over the bottom edge of another widget and turns typing,
 * clicks and keys in them into signals; the finding and replacing are left to whoever connects to
 * those. The constructor builds both lines at once, and opening only chooses whether the second
 * one shows before the bar is measured and placed. One event filter serves two ends: on the
 * covered widget it keeps the bar in position and closes it when that widget hides, and on the two
 * text fields it reads Escape and Enter.
 */
#include "ui/FindBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// The bar is a sibling of `over`, not its child, so both geometries are in the same coordinates,
// which Place relies on.
FindBar::FindBar(QWidget* over) : QWidget(over->parentWidget()), over_(over) {
    setObjectName(QStringLiteral("findBar"));
    // Without a filled background the widget underneath would show through between the controls.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(2);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(4);
    lines->addLayout(layout);
    auto* label = new QLabel(tr("Find:"), this);
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("findField"));
    field->setPlaceholderText(tr("name, MCC-MNC or band"));
    // The clear button's icon comes from the icon theme, which Qt reads on
    // first use: it is set up when the bar first opens, not at start-up.
    count = new QLabel(this);
    count->setObjectName(QStringLiteral("findCount"));
    count->setMinimumWidth(90);
    regexOption = new QCheckBox(tr("Rege&x"), this);
    regexOption->setObjectName(QStringLiteral("regexOption"));
    regexOption->setToolTip(
        tr("The find text is a regular expression, e.g. ^MTS or (\\w+) (\\d+); it finds in "
           "names only."));
    caseOption = new QCheckBox(tr("Match ca&se"), this);
    caseOption->setObjectName(QStringLiteral("caseOption"));
    caseOption->setToolTip(tr("Capital and small letters count as different; the find looks in names only."));
    layout->addWidget(label);
    layout->addWidget(field, 1);
    layout->addWidget(regexOption);
    layout->addWidget(caseOption);
    layout->addWidget(count);
    connect(field, &QLineEdit::textChanged, this, &FindBar::TextChanged);
    field->installEventFilter(this);
    for (QCheckBox* option : {regexOption, caseOption})
        connect(option, &QCheckBox::toggled, this, &FindBar::OptionsChanged);

    replaceRow = new QWidget(this);
    auto* replaceLine = new QHBoxLayout(replaceRow);
    replaceLine->setContentsMargins(0, 0, 0, 0);
    replaceLine->setSpacing(4);
    auto* replaceLabel = new QLabel(tr("Replace &with:"), replaceRow);
    replaceField = new QLineEdit(replaceRow);
    replaceField->setObjectName(QStringLiteral("replaceField"));
    replaceField->setToolTip(
        tr("What takes the place of each match in the names of the rows shown. With Regex on, \\1 "
           "to \\9 put in what the expression's brackets caught, \\0 the whole match, \\\\ a backslash. Enter "
           "replaces the next match from the current row on; Ctrl+Enter replaces them all."));
    replaceLabel->setBuddy(replaceField);
    replaceButton = new QPushButton(tr("Re&place"), replaceRow);
    replaceButton->setObjectName(QStringLiteral("replaceButton"));
    replaceButton->setToolTip(tr("Replaces in the next name that holds a match, from the current row on (Enter)."));
    replaceAllButton = new QPushButton(tr("Replace a&ll"), replaceRow);
    replaceAllButton->setObjectName(QStringLiteral("replaceAllButton"));
    replaceAllButton->setToolTip(tr("Replaces every match in the names of the rows shown, as one step (Ctrl+Enter)."));
    for (QPushButton* button : {replaceButton, replaceAllButton}) button->setAutoDefault(false);
    replaceLine->addWidget(replaceLabel);
    replaceLine->addWidget(replaceField, 1);
    replaceLine->addWidget(replaceButton);
    replaceLine->addWidget(replaceAllButton);
    lines->addWidget(replaceRow);
    // Hidden explicitly, so that showing the bar does not bring the line along; Show alone decides
    // on it.
    replaceRow->hide();
    connect(replaceButton, &QPushButton::clicked, this, &FindBar::Replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindBar::ReplaceAll);
    replaceField->installEventFilter(this);
    // From the find text to the replacement, then the buttons, then the options.
    setTabOrder(field, replaceField);
    setTabOrder(replaceField, replaceButton);
    setTabOrder(replaceButton, replaceAllButton);
    setTabOrder(replaceAllButton, regexOption);
    setTabOrder(regexOption, caseOption);
    over_->installEventFilter(this);
    // A child not hidden explicitly would appear together with its parent window.
    hide();
}

// QRect::bottom() is the last row inside the rectangle, hence the + 1: with `over` at top 50 and
// 400 high, bottom() is 449, and a bar 28 high starts at 422 and ends at 449 too.
void FindBar::Place() {
    layout()->activate();  // the replace line shown or hidden counts in the height
    const int h = sizeHint().height();
    const QRect r = over_->geometry();
    setGeometry(r.left(), r.bottom() + 1 - h, r.width(), h);
    raise();
}

void FindBar::Open() { Show(false); }

void FindBar::OpenReplace() { Show(true); }

// The replace line keeps its own shown state after the bar closes, so the bar's visibility has to
// be asked as well.
bool FindBar::Replacing() const { return isVisible() && !replaceRow->isHidden(); }

void FindBar::Show(bool replace) {
    if (!field->isClearButtonEnabled()) field->setClearButtonEnabled(true);
    // Set before Place, whose height depends on it; Place in turn runs before show(), as the bar
    // does not follow `over` while it is closed.
    replaceRow->setVisible(replace);
    Place();
    show();
    field->setFocus();
    field->selectAll();
}

void FindBar::Close() {
    // Closed goes out once per closing, even when the covered widget hides after the bar was
    // closed.
    if (isHidden()) return;
    hide();
    emit Closed();
}

void FindBar::SetCount(int position, int shown) { count->setText(tr("%1 of %2").arg(position).arg(shown)); }

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == over_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && isVisible()) Place();
    if (watched == over_ && event->type() == QEvent::Hide) Close();
    if ((watched == field || watched == replaceField) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier; left in, it would match neither
        // comparison below.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier) {
            if (watched == field) emit Next();
            else emit Replace();
            // True ends the event here, so the line edit never handles this Enter itself.
            return true;
        }
        if (enter && modifiers == Qt::ControlModifier && watched == replaceField) {
            emit ReplaceAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
