#pragma once
// Running external programs from a command text, and opening results.

#include <string>
#include <vector>

namespace tallowby {

// Splits a command text into arguments as a shell would, expanding nothing: blanks separate
// arguments; a double-quoted span belongs to the argument it stands in, without its quotes
// ("a b"c is the one argument "a bc", "" an empty argument).
[[nodiscard]] std::vector<std::string> SplitCommandLine(const std::string& command);

enum class RunResult { Succeeded, Failed, NotStarted };

// Runs the command (no shell) with the workspace as its working folder and waits. Succeeded on
// exit status 0; NotStarted when the program cannot be started at all (not found, not runnable).
// Shows nothing: the caller reports a failure with ReportRunFailure and stops.
[[nodiscard]] RunResult RunCommandFor(const std::string& command);
// RunCommandFor(command) == RunResult::Succeeded.
[[nodiscard]] bool RunCommand(const std::string& command);
// Starts every command at once (as RunCommandFor starts one) and waits for all; how each ended, in
// order.
[[nodiscard]] std::vector<RunResult> RunCommandsTogether(const std::vector<std::string>& commands);

// "Failed when running\n<command>." as an error.
void ReportRunFailure(const std::string& command);

// Hands a result file to the desktop's default viewer.
void OpenWithDefaultViewer(const std::string& path);

}  // namespace tallowby
