#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quennel.png")));
    TForm1 form;
    Form1 = &form;
    form.show();
    const int code = QApplication::exec();
    Form1 = nullptr;
    return code;
}
