// The common file dialogs and message boxes. Every one of them goes through
// one DialogHost, so tests can answer them instead of a person.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbSave = 16, mbDiscard = 32 };
using TMsgDlgButtons = unsigned;
enum TModalResult { mrNone = 0, mrOk, mrCancel, mrYes, mrNo, mrSave, mrDiscard };

struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    QStringList filterLabels;    // one label per pattern
    QStringList filterPatterns;  // e.g. "plmn_text_table.bin", "*.*"
    int filterIndex = 1;         // 1-based, as the dialogs count
    QString fileName;            // initial name
    QString defaultExt;          // appended to a typed name without extension
    QString title;               // the dialog's caption; empty: the system's own
};

struct MessageRequest {
    TMsgDlgType type = TMsgDlgType::mtInformation;
    QString title;
    QString text;
    TMsgDlgButtons buttons = mbOK;
    // The button Enter presses; 0: the first of Yes, OK and Save that is there.
    TMsgDlgButtons defaultButton = 0;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual TModalResult ShowMessage(QWidget* parent, const MessageRequest& request) = 0;

    static DialogHost& Current();
    // Installs a host (nullptr: the real dialogs again). Not owned.
    static void Install(DialogHost* host);
};

// The real dialogs, shown modally.
class QtDialogHost : public DialogHost {
public:
    std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogRequest& request) override;
    TModalResult ShowMessage(QWidget* parent, const MessageRequest& request) override;
};

class TOpenDialog {
public:
    explicit TOpenDialog(QWidget* owner) : owner_(owner) {}
    // "label|pattern|label|pattern"
    void SetFilter(const QString& filter);
    QStringList filterLabels, filterPatterns;
    int FilterIndex = 1;
    QString FileName;
    QString DefaultExt;
    QString Title;   // the caption; empty: the system's own ("Open", "Save As")
    bool Execute();  // true with FileName set when the user chose a file

protected:
    FileDialogRequest::Kind kind_ = FileDialogRequest::Kind::Open;
    QWidget* owner_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(QWidget* owner) : TOpenDialog(owner) { kind_ = FileDialogRequest::Kind::Save; }
};

// An information, warning, error or confirmation box with the given buttons.
TModalResult MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        const QString& title = {});
// The same with `defaultButton` (one of `buttons`) as the button Enter presses.
TModalResult MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgBtn defaultButton);
