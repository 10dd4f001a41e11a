#include "platform/Application.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    Application::PrepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.2.0.0"));
    TForm1 form;
    Form1 = &form;
    form.show();
    const int code = QApplication::exec();
    Form1 = nullptr;
    return code;
}
