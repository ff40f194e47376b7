#pragma once
// Running the built tallowby-cli as a user runs it: from a fresh folder of the test's own, with an
// empty HOME (no ~/.ncbirc) and no TALLOWBY_WORKSPACE in the environment.
//
// Use: class SiteCliTest : public CliTestBase {};  ...  CommandOutput result = RunCli("--workspace ws site ...");

#include "support/TestWorkspace.h"

#include <string>

namespace tallowby::test {

inline const std::string kCli = TALLOWBY_BIN_DIR "/tallowby-cli";

class CliTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the shell command text `command` in the test folder (kCli is not prefixed).
    CommandOutput RunInFolder(const std::string& command);
    // Runs tallowby-cli with the arguments in the test folder.
    CommandOutput RunCli(const std::string& arguments) { return RunInFolder(ShellQuote(kCli) + " " + arguments); }

    std::string folder, home;  // both end with '/'
};

}  // namespace tallowby::test
