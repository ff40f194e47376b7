/*
 * Gives each CLI test its own temporary folder holding an empty home folder, and runs shell
 * commands from there with a controlled environment.
 */
#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {

void CliTestBase::SetUp() {
    folder = MakeTempFolder("cli");
    home = folder + "home/";
    fs::create_directories(home);
}

void CliTestBase::TearDown() {
    // A failed test keeps its folder for inspection.
    if (!HasFailure()) fs::remove_all(folder);
}

CommandOutput CliTestBase::RunInFolder(const std::string& command) {
    return RunShell("cd " + ShellQuote(folder) + " && unset TALLOWBY_WORKSPACE && export HOME=" + ShellQuote(home) +
                    " && " + command);
}

}  // namespace tallowby::test
