// Answers the window's file dialogs from a queue, so that a benchmark drives
// File > Open through the window's own handler without a modal dialog. A
// message box is never expected: the first one is kept, so the benchmark can
// stop with its text instead of timing a refused command.
#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <stdexcept>

class BenchDialogs : public DialogHost {
public:
    BenchDialogs() { DialogHost::Install(this); }
    ~BenchDialogs() override { DialogHost::Install(nullptr); }
    BenchDialogs(const BenchDialogs&) = delete;
    BenchDialogs& operator=(const BenchDialogs&) = delete;

    std::deque<QString> fileAnswers;
    QString message;  // the text of the first message box, if any came

    std::optional<QString> RunFileDialog(QWidget*, const FileDialogRequest&) override {
        if (fileAnswers.empty()) throw std::logic_error("unexpected file dialog");
        QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    TModalResult ShowMessage(QWidget*, const MessageRequest& request) override {
        if (message.isEmpty()) message = request.text;
        return (request.buttons & mbOK) ? mrOk : mrCancel;
    }
};
