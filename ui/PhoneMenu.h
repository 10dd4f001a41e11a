// File > Open from phone..., Save to phone and Restore phone original: the
// phone's table over adb (phone/PhoneSession). adb runs on a worker thread
// while a progress note with Cancel shows what it is doing; the questions
// (which phone, write over it?) and the outcome come to the window's thread.
#pragma once

#include "phone/PhoneLink.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class TForm1;

class PhoneMenu : public QObject {
    Q_OBJECT
public:
    // Adds the items to the window's File menu, after Compare with...
    explicit PhoneMenu(TForm1* window);

    QAction* openAction;
    QAction* saveAction;
    QAction* restoreAction;

    void OpenFromPhone();
    void SaveToPhone();
    void RestoreOriginal();

    // An errand is running (its progress note is up).
    bool Busy() const { return busy_; }
    // The progress note of the running errand, or null.
    QProgressDialog* Progress() const { return progress_; }
    // Each adb command's time limit, in milliseconds.
    void SetTimeoutMs(int ms) { timeoutMs_ = ms; }

protected:
    // Closing the window while adb works stops adb first, then closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs `work` on a worker thread; what it returns runs on the window's
    // thread once it is done. A PhoneError becomes an error box.
    void Run(const QString& title, std::function<std::function<void()>(PhoneOptions)> work);
    // From the worker thread: a question on the window's thread, its answer.
    bool Ask(const QString& text);
    QString Choose(const std::vector<PhoneDevice>& devices);
    // Writes `bytes` (named `label`) over the phone's table, asking first.
    void Send(const QString& title, const QString& label, std::function<QByteArray(class PhoneSession&)> bytes,
              bool backup);
    void Reboot(const QString& serial);

    TForm1* window_;
    QPointer<QProgressDialog> progress_;
    std::shared_ptr<std::atomic_bool> cancel_;
    bool busy_ = false;
    bool closeWhenDone_ = false;
    int timeoutMs_ = 60000;
    // The phone the open table came from, and its file as it was read.
    QString serial_, phonePath_, workPath_;
    QByteArray openedBytes_;
};
