// The parts of the application object that need no window: the process
// set-up and the texts of errors, for the command line as for the window.
#include "platform/Application.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace Application {

void PrepareProcess() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
#endif
#ifdef Q_OS_WIN
    // A window program started from a console has no standard output of its
    // own unless it was redirected: the commands' output goes to the
    // console it was started from, if any.
    const auto missing = [](DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    if ((missing(STD_OUTPUT_HANDLE) || missing(STD_ERROR_HANDLE)) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (missing(STD_OUTPUT_HANDLE)) (void)std::freopen("CONOUT$", "w", stdout);
        if (missing(STD_ERROR_HANDLE)) (void)std::freopen("CONOUT$", "w", stderr);
    }
    // The bytes as they are, as on Linux: no CR put before each LF.
    (void)::_setmode(::_fileno(stdout), _O_BINARY);
    (void)::_setmode(::_fileno(stderr), _O_BINARY);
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
