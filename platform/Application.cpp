#include "platform/Application.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>

#include <csignal>

namespace Application {

void PrepareProcess() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
#endif
}

QString Title() { return QCoreApplication::applicationName(); }

QString ExceptionText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void ShowException(QWidget* parent, const std::exception& e) {
    MessageDlg(parent, ExceptionText(QString::fromUtf8(e.what())), TMsgDlgType::mtError, mbOK, Title());
}

std::function<void()> Guarded(QWidget* parent, std::function<void()> handler) {
    return [parent, handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowException(parent, e);
        } catch (...) {
            ShowException(parent, std::runtime_error(QCoreApplication::translate("Application", "Unknown error").toStdString()));
        }
    };
}

}  // namespace Application
