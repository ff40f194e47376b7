/*
 * Implements the console platform. Messages and status lines go to stderr, each question gets the
 * fixed answer chosen at construction, and dialogs return nothing. Programs run with their output
 * sent to stderr, after the program's own streams are flushed.
 */
#include "platform/ConsolePlatform.h"

#include "platform/ProcessRunner.h"

#include <iostream>

namespace tallowby {

ConsolePlatform::ConsolePlatform(bool answerYes, bool reallyOpen) : answerYes_(answerYes), reallyOpen_(reallyOpen) {}

bool ConsolePlatform::Message(MessageKind kind, const std::string& text, QuestionButtons buttons) {
    std::cerr << MessageTitle(kind) << ": " << text << '\n';
    if (kind != MessageKind::Question) return true;
    const bool okCancel = buttons == QuestionButtons::OkCancel;
    // The printed word follows the button set. With answerYes_, OkCancel prints "OK" and YesNo
    // prints "Yes"; without it they print "Cancel" and "No". The return is answerYes_ itself.
    const char* answer = answerYes_ ? (okCancel ? "OK" : "Yes") : (okCancel ? "Cancel" : "No");
    std::cerr << "-> " << answer << '\n';
    return answerYes_;
}

std::optional<std::string> ConsolePlatform::ChooseOpenFile(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> ConsolePlatform::ChooseSaveFile(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> ConsolePlatform::BrowseFolder() { return std::nullopt; }

void ConsolePlatform::OpenWithDefaultViewer(const std::string& path) {
    if (!reallyOpen_) return;
    // Flushing stdout first keeps earlier result lines ahead of anything the viewer launch writes.
    std::cout.flush();
    RunProcess({"xdg-open", path}, {}, ChildOutput::ToStderr);
}

ProcessResult ConsolePlatform::RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    std::cout.flush();
    std::cerr.flush();
    return RunProcess(arguments, workingFolder, ChildOutput::ToStderr);
}

std::vector<ProcessResult> ConsolePlatform::RunPrograms(const std::vector<std::vector<std::string>>& runs,
                                                        const std::string& workingFolder) {
    std::cout.flush();
    std::cerr.flush();
    return RunProcesses(runs, workingFolder, ChildOutput::ToStderr);
}

void ConsolePlatform::SetStatus(const std::string& text) {
    // An empty text (a cleared status) prints nothing, but it still goes to the base, which
    // records it and feeds the front sink.
    if (!text.empty()) std::cerr << "status: " << text << '\n';
    Platform::SetStatus(text);
}

}  // namespace tallowby
