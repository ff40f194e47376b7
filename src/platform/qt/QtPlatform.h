#pragma once
// The GUI's platform: Qt message boxes and file dialogs, the desktop's opener, and external programs
// that run while the forms keep repainting.

#include "platform/Platform.h"

namespace tallowby {

// Room a message box keeps beside its title for the title bar's icon and buttons, in pixels.
constexpr int kTitleBarButtonsWidth = 160;

class QtPlatform : public Platform {
public:
    bool Message(MessageKind kind, const std::string& text, QuestionButtons buttons) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> BrowseFolder() override;
    void OpenWithDefaultViewer(const std::string& path) override;
    // The program runs beside the event loop: the form in front repaints and shows its status line,
    // its buttons are disabled and it cannot be closed until the program has ended.
    ProcessResult RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder) override;
    std::vector<ProcessResult> RunPrograms(const std::vector<std::vector<std::string>>& runs,
                                           const std::string& workingFolder) override;
    // The same pause while a call blocks on a worker thread.
    void WaitWhile(const std::function<void()>& blockingCall) override;
};

}  // namespace tallowby
