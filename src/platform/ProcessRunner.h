#pragma once
// Starting an external program without a shell: nothing in an argument is ever interpreted.

#include "platform/Platform.h"

#include <string>
#include <vector>

namespace tallowby {

enum class ChildOutput {
    Inherited,  // the program writes where this process writes
    ToStderr,   // its standard output joins this process's standard error
};

// Runs arguments[0] (searched on PATH when it has no '/') with the given arguments in
// workingFolder (the current folder when empty) and waits for it. Standard input is /dev/null.
ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& workingFolder,
                         ChildOutput output = ChildOutput::Inherited);

// Starts every program at once, as RunProcess starts one, then waits for all of them; the results
// in the order of the runs.
std::vector<ProcessResult> RunProcesses(const std::vector<std::vector<std::string>>& runs,
                                        const std::string& workingFolder, ChildOutput output = ChildOutput::Inherited);

}  // namespace tallowby
