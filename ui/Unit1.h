// The main window: the form class whose event handlers are every command
// of the editor. Its controls come from the form description Unit1.ui.
#pragma once

#include "platform/Dialogs.h"
#include "ui_Unit1.h"

#include <QMainWindow>

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog2;

    // Event handlers.
    void Open1Click();
    void About2Click();
    void ComboBox1Change();
    void OnDrawCell(QPainter& canvas, int col, int row, const QRect& rect);

    // The "File" menu items by position: 0 "Open...", 1 "Save", 2 "Save as...".
    QAction* FileItem(int position) const;
    TImage* BandImage(int bandClass) const;
    TLabel* BandLabel(int bandClass) const;

private:
    void WireEvents();
};

extern TForm1* Form1;
