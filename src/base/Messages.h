#pragma once
// The five kinds of message box, as the rest of the core calls them.

#include "platform/Platform.h"

#include <string>

namespace tallowby {

inline void ShowNotice(const std::string& text) { Plat().Message(MessageKind::Notice, text); }
inline void ShowSettingsProblem(const std::string& text) { Plat().Message(MessageKind::SettingsProblem, text); }
inline void ShowError(const std::string& text) { Plat().Message(MessageKind::Error, text); }
inline void ShowInformation(const std::string& text) { Plat().Message(MessageKind::Information, text); }
// True when OK (or Yes) was chosen.
inline bool AskQuestion(const std::string& text, QuestionButtons buttons = QuestionButtons::OkCancel) {
    return Plat().Message(MessageKind::Question, text, buttons);
}
inline void SetStatusText(const std::string& text) { Plat().SetStatus(text); }

// Shows a status text while a step runs ("reading annotation file...") and clears it afterwards,
// unless the step put a text of its own there: a count of skipped lines must stay readable.
class StatusWhile {
public:
    explicit StatusWhile(std::string text) : text_(std::move(text)) { SetStatusText(text_); }
    ~StatusWhile() {
        if (Plat().StatusText() == text_) SetStatusText("");
    }
    StatusWhile(const StatusWhile&) = delete;
    StatusWhile& operator=(const StatusWhile&) = delete;

private:
    std::string text_;
};

// A file the program writes for a later step or for the user could not be written.
void ReportWriteFailure(const std::string& path);

}  // namespace tallowby
