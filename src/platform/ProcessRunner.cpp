/*
 * Starts programs with posix_spawnp and waits for them. RunProcess starts one program and waits
 * for it. RunProcesses starts every run before waiting for any, so they run side by side. A start
 * that fails is carried as pid 0, which WaitForProcess turns into a default ProcessResult, so the
 * results stay in the order of the runs.
 */
#include "platform/ProcessRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace tallowby {

namespace {

// The started program's id, or 0 when it could not be started.
pid_t StartProcess(const std::vector<std::string>& arguments, const std::string& workingFolder, ChildOutput output) {
    // An empty program name cannot be searched for, so it is reported as not started.
    if (arguments.empty() || arguments[0].empty()) return 0;

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // posix_spawnp takes char* const*, hence the const_cast. The strings live in arguments until
    // the spawn returns, and the array needs the null terminator pushed next.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard input is /dev/null, so it cannot read this process's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // In the child, dup2(2, 1) sends its standard output wherever this process's standard error
    // goes.
    if (output == ChildOutput::ToStderr) posix_spawn_file_actions_adddup2(&actions, 2, 1);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : 0;
}

ProcessResult WaitForProcess(pid_t pid) {
    ProcessResult result;
    if (pid == 0) return result;
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other failure returns the result with
    // started unset.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return result;
    }
    result.started = true;
    // A signal death is reported as 128 plus the signal number, as shells report it. SIGKILL (9)
    // gives 137.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingFolder,
                         ChildOutput output) {
    return WaitForProcess(StartProcess(arguments, workingFolder, output));
}

std::vector<ProcessResult> RunProcesses(const std::vector<std::vector<std::string>>& runs,
                                        const std::string& workingFolder, ChildOutput output) {
    std::vector<pid_t> started;
    for (const std::vector<std::string>& arguments : runs)
        started.push_back(StartProcess(arguments, workingFolder, output));
    std::vector<ProcessResult> results;
    for (pid_t pid : started) results.push_back(WaitForProcess(pid));
    return results;
}

}  // namespace tallowby
