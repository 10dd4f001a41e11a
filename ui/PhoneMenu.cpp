#include "ui/PhoneMenu.h"

#include "phone/PhoneError.h"
#include "phone/PhoneSession.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "table/Compare.h"
#include "table/FileErrorText.h"
#include "table/TableFile.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QMenu>
#include <QProgressDialog>
#include <QSaveFile>
#include <QtConcurrent>

namespace {

// How the table to send differs from the phone's, in a sentence.
QString AgainstPhone(const QByteArray& bytes, const QByteArray& phoneBytes) {
    const TableParseResult here = ParseTable(bytes.toStdString()), phone = ParseTable(phoneBytes.toStdString());
    if (phone.error) return PhoneMenu::tr("The phone's file is not a whole table.");
    const TableComparison c = CompareTables(here.records, phone.records);
    if (c.Identical()) return PhoneMenu::tr("It is the same as the phone's table.");
    if (c.Equal()) return PhoneMenu::tr("It holds the phone's entries in another order.");
    return PhoneMenu::tr("Against the phone's table: %1 only here, %2 only on the phone, %3 different.")
        .arg(c.onlyHere)
        .arg(c.onlyThere)
        .arg(c.differs);
}

}  // namespace

PhoneMenu::PhoneMenu(TForm1* window) : QObject(window), window_(window) {
    QMenu* file = window->File1();
    const QList<QAction*> items = file->actions();
    const qsizetype compare = items.indexOf(window->compareAction);
    QAction* before = compare >= 0 && compare + 1 < items.size() ? items[compare + 1] : nullptr;
    QAction* separator = new QAction(file);
    separator->setSeparator(true);
    openAction = new QAction(tr("Open from p&hone..."), file);
    saveAction = new QAction(tr("Save &to phone"), file);
    restoreAction = new QAction(tr("Restore phone ori&ginal"), file);
    openAction->setObjectName(QStringLiteral("openFromPhoneAction"));
    saveAction->setObjectName(QStringLiteral("saveToPhoneAction"));
    restoreAction->setObjectName(QStringLiteral("restorePhoneAction"));
    file->insertActions(before, {separator, openAction, saveAction, restoreAction});
    saveAction->setEnabled(false);
    connect(openAction, &QAction::triggered, this, &PhoneMenu::OpenFromPhone);
    connect(saveAction, &QAction::triggered, this, &PhoneMenu::SaveToPhone);
    connect(restoreAction, &QAction::triggered, this, &PhoneMenu::RestoreOriginal);
    connect(window->document(), &TableDocument::opened, this, [this](const QString& path) {
        saveAction->setEnabled(!busy_);
        // Another file than the phone's copy: no phone is its source.
        if (path != workPath_) serial_.clear();
    });
    connect(window->document(), &TableDocument::closed, this, [this] { saveAction->setEnabled(false); });
    window->installEventFilter(this);
}

