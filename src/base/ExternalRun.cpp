/*
 * Turns command texts into argument lists with SplitCommandLine and runs them through the
 * installed platform, with the workspace as working folder. Each run ends as Succeeded, Failed or
 * NotStarted. RunCommand and RunCommandsTogether build on that same mapping. Failures are reported
 * only through ReportRunFailure, and result files are handed to the platform's viewer.
 */
#include "base/ExternalRun.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "platform/Platform.h"

namespace tallowby {

std::vector<std::string> SplitCommandLine(const std::string& command) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    // For example, cp "a b" c gives cp, then a b, then c. A quote toggles quoting without adding a
    // character, and a quote left open runs to the end of the text.
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            // Marking the argument as started on a quote is what lets "" stand for one empty
            // argument.
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            // Runs of blanks produce no empty arguments, since an argument is pushed only after
            // something has started it.
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

RunResult RunCommandFor(const std::string& command) {
    std::vector<std::string> arguments = SplitCommandLine(command);
    // An empty or all-blank command never reaches the platform.
    if (arguments.empty()) return RunResult::NotStarted;
    ProcessResult result = Plat().RunProgram(arguments, WorkspacePath());
    if (!result.started) return RunResult::NotStarted;
    return result.exitStatus == 0 ? RunResult::Succeeded : RunResult::Failed;
}

bool RunCommand(const std::string& command) { return RunCommandFor(command) == RunResult::Succeeded; }

std::vector<RunResult> RunCommandsTogether(const std::vector<std::string>& commands) {
    std::vector<std::vector<std::string>> runs;
    for (const std::string& command : commands) runs.push_back(SplitCommandLine(command));
    // The results are mapped in the order the platform returns them, one RunResult for each
    // ProcessResult.
    std::vector<ProcessResult> ended = Plat().RunPrograms(runs, WorkspacePath());
    std::vector<RunResult> results;
    for (const ProcessResult& result : ended)
        results.push_back(!result.started          ? RunResult::NotStarted
                          : result.exitStatus == 0 ? RunResult::Succeeded
                                                   : RunResult::Failed);
    return results;
}

// The newline puts the whole command on a line of its own in the message.
void ReportRunFailure(const std::string& command) { ShowError(Format("Failed when running\n%s.", command.c_str())); }

void OpenWithDefaultViewer(const std::string& path) { Plat().OpenWithDefaultViewer(path); }

}  // namespace tallowby
