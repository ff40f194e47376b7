#pragma once
// Running a program whose standard output the caller follows line by line as it comes, and which
// the caller can stop: for long runs that report their progress (one R run drawing many pages).
//
// Use: std::atomic<bool> stop = false;
//      WatchedResult result = RunWatchedProcess(arguments, folder, {[](const std::string& line) {...}, &stop});

#include "platform/Platform.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace tallowby {

struct ProcessWatch {
    // Each line the program writes to its standard output, without its line feed (a last line
    // without one too). Called on the thread that runs RunWatchedProcess.
    std::function<void(const std::string&)> onLine;
    // Looked at at least ten times a second while the program runs; once it is set, the program is
    // killed.
    const std::atomic<bool>* cancel = nullptr;
};

struct WatchedResult {
    ProcessResult process;   // how the program ended; killed counts as a signal death (non-zero)
    bool cancelled = false;  // the program was killed because the cancel flag was set
};

// Runs arguments[0] (searched on PATH when it has no '/') in workingFolder (the current folder when
// empty) and waits for it. Standard input is /dev/null and standard error is this process's.
[[nodiscard]] WatchedResult RunWatchedProcess(const std::vector<std::string>& arguments,
                                              const std::string& workingFolder, const ProcessWatch& watch);

}  // namespace tallowby
