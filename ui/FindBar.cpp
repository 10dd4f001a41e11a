/*
 * Keeps a find field over the lower edge of another widget and turns typing and keys into signals;
 * the searching is left to whoever connects to them. One event filter watches two widgets: the
 * covered one, whose moves and resizes place the bar anew and whose hiding closes it, and the
 * field, whose Escape closes the bar and whose Enter asks for the next row.
 */
#include "ui/FindBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

// Being a sibling of `over`, the bar shares its coordinate system, so Place can use that geometry
// unconverted.
FindBar::FindBar(QWidget* over) : QWidget(over->parentWidget()), over_(over) {
    setObjectName(QStringLiteral("findBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    auto* label = new QLabel(tr("Find:"), this);
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("findField"));
    field->setPlaceholderText(tr("name, MCC-MNC or band"));
    // The clear button's icon comes from the icon theme, which Qt reads on
    // first use: it is set up when the bar first opens, not at start-up.
    count = new QLabel(this);
    count->setObjectName(QStringLiteral("findCount"));
    count->setMinimumWidth(90);
    layout->addWidget(label);
    layout->addWidget(field, 1);
    layout->addWidget(count);
    connect(field, &QLineEdit::textChanged, this, &FindBar::TextChanged);
    field->installEventFilter(this);
    over_->installEventFilter(this);
    // An explicit hide keeps the bar from appearing together with its parent.
    hide();
}

void FindBar::Place() {
    const int h = sizeHint().height();
    const QRect r = over_->geometry();
    // QRect::bottom() is the last row inside: for a top of 10, a height of 200 and a bar 30 high
    // it is 209, so the bar starts at 180 and ends at 209.
    setGeometry(r.left(), r.bottom() + 1 - h, r.width(), h);
    raise();
}

void FindBar::Open() {
    if (!field->isClearButtonEnabled()) field->setClearButtonEnabled(true);
    Place();
    show();
    field->setFocus();
    field->selectAll();
}

void FindBar::Close() {
    // Hiding the covered widget also leads here, so a bar closed already must not emit Closed
    // again.
    if (isHidden()) return;
    hide();
    // Comes after hide(), as FindControl's handler reads isHidden() to take the margin back to 0.
    emit Closed();
}

void FindBar::SetCount(int position, int shown) { count->setText(tr("%1 of %2").arg(position).arg(shown)); }

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == over_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && isVisible()) Place();
    if (watched == over_ && event->type() == QEvent::Hide) Close();
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            Close();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            emit Next();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
