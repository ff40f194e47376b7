#pragma once
// The CLI's platform: every message goes to stderr as "TITLE: TEXT", a question is followed by
// the answer given ("-> OK" with --yes, "-> Cancel" without), dialogs cannot be shown.

#include "platform/Platform.h"

#include <iosfwd>

namespace tallowby {

class ConsolePlatform : public Platform {
public:
    explicit ConsolePlatform(bool answerYes = false, bool reallyOpen = false);

    bool Message(MessageKind kind, const std::string& text, QuestionButtons buttons) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder() override;
    void OpenWithDefaultViewer(const std::string& path) override;
    void SetStatus(const std::string& text) override;
    // The program's output goes to stderr: stdout carries only the CLI's own result lines, which
    // are flushed first so that they stay in order.
    ProcessResult RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder) override;
    std::vector<ProcessResult> RunPrograms(const std::vector<std::vector<std::string>>& runs,
                                           const std::string& workingFolder) override;

private:
    bool answerYes_;
    bool reallyOpen_;
};

}  // namespace tallowby
