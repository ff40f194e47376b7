/*
 * Supplies the Platform base class's default behaviour and holds the process-wide platform. Status
 * text is recorded and passed only to the sink added last. Sinks carry increasing tokens, so any
 * of them can be removed in any order. Plat() reaches the current platform, which starts as a
 * ConsolePlatform until InstallPlatform swaps it.
 */
#include "platform/Platform.h"

#include "platform/ConsolePlatform.h"
#include "platform/ProcessRunner.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace tallowby {

const char* MessageTitle(MessageKind kind) {
    return kind == MessageKind::Error ? "Tallowby-Error" : "Tallowby-Message";
}

ProcessResult Platform::RunProgram(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    return RunProcess(arguments, workingFolder);
}

std::vector<ProcessResult> Platform::RunPrograms(const std::vector<std::vector<std::string>>& runs,
                                                 const std::string& workingFolder) {
    return RunProcesses(runs, workingFolder);
}

void Platform::WaitWhile(const std::function<void()>& blockingCall) { blockingCall(); }

void Platform::SetStatus(const std::string& text) {
    statusText_ = text;
    // Only the newest sink hears the text; an empty std::function in that slot is skipped.
    if (!statusSinks_.empty() && statusSinks_.back().second) statusSinks_.back().second(text);
}

int Platform::AddStatusSink(StatusSink sink) {
    // Tokens start at 1 and only grow, so removing one sink never disturbs another's token.
    statusSinks_.emplace_back(++nextSinkToken_, std::move(sink));
    return nextSinkToken_;
}

void Platform::RemoveStatusSink(int token) {
    std::erase_if(statusSinks_, [token](const auto& entry) { return entry.first == token; });
}

std::string Platform::ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the current folder "./" is used instead.
    if (error) return "./";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

namespace {
std::unique_ptr<Platform>& Current() {
    static std::unique_ptr<Platform> current = std::make_unique<ConsolePlatform>();
    return current;
}
}  // namespace

Platform& Plat() { return *Current(); }

std::unique_ptr<Platform> InstallPlatform(std::unique_ptr<Platform> platform) {
    // The old platform is moved out before the new one is stored, so the caller receives it owned.
    std::unique_ptr<Platform> previous = std::move(Current());
    Current() = std::move(platform);
    return previous;
}

}  // namespace tallowby
