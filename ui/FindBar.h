// The find bar: a find field that lies over the bottom edge of the grid
// while it is open, with the count of shown rows. Typing filters the rows;
// Enter selects the next shown row; Escape closes it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class FindBar : public QWidget {
    Q_OBJECT
public:
    // Lies over the bottom edge of `over`, as a child of `over`'s parent.
    FindBar(QWidget* over);

    QLineEdit* field;
    QLabel* count;

    void Open();                             // shows the bar with the field focused and its text selected
    void Close();                            // hides it; Closed follows
    void SetCount(int position, int shown);  // "N of M"

signals:
    void TextChanged(const QString& text);
    void Next();
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    QWidget* over_;
};
