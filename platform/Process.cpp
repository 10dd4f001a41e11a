// The parts of the application object that need no window: the process
// set-up and the texts of errors, for the command line as for the window.
#include "platform/Application.h"

#include <QCoreApplication>

#include <csignal>

namespace Application {

void PrepareProcess() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
#endif
}

bool HasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland")))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// The name as people write it; the application's name ("quennel") is the command's and the settings' folder's.
QString Title() { return QStringLiteral("Quennel"); }

QString ExceptionText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

}  // namespace Application
