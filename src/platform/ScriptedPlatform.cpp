/*
 * A test platform. Each call appends what it was asked to a public vector, and its answer comes
 * from the front of a public queue the test fills. Questions pop from answers, dialogs from
 * openFiles, saveFiles and folders, and modal forms from per-name handler queues. An empty queue
 * gives the cancel answer, or for forms the form's own modal loop. Program runs are recorded, then
 * either really run through the base Platform or faked with fakeExitStatus and fakeRunEffect.
 * Clear empties the records but leaves the queues and settings.
 */
#include "platform/ScriptedPlatform.h"

namespace tallowby {

// The reference is taken before the move, because ownership passes to the platform slot.
ScriptedPlatform& ScriptedPlatform::Install() {
    auto scripted = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform& reference = *scripted;
    InstallPlatform(std::move(scripted));
    return reference;
}

bool ScriptedPlatform::Message(MessageKind kind, const std::string& text, QuestionButtons buttons) {
    messages.push_back({kind, MessageTitle(kind), text, buttons});
    // Messages that are not questions are only recorded and count as acknowledged.
    if (kind != MessageKind::Question) return true;
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

namespace {
// Pops the front entry. A queued nullopt and an empty queue both mean a cancelled dialog.
std::optional<std::string> Take(std::deque<std::optional<std::string>>& queue) {
    if (queue.empty()) return std::nullopt;
    std::optional<std::string> value = queue.front();
    queue.pop_front();
    return value;
}
}  // namespace

std::optional<std::string> ScriptedPlatform::ChooseOpenFile(const FileDialogRequest& request) {
    openRequests.push_back(request);
    return Take(openFiles);
}

std::optional<std::string> ScriptedPlatform::ChooseSaveFile(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    return Take(saveFiles);
}

std::optional<std::string> ScriptedPlatform::BrowseFolder() { return Take(folders); }

void ScriptedPlatform::OpenWithDefaultViewer(const std::string& path) { opened.push_back(path); }

ProcessResult ScriptedPlatform::RunProgram(const std::vector<std::string>& arguments,
                                           const std::string& workingFolder) {
    programRuns.push_back(arguments);
    // The run is recorded before either branch, so programRuns lists real and fake runs alike.
    if (runProgramsForReal) return Platform::RunProgram(arguments, workingFolder);
    if (fakeRunEffect) fakeRunEffect(arguments);
    // A fake run is always reported as started, with fakeExitStatus.
    return {true, fakeExitStatus};
}

std::vector<ProcessResult> ScriptedPlatform::RunPrograms(const std::vector<std::vector<std::string>>& runs,
                                                         const std::string& workingFolder) {
    programRuns.insert(programRuns.end(), runs.begin(), runs.end());
    // As in RunProgram, every run is recorded first, whether it then runs for real or is faked.
    if (runProgramsForReal) return Platform::RunPrograms(runs, workingFolder);
    std::vector<ProcessResult> results;
    for (const std::vector<std::string>& arguments : runs) {
        if (fakeRunEffect) fakeRunEffect(arguments);
        results.push_back({true, fakeExitStatus});
    }
    return results;
}

int ScriptedPlatform::RunModal(ModalForm& form) {
    modalForms.push_back(form.FormName());
    auto found = modalHandlers.find(form.FormName());
    // When no handler is queued for this form's name, or all have been used, the real modal loop
    // runs. The handler is moved out before the pop, so it can still be called after it leaves the
    // deque.
    if (found == modalHandlers.end() || found->second.empty()) return form.ExecModal();
    std::function<int(ModalForm&)> handler = std::move(found->second.front());
    found->second.pop_front();
    return handler(form);
}

void ScriptedPlatform::SetStatus(const std::string& text) {
    statuses.push_back(text);
    // The text is also passed on to the base Platform's SetStatus.
    Platform::SetStatus(text);
}

std::string ScriptedPlatform::ExecutableFolder() {
    return executableFolder.empty() ? Platform::ExecutableFolder() : executableFolder;
}

std::vector<std::string> ScriptedPlatform::MessageTexts() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : messages) texts.push_back(message.text);
    return texts;
}

// Only the records are emptied. Queued answers, handlers, openRequests, saveRequests and the fake
// settings remain.
void ScriptedPlatform::Clear() {
    messages.clear();
    opened.clear();
    programRuns.clear();
    statuses.clear();
    modalForms.clear();
}

}  // namespace tallowby
