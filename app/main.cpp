#include "cli/StartArguments.h"
#include "platform/Application.h"
#include "platform/Translations.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>

namespace {

// Without a display Qt would end the process ("could not connect to
// display"): this says what there is instead, and the exit status is 2.
int NoDisplay(const QString& file) {
    QString text = file.isEmpty()
                       ? QCoreApplication::translate("main", "quennel: there is no display to show the window on.\n")
                       : QCoreApplication::translate(
                             "main", "quennel: there is no display to show the window on, so %1 is not opened.\n")
                             .arg(file);
    text += QCoreApplication::translate(
        "main",
        "The commands need none: quennel export, import, check, diff, pull, push and restore.\n"
        "Try 'quennel --help'.\n");
    std::fputs(text.toUtf8().constData(), stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Application::PrepareProcess();
    QCoreApplication::setApplicationName(QStringLiteral("quennel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENNEL_VERSION));

    // The command line is read before the window system is reached, so that
    // --help, --version and the commands work without a display; they speak
    // the chosen language too.
    // Without arguments there is nothing to read: the window starts at once.
    StartRequest start;
    if (argc > 1) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        // Under the program's own name, which --help shows.
        int count = 1;
        char name[] = "quennel";
        char* names[] = {name, nullptr};
        QCoreApplication commandLine(count, names);
        InstallTranslations(ResolveLanguage(ChosenLanguage(), QLocale::system().uiLanguages()));
        start = ParseStartArguments(arguments);
        if (!start.runWindow) {
            // Every byte, NULs of names in an exported CSV too (fputs would stop at the first).
            const QByteArray output = start.output.toUtf8() + start.outputBytes, error = start.error.toUtf8();
            const bool written = std::fwrite(output.constData(), 1, static_cast<std::size_t>(output.size()), stdout) ==
                                     static_cast<std::size_t>(output.size()) &&
                                 std::fflush(stdout) == 0;
            std::fwrite(error.constData(), 1, static_cast<std::size_t>(error.size()), stderr);
            if (!written) {
                const QString failed =
                    QCoreApplication::translate("main", "quennel: standard output can't be written\n");
                std::fputs(failed.toUtf8().constData(), stderr);
                return start.exitCode ? start.exitCode : 1;
            }
            return start.exitCode;
        }
        if (!Application::HasDisplay()) return NoDisplay(start.file);
        InstallTranslations(QStringLiteral("en"));  // the translators go with this application object
    }

    if (!Application::HasDisplay()) return NoDisplay(start.file);
    QApplication app(argc, argv);
    InstallTranslations(ResolveLanguage(ChosenLanguage(), QLocale::system().uiLanguages()));
    TForm1 form;
    // The icon once the window is on the screen: reading it (and Qt's image
    // readers with it) and handing it to the window system took longer
    // than painting the window.
    QObject::connect(
        &form, &TForm1::firstPainted, &app, [] { QApplication::setWindowIcon(QIcon(QStringLiteral(":/quennel.png"))); },
        Qt::SingleShotConnection);
    form.SetProvidersPath(start.providers);
    if (start.codePage) form.ShowCodePage(*start.codePage);
    form.show();
    // A table named on the command line opens as File > Open would open it.
    if (!start.file.isEmpty()) QTimer::singleShot(0, &form, [&form, &start] { form.OpenTable(start.file); });
    return QApplication::exec();
}
