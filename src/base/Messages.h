#pragma once
// The five kinds of message box, as the rest of the core calls them.

#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace tallowby {

// The text with every run of over 4000 non-blank bytes (a path, an id, a list entry) cut to its
// first 4000 and "...", and every line still over 16384 bytes cut likewise: whatever a file holds,
// a message stays readable. A names list of whole names within 4000 characters is kept whole.
[[nodiscard]] std::string ReadableMessage(std::string_view text);

inline void ShowNotice(const std::string& text) { Plat().Message(MessageKind::Notice, ReadableMessage(text)); }
inline void ShowSettingsProblem(const std::string& text) {
    Plat().Message(MessageKind::SettingsProblem, ReadableMessage(text));
}
inline void ShowError(const std::string& text) { Plat().Message(MessageKind::Error, ReadableMessage(text)); }
inline void ShowInformation(const std::string& text) {
    Plat().Message(MessageKind::Information, ReadableMessage(text));
}
// True when OK (or Yes) was chosen.
inline bool AskQuestion(const std::string& text, QuestionButtons buttons = QuestionButtons::OkCancel) {
    return Plat().Message(MessageKind::Question, ReadableMessage(text), buttons);
}
inline void SetStatusText(const std::string& text) { Plat().SetStatus(ReadableMessage(text)); }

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