bool PhoneMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close && busy_) {
        // The worker thread still talks to this window: it stops, then the window closes.
        *cancel_ = true;
        closeWhenDone_ = true;
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PhoneMenu::Run(const QString& title, std::function<std::function<void()>(PhoneOptions)> work) {
    busy_ = true;
    for (QAction* a : {openAction, saveAction, restoreAction}) a->setEnabled(false);
    cancel_ = std::make_shared<std::atomic_bool>(false);
    auto* dialog = new QProgressDialog(tr("Looking for the phone..."), tr("Cancel"), 0, 0, window_);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setMinimumWidth(420);
    progress_ = dialog;
    connect(dialog, &QProgressDialog::canceled, this, [cancel = cancel_, dialog] {
        *cancel = true;
        dialog->show();  // until adb has stopped
        dialog->setLabelText(tr("Stopping adb..."));
    });
    dialog->show();

    PhoneOptions options;
    options.timeoutMs = timeoutMs_;
    options.cancel = cancel_.get();
    options.progress = [dialog = QPointer<QProgressDialog>(dialog)](const QString& note) {
        QMetaObject::invokeMethod(
            qApp,
            [dialog, note] {
                if (dialog && !dialog->wasCanceled()) dialog->setLabelText(note);
            },
            Qt::QueuedConnection);
    };
    options.choose = [this](const std::vector<PhoneDevice>& devices) { return Choose(devices); };
    using Then = std::function<void()>;
    auto* watcher = new QFutureWatcher<Then>(this);
    connect(watcher, &QFutureWatcher<Then>::finished, this, [this, watcher, dialog] {
        const Then then = watcher->result();
        watcher->deleteLater();
        dialog->close();
        dialog->deleteLater();
        busy_ = false;
        openAction->setEnabled(true);
        restoreAction->setEnabled(true);
        saveAction->setEnabled(window_->document()->IsOpen());
        if (closeWhenDone_) {
            closeWhenDone_ = false;
            window_->close();
            return;
        }
        Application::Guarded(window_, then)();
    });
    watcher->setFuture(QtConcurrent::run([this, work, options, cancel = cancel_]() -> Then {
        try {
            return work(options);
        } catch (const PhoneError& e) {
            const PhoneError::Kind kind = e.kind();
            const QString text = e.Text();
            return [this, kind, text] {
                if (kind == PhoneError::Kind::Cancelled) {
                    window_->StatusBar1()->ShowMessage(tr("Cancelled: the phone was left as it was."), 6000);
                    return;
                }
                MessageDlg(window_, text,
                           kind == PhoneError::Kind::Differs ? TMsgDlgType::mtWarning : TMsgDlgType::mtError, mbOK,
                           Application::Title());
            };
        } catch (const std::exception& e) {
            const QString text = QString::fromUtf8(e.what());
            return [this, text] { MessageDlg(window_, text, TMsgDlgType::mtError, mbOK, Application::Title()); };
        }
    }));
}

bool PhoneMenu::Ask(const QString& text) {
    bool yes = false;
    QMetaObject::invokeMethod(
        this,
        [this, &text, &yes] {
            yes = MessageDlg(window_, text, TMsgDlgType::mtConfirmation, mbYes | mbNo, Application::Title()) == mrYes;
        },
        Qt::BlockingQueuedConnection);
    return yes;
}

QString PhoneMenu::Choose(const std::vector<PhoneDevice>& devices) {
    QString serial;
    QMetaObject::invokeMethod(
        this,
        [this, &devices, &serial] {
            QStringList labels;
            for (const PhoneDevice& d : devices) labels << d.Label();
            bool ok = false;
            const QString chosen = QInputDialog::getItem(
                window_, Application::Title(), tr("Several phones are connected. Which one?"), labels, 0, false, &ok);
            if (ok && labels.contains(chosen))
                serial = devices[static_cast<std::size_t>(labels.indexOf(chosen))].serial;
        },
        Qt::BlockingQueuedConnection);
    return serial;
}

void PhoneMenu::OpenFromPhone() {
    if (busy_) return;
    // The open table goes first (with the unsaved-changes question): the
    // phone's copy it may be is written anew.
    if (window_->document()->IsOpen() && !window_->CloseTable()) return;
    Run(tr("Open from phone"), [this](PhoneOptions options) -> std::function<void()> {
        PhoneSession session(options);
        const PhoneTable table = session.Read();
        session.AcceptAsSeen();
        // The copy the window opens and saves; the kept file stays as read.
        const QString work = session.Kept().Folder() + QStringLiteral("/plmn_text_table.bin");
        QSaveFile file(work);
        if (!file.open(QIODevice::WriteOnly) || file.write(table.bytes) != table.bytes.size() || !file.commit())
            throw PhoneError(PhoneError::Kind::Failed,
                             tr("%1 can't be written: %2.").arg(QDir::toNativeSeparators(work), file.errorString()));
        const QString device = session.Link().Device().Label(), serial = session.Link().Device().serial;
        const QString version = session.Link().AdbVersion();
        return [=, this] {
            workPath_ = work;
            window_->OpenTable(work);
            if (!window_->document()->IsOpen() || window_->document()->Path() != work) return;
            serial_ = serial;
            phonePath_ = table.path;
            openedBytes_ = table.bytes;
            QString text = tr("From the phone %1: %2 (%3)").arg(device, table.path, version);
            if (table.searched) text += u' ' + tr("- found there, not at a known place.");
            window_->StatusBar1()->ShowMessage(text, 15000);
        };
    });
}

void PhoneMenu::SaveToPhone() {
    if (busy_ || !window_->document()->IsOpen()) return;
    // Saved first, with Save's checks; then the saved file is what goes.
    if (window_->Modified()) {
        Application::Guarded(window_, [this] { window_->Save1Click(); })();
        if (window_->Modified()) return;
    }
    const QString path = window_->document()->Path();
    QByteArray bytes;
    try {
        bytes = QByteArray::fromStdString(NamingFile(path, FileUse::ReadTable, [&] { return ReadTableBytes(path); }));
    } catch (const std::exception& e) {
        MessageDlg(window_, Application::ExceptionText(QString::fromUtf8(e.what())), TMsgDlgType::mtError, mbOK,
                   Application::Title());
        return;
    }
    const QString label = path == workPath_ ? QFileInfo(phonePath_).fileName() : QDir::toNativeSeparators(path);
    Send(
        tr("Save to phone"), label, [bytes](PhoneSession&) { return bytes; }, path.endsWith(u'~'));
}

void PhoneMenu::RestoreOriginal() {
    if (busy_) return;
    Send(
        tr("Restore phone original"), QString(),
        [](PhoneSession& session) {
            const QString original = session.Kept().Original();
            QFile file(original);
            if (original.isEmpty() || !file.open(QIODevice::ReadOnly))
                throw PhoneError(
                    PhoneError::Kind::NotFound,
                    tr("No original of %1 is kept on this computer (in %2): there is nothing to restore.")
                        .arg(session.Link().Device().Label(), QDir::toNativeSeparators(session.Kept().Folder())));
            return file.readAll();
        },
        false);
}

void PhoneMenu::Send(const QString& title, const QString& label, std::function<QByteArray(PhoneSession&)> bytesOf,
                     bool backup) {
    const QString serial = serial_;
    const QByteArray opened = openedBytes_;
    Run(title, [=, this](PhoneOptions options) -> std::function<void()> {
        options.serial = serial;
        PhoneSession session(options);
        const QString original = session.Kept().Original();
        const QByteArray bytes = bytesOf(session);
        const PhoneTable table = session.Read();
        const QString what =
            label.isEmpty() ? tr("the phone's original (%1)").arg(QDir::toNativeSeparators(original)) : label;
        const qsizetype entries = static_cast<qsizetype>(ParseTable(bytes.toStdString()).records.size());
        QString question = tr("Write %1 (%n entries) to %2, over %3?", "", entries)
                               .arg(what, session.Link().Device().Label(), table.path) +
                           u'\n' + AgainstPhone(bytes, table.bytes);
        if (backup)
            question += QStringLiteral("\n\n") +
                        tr("%1 is the backup Save keeps (the table before a save), not the saved table.").arg(label);
        const bool changed = serial.isEmpty() ? session.ChangedSinceLastSeen() : table.bytes != opened;
        if (changed)
            question += QStringLiteral("\n\n") + tr("The phone's table is not the one that was opened here: it "
                                                    "changed since. Its file is kept in %1.")
                                                     .arg(QDir::toNativeSeparators(session.KeptPath()));
        if (!Ask(question)) return [] {};
        const PhoneWriteReport report = session.Write(bytes);
        const QString device = session.Link().Device().serial;
        return [=, this] {
            if (serial_ == device) openedBytes_ = bytes;
            QString text =
                tr("Written through %1 and read back: the phone holds the new table byte for byte.").arg(report.road);
            if (!report.mountNote.isEmpty()) text += u'\n' + report.mountNote;
            text += QStringLiteral("\n\n") + tr("The phone shows the new names after a restart. Restart it now?");
            if (MessageDlg(window_, text, TMsgDlgType::mtInformation, mbYes | mbNo, TMsgDlgBtn::mbNo) == mrYes)
                Reboot(device);
        };
    });
}

void PhoneMenu::Reboot(const QString& serial) {
    Run(tr("Restart the phone"), [serial](PhoneOptions options) -> std::function<void()> {
        options.serial = serial;
        const PhoneLink link(options);
        link.Note(tr("Restarting the phone..."));
        link.Adb({QStringLiteral("reboot")});
        return [] {};
    });
}
