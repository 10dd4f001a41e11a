// The application object: runs the event loop and is the one place where an
// exception that escapes an event handler is caught and shown.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace Application {

// Readies the process for the program; every front end (the window, a
// command line) calls it once at start, before it starts any thread. A write
// past the file size limit (RLIMIT_FSIZE, as set by ulimit -f or prlimit)
// then fails like a full disk, with "Disk full", instead of SIGXFSZ killing
// the process and the unsaved edits with it.
void PrepareProcess();

// Whether the window has a display to show on: a window system's display
// (X11's DISPLAY, Wayland's WAYLAND_DISPLAY), or a platform named in
// QT_QPA_PLATFORM that needs none (offscreen, minimal, vnc). Without one Qt
// would end the process at its start.
bool HasDisplay();

// The caption of error boxes: the program's name.
QString Title();

// The error box for an escaped exception: its message, with a full stop
// added when the message ends in a character above '.'.
void ShowException(QWidget* parent, const std::exception& e);
QString ExceptionText(const QString& message);

// Wraps an event handler so that whatever it throws is shown by
// ShowException and the program goes on.
std::function<void()> Guarded(QWidget* parent, std::function<void()> handler);

}  // namespace Application
