/*
 * Shows file dialogs and message boxes through whichever dialog host is current.
 * TOpenDialog::Execute and both MessageDlg overloads pack their arguments into a request and pass
 * it to DialogHost::Current(), which picks the installed host or else the Qt one. QtDialogHost
 * turns the request into a modal Qt dialog and the answer into a path or a TModalResult. The host
 * is looked up again for each dialog.
 */
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Null means the Qt dialogs. The pointer is borrowed, so whoever installs a host must install
// nullptr, or another host, before destroying it.
DialogHost* g_installed = nullptr;

QString TitleFor(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return QCoreApplication::translate("MessageDlg", "Warning");
    case TMsgDlgType::mtError: return QCoreApplication::translate("MessageDlg", "Error");
    case TMsgDlgType::mtInformation: return QCoreApplication::translate("MessageDlg", "Information");
    case TMsgDlgType::mtConfirmation: return QCoreApplication::translate("MessageDlg", "Confirm");
    }
    // A value outside the four types falls through to an empty title.
    return {};
}

}  // namespace

DialogHost& DialogHost::Current() {
    static QtDialogHost real;
    return g_installed ? *g_installed : real;
}

void DialogHost::Install(DialogHost* host) { g_installed = host; }

std::optional<QString> QtDialogHost::RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Replacing a file is confirmed by the command itself, through this host.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    // Pairs labels with patterns up to the shorter list, so a surplus entry on either side is
    // dropped.
    for (int i = 0; i < request.filterLabels.size() && i < request.filterPatterns.size(); ++i) {
        QString pattern = request.filterPatterns[i];
        // Qt matches the dot literally, so "*.*" would hide names without one, such as Makefile.
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(request.filterLabels[i], pattern);
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1: 2 picks filters[1]. An index out of range, such as 0 or 3
        // with two filters, falls back to the first filter.
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.first()));
    }
    if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
    if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
    // A name with an asterisk is a pattern and not a file, so it is not preselected.
    if (!request.fileName.isEmpty() && !request.fileName.contains('*')) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

TModalResult QtDialogHost::ShowMessage(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    switch (request.type) {
    case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); break;
    case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(request.title);
    box.setText(request.text);
    const std::pair<TMsgDlgBtn, QMessageBox::StandardButton> map[] = {
        {mbSave, QMessageBox::Save}, {mbDiscard, QMessageBox::Discard}, {mbYes, QMessageBox::Yes},
        {mbNo, QMessageBox::No},     {mbOK, QMessageBox::Ok},           {mbCancel, QMessageBox::Cancel},
    };
    for (const auto& [flag, button] : map) {
        if (!(request.buttons & flag)) continue;
        QPushButton* added = box.addButton(button);
        // Every button has an underlined letter, as Yes and No have from Qt.
        if (button == QMessageBox::Save) added->setText(QCoreApplication::translate("MessageDlg", "&Save"));
        if (button == QMessageBox::Discard) added->setText(QCoreApplication::translate("MessageDlg", "&Discard"));
        if (button == QMessageBox::Cancel) added->setText(QCoreApplication::translate("MessageDlg", "&Cancel"));
        if (request.defaultButton == flag) box.setDefaultButton(added);
    }
    box.exec();
    // With no clicked button, standardButton gives NoButton, which ends in mrCancel like any other
    // unlisted value.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Save: return mrSave;
    case QMessageBox::Discard: return mrDiscard;
    default: return mrCancel;
    }
}

void TOpenDialog::SetFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    filterLabels.clear();
    filterPatterns.clear();
    // "Text|*.txt|All|*.*" gives two pairs; a last label without a pattern is left out, and so an
    // empty filter gives no pairs.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        filterLabels << parts[i];
        filterPatterns << parts[i + 1];
    }
}

bool TOpenDialog::Execute() {
    FileDialogRequest request;
    request.kind = kind_;
    request.filterLabels = filterLabels;
    request.filterPatterns = filterPatterns;
    request.filterIndex = FilterIndex;
    request.fileName = FileName;
    request.defaultExt = DefaultExt;
    request.title = Title;
    const auto chosen = DialogHost::Current().RunFileDialog(owner_, request);
    // A cancelled dialog leaves FileName as it was, so the next Execute starts from the same name.
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

TModalResult MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        const QString& title) {
    // defaultButton keeps its initial 0, which matches no flag, so QtDialogHost calls
    // setDefaultButton for none.
    MessageRequest request{type, title.isEmpty() ? TitleFor(type) : title, text, buttons};
    return DialogHost::Current().ShowMessage(parent, request);
}

TModalResult MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgBtn defaultButton) {
    MessageRequest request{type, TitleFor(type), text, buttons, defaultButton};
    return DialogHost::Current().ShowMessage(parent, request);
}
