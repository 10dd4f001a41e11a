// The find bar: a find field that lies over the bottom edge of the grid
// while it is open, with the count of shown rows. Typing filters the rows;
// Enter selects the next shown row; Escape closes it. Opened to replace, it
// shows a second line: the replacement, Replace and Replace all.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class FindBar : public QWidget {
    Q_OBJECT
public:
    // Lies over the bottom edge of `over`, as a child of `over`'s parent.
    FindBar(QWidget* over);

    QLineEdit* field;
    QLabel* count;
    // How the find text is read: as a regular expression, with case.
    QCheckBox* regexOption;
    QCheckBox* caseOption;
    // The replace line, shown while the bar is open to replace.
    QWidget* replaceRow;
    QLineEdit* replaceField;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;

    void Open();                             // shows the bar with the field focused and its text selected
    void OpenReplace();                      // the same, with the replace line
    bool Replacing() const;                  // open with the replace line
    void Close();                            // hides it; Closed follows
    void SetCount(int position, int shown);  // "N of M"

signals:
    void TextChanged(const QString& text);
    void Next();
    void Closed();
    void OptionsChanged();
    void Replace();     // Enter in the replacement, or the Replace button
    void ReplaceAll();  // Ctrl+Enter in the replacement, or the Replace all button

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    void Show(bool replace);
    QWidget* over_;
};
