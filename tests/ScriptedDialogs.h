// Answers the program's file dialogs and message boxes from a script, and
// records what was asked, so that no test ever waits on a modal window.
#pragma once

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

class ScriptedDialogs : public DialogHost {
public:
    ScriptedDialogs() { DialogHost::Install(this); }
    ~ScriptedDialogs() override { DialogHost::Install(nullptr); }

    std::deque<std::optional<QString>> fileAnswers;  // nullopt: the user cancels
    std::vector<FileDialogRequest> fileRequests;
    std::deque<TModalResult> messageAnswers;  // empty: the first button's answer
    std::vector<MessageRequest> messages;
    std::function<void()> beforeFileDialog;  // may throw

    std::optional<QString> RunFileDialog(QWidget*, const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (beforeFileDialog) beforeFileDialog();
        if (fileAnswers.empty()) throw std::logic_error("unexpected file dialog");
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }

    TModalResult ShowMessage(QWidget*, const MessageRequest& request) override {
        messages.push_back(request);
        if (!messageAnswers.empty()) {
            const TModalResult answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return (request.buttons & mbOK) ? mrOk : mrYes;
    }

    // Takes away the questions Save asks about a file changed on disk, for
    // tests that rewrite the opened file themselves between saves.
    void ForgetDiskChangeQuestions() {
        std::erase_if(messages, [](const MessageRequest& m) { return m.text.contains("was changed on disk"); });
    }

    QString LastMessage() const { return messages.empty() ? QString() : messages.back().text; }
};
