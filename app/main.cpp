#include "cli/StartArguments.h"
#include "platform/Application.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    Application::PrepareProcess();
    QCoreApplication::setApplicationName(QStringLiteral("quennel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENNEL_VERSION));

    // The command line is read before the window system is reached, so that
    // --help and --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const StartRequest start = ParseStartArguments(arguments);
    if (!start.runWindow) {
        // Every byte, NULs of names in an exported CSV too (fputs would stop at the first).
        const QByteArray output = start.output.toUtf8(), error = start.error.toUtf8();
        const bool written = std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout) ==
                                 static_cast<std::size_t>(output.size()) &&
                             std::fflush(stdout) == 0;
        std::fwrite(error.constData(), 1, static_cast<std::size_t>(error.size()), stderr);
        if (!written) {
            const QString failed = QCoreApplication::translate("main", "quennel: standard output can't be written\n");
            std::fputs(failed.toUtf8().constData(), stderr);
            return start.exitCode ? start.exitCode : 1;
        }
        return start.exitCode;
    }

    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quennel.png")));
    TForm1 form;
    Form1 = &form;
    form.SetProvidersPath(start.providers);
    form.show();
    // A table named on the command line opens as File > Open would open it.
    if (!start.file.isEmpty()) QTimer::singleShot(0, &form, [&form, &start] { form.OpenTable(start.file); });
    const int code = QApplication::exec();
    Form1 = nullptr;
    return code;
}
