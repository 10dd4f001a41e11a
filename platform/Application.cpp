/*
 * Shows an exception thrown by an event handler in an error box, so that it does not unwind into
 * the Qt event loop.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

#include <stdexcept>

namespace Application {

void ShowException(QWidget* parent, const std::exception& e) {
    MessageDlg(parent, ExceptionText(QString::fromUtf8(e.what())), TMsgDlgType::mtError, mbOK, Title());
}

std::function<void()> Guarded(QWidget* parent, std::function<void()> handler) {
    // The closure holds the bare parent pointer, so the parent must outlive it.
    return [parent, handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowException(parent, e);
        } catch (...) {
            ShowException(
                parent, std::runtime_error(QCoreApplication::translate("Application", "Unknown error").toStdString()));
        }
    };
}

}  // namespace Application
