#include "platform/WatchedProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace tallowby {

namespace {

constexpr int kPollMilliseconds = 100;

bool Cancelled(const ProcessWatch& watch) { return watch.cancel && watch.cancel->load(); }

// Hands every whole line of `pending` to the watcher and keeps the unfinished rest.
void DeliverLines(std::string& pending, const ProcessWatch& watch) {
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1)
        if (watch.onLine) watch.onLine(pending.substr(start, end - start));
    pending.erase(0, start);
}

// Reads the program's output until it closes it or the cancel flag is set; false when cancelled.
bool FollowOutput(int fd, const ProcessWatch& watch) {
    std::string pending;
    char buffer[4096];
    while (!Cancelled(watch)) {
        pollfd ready{fd, POLLIN, 0};
        int polled = ::poll(&ready, 1, kPollMilliseconds);
        if (polled < 0 && errno != EINTR) break;
        if (polled <= 0) continue;
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (!pending.empty() && watch.onLine) watch.onLine(pending);
            return true;
        }
        pending.append(buffer, static_cast<size_t>(got));
        DeliverLines(pending, watch);
    }
    return !Cancelled(watch);
}

// Waits for the program to end, killing it once the cancel flag is set (also after it closed its
// output, which it may do before it ends).
int WaitFor(pid_t pid, const ProcessWatch& watch, bool& killed) {
    int status = 0;
    for (;;) {
        if (!killed && Cancelled(watch)) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        pid_t done = ::waitpid(pid, &status, killed ? 0 : WNOHANG);
        if (done == pid) return status;
        if (done < 0 && errno != EINTR) return -1;
        if (done == 0) ::poll(nullptr, 0, kPollMilliseconds);
    }
}

}  // namespace

WatchedResult RunWatchedProcess(const std::vector<std::string>& arguments, const std::string& workingFolder,
                                const ProcessWatch& watch) {
    WatchedResult result;
    if (arguments.empty() || arguments[0].empty()) return result;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
    // What this process wrote so far comes before anything the program writes to the same stream.
    std::fflush(nullptr);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        return result;
    }

    bool killed = !FollowOutput(pipeEnds[0], watch);
    if (killed) ::kill(pid, SIGKILL);
    ::close(pipeEnds[0]);
    int status = WaitFor(pid, watch, killed);
    result.process.started = true;
    result.cancelled = killed;
    if (status < 0) return result;
    result.process.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace tallowby
