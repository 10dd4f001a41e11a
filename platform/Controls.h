// Stand-ins for the class library's controls the main window is made of.
// Each keeps the properties and events the window relies on under their
// library names; events are single handlers, as in the library.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QTimer;
class QRadioButton;

// A static text, greyed when disabled.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    // Its OnClick event is QPushButton's clicked().
    explicit TButton(QWidget* parent = nullptr);
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
};

// An editable drop-down. ItemIndex is the picked list item, or -1 once the
// user has typed text of their own. Change (the OnChange event) is emitted
// on a pick and on typing.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    int ItemIndex() const { return itemIndex_; }

signals:
    void Change();

private:
    int itemIndex_ = 0;
};

// A captioned group of radio buttons. Click (the OnClick event) is emitted
// whenever ItemIndex changes, by the user or by the program, and never when
// it is set to the value it already has.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE setItems)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    void setItemIndex(int index) { SetItemIndex(index); }
    QRadioButton* Button(int index) const;

signals:
    void Click();

public:
protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
    QStringList items_;
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    int itemIndex_ = -1;
};

// A raised panel with its caption in the middle.
class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE setCaption)
public:
    explicit TPanel(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

class TProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr);
    int Position() const { return value(); }
    void SetPosition(int position) { setValue(position); }
};

// A status bar of text panels; the last panel takes what room is left.
class TStatusBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString panelWidths READ PanelWidths WRITE setPanelWidths)
public:
    explicit TStatusBar(QWidget* parent = nullptr);
    struct Panel {
        QString Text;
        int Width = 50;
    };
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const Panel& Panels(int index) const { return panels_.at(index); }
    void SetPanelText(int index, const QString& text);
    void SetPanelWidth(int index, int width);
    QString PanelWidths() const;
    void setPanelWidths(const QString& widths);  // "50 50": one width per panel
    QRect PanelRect(int index) const;

    // A message over the whole bar, as a simple panel, for `timeoutMs`
    // milliseconds (0: until cleared). The panels keep their texts and come
    // back when the time is up, on ClearMessage, or as soon as the program
    // writes a panel's text.
    void ShowMessage(const QString& text, int timeoutMs = 0);
    void ClearMessage();
    const QString& Message() const { return message_; }

signals:
    void MessageChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Panel> panels_;
    QString message_;
    QTimer* messageTimer_ = nullptr;
};

// A picture shown at its natural size.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    QPixmap Picture() const { return pixmap(); }
};

// The client area of a form: children whose "align" property is "bottom"
// or "left" are docked to that edge, in creation order, whenever the area
// changes size; the rest keep their places.
class TAlignHost : public QWidget {
    Q_OBJECT
public:
    explicit TAlignHost(QWidget* parent = nullptr);
    void Realign();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A form's frame as placed on a screen: the designed place and size where
// they fit the screen's available area; otherwise moved into it, and shrunk
// only as far as needed.
QRect FitIntoArea(const QRect& frame, const QRect& area);
