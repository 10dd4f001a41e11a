#include "platform/Controls.h"

#include "platform/CompactComboStyle.h"

#include <QButtonGroup>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <qdrawutil.h>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

TButton::TButton(QWidget* parent) : QPushButton(parent) {}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    // As narrow as the original's, with the text still whole.
    auto* style = new CompactComboStyle;
    style->setParent(this);
    setStyle(style);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int index) {
        itemIndex_ = index;
        emit Change();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        itemIndex_ = -1;
        emit Change();
    });
}

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    group_->setExclusive(true);
    // idClicked is not emitted by setChecked, so SetItemIndex can check a button without being
    // called back.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { SetItemIndex(id); });
}

// Replaces the buttons but keeps itemIndex_, checking its button again without calling OnClick.
// The object name must be set before this call, as the buttons take theirs from it: a group named
// "g" gets "g_0", "g_1".
void TRadioGroup::setItems(const QStringList& items) {
    for (QRadioButton* b : buttons_) delete b;
    buttons_.clear();
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        group_->addButton(button, i);
        buttons_.push_back(button);
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
    }
    if (itemIndex_ >= 0 && itemIndex_ < static_cast<int>(buttons_.size())) buttons_[itemIndex_]->setChecked(true);
    Arrange();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(buttons_.size())) index = -1;
    if (index == itemIndex_) {
        if (index >= 0) buttons_[index]->setChecked(true);
        return;
    }
    itemIndex_ = index;
    if (index >= 0) buttons_[index]->setChecked(true);
    emit Click();
}

QRadioButton* TRadioGroup::Button(int index) const {
    return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}

void TRadioGroup::Arrange() {
    // Items share the room below the caption evenly, one per line.
    if (buttons_.empty()) return;
    const int top = 16, bottom = 4, left = 8;
    // For example, a height of 100 with four items gives each a slot of (100 - 16 - 4) / 4 = 20;
    // buttons 16 high then start at 18, 38, 58 and 78.
    const int each = (height() - top - bottom) / static_cast<int>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int h = buttons_[i]->sizeHint().height();
        buttons_[i]->setGeometry(left, top + static_cast<int>(i) * each + (each - h) / 2, width() - 2 * left, h);
    }
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

TProgressBar::TProgressBar(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent), panels_(2) {}

void TStatusBar::SetPanelText(int index, const QString& text) {
    // An index without a panel throws std::out_of_range here, before the message is cleared.
    panels_.at(index).Text = text;
    ClearMessage();
    update();
}

void TStatusBar::ShowMessage(const QString& text, int timeoutMs) {
    if (!messageTimer_) {
        messageTimer_ = new QTimer(this);
        messageTimer_->setSingleShot(true);
        connect(messageTimer_, &QTimer::timeout, this, &TStatusBar::ClearMessage);
    }
    // Stopped even when no new timeout is given, or the previous message's timer would clear this
    // one early.
    messageTimer_->stop();
    message_ = text;
    if (timeoutMs > 0 && !text.isEmpty()) messageTimer_->start(timeoutMs);
    update();
    emit MessageChanged(message_);
}

void TStatusBar::ClearMessage() {
    if (messageTimer_) messageTimer_->stop();
    // MessageChanged is emitted only if there was a message to remove, so writing panel texts does
    // not repeat it.
    if (message_.isEmpty()) return;
    message_.clear();
    update();
    emit MessageChanged(message_);
}

void TStatusBar::SetPanelWidth(int index, int width) {
    panels_.at(index).Width = width;
    update();
}

QString TStatusBar::PanelWidths() const {
    QStringList widths;
    for (const Panel& p : panels_) widths << QString::number(p.Width);
    return widths.join(' ');
}

// Rebuilds the panels, so their number follows the list and their texts are lost. A word that is
// not a number gives width 0.
void TStatusBar::setPanelWidths(const QString& widths) {
    panels_.clear();
    for (const QString& w : widths.split(' ', Qt::SkipEmptyParts)) panels_.push_back({QString(), w.toInt()});
    update();
}

// Panels stand 2 pixels apart. With widths "50 50" in a bar 200 wide, the first covers 0 to 49 and
// the last starts at 52 and is widened to 148. The index is not checked.
QRect TStatusBar::PanelRect(int index) const {
    int left = 0;
    for (int i = 0; i < index; ++i) left += panels_[i].Width + 2;
    const bool last = index == PanelCount() - 1;
    const int width = last ? std::max(panels_[index].Width, this->width() - left) : panels_[index].Width;
    return QRect(left, 2, width, height() - 2);
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!message_.isEmpty()) {
        const QRect r(0, 2, width(), height() - 2);
        qDrawShadePanel(&painter, r, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect text = r.adjusted(3, 0, -2, 0);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(message_, Qt::ElideMiddle, text.width()));
        return;
    }
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect r = PanelRect(i);
        qDrawShadePanel(&painter, r, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, panels_[i].Text);
    }
}

TImage::TImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

TAlignHost::TAlignHost(QWidget* parent) : QWidget(parent) {}

void TAlignHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Realign();
}

// Each docked child takes its strip from the room left by those before it, so order matters: in an
// area of 400 by 300, a bottom child 20 high gets y = 280 and the full width, and a left child
// after it is 280 high. Raising or lowering a child changes its place in children() and so the
// docking order.
void TAlignHost::Realign() {
    QRect room = rect();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w) continue;
        const QString align = w->property("align").toString();
        if (align == QLatin1String("bottom")) {
            const int h = w->height();
            // QRect's bottom() is the last row inside, one less than top plus height, hence the +
            // 1.
            w->setGeometry(room.left(), room.bottom() + 1 - h, room.width(), h);
            room.setBottom(room.bottom() - h);
        } else if (align == QLatin1String("left")) {
            w->setGeometry(room.left(), room.top(), w->width(), room.height());
            room.setLeft(room.left() + w->width());
        }
    }
}

QRect FitIntoArea(const QRect& frame, const QRect& area) {
    // An empty area would shrink the frame to nothing.
    if (area.isEmpty()) return frame;
    // Bounding the size first lets the moves below bring every edge inside without pushing the
    // opposite one out. A frame at x = 900, 300 wide, in an area 1000 wide from 0 moves to x =
    // 700.
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (fitted.right() > area.right()) fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom()) fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left()) fitted.moveLeft(area.left());
    if (fitted.top() < area.top()) fitted.moveTop(area.top());
    return fitted;
}
