/*
 * Cuts query texts from fixed lines of the example genome and the chromosome-set files, names the
 * .part file a program writes before renaming, and prints recorded runs for failure messages.
 * SetUp starts the workspace in the base fixture's folder. StartAt can restart it elsewhere and
 * clears the recorded runs and messages, so a test sees only its own.
 */
#include "align/BlastTestSupport.h"

#include "base/Workspace.h"

#include <unistd.h>

#include <fstream>

namespace tallowby::test {

std::string FileLines(const std::string& path, int first, int count) {
    std::ifstream in(path);
    std::string line, text;
    // The loop stops once number reaches first + count, keeping count lines. Earlier lines are
    // read and dropped, and a shorter file gives fewer lines.
    for (int number = 1; std::getline(in, line) && number < first + count; ++number)
        if (number >= first) text += line + "\n";
    return text;
}

std::string Hipk3Query(const std::string& id) {
    // HIPK3 starts at line 1012 of the example; 60 bases a line.
    return ">" + id + "\n" + FileLines(kExampleGenome, 1012 + 499, 3);
}

std::string ChromSetQuery() {
    // 80 bases a line.
    return ">fromChr1\n" + FileLines(kChromSetFolder + "chr1.fa", 200, 2) + ">fromChr3\n" +
           FileLines(kChromSetFolder + "chr3.fa", 300, 2);
}

std::string PartOf(const std::string& path) { return path + ".part-" + std::to_string(::getpid()); }

std::string RunsText(const std::vector<std::vector<std::string>>& runs) {
    std::string text;
    for (const std::vector<std::string>& run : runs) {
        for (const std::string& argument : run) text += argument + " ";
        text += "\n";
    }
    return text;
}

void BlastWorkspaceTest::SetUp() {
    WorkspaceTest::SetUp();
    StartAt(workspace);
}

void BlastWorkspaceTest::StartAt(const std::string& folder) {
    StartOptions options;
    options.workspace = folder;
    ASSERT_TRUE(StartWorkspace(options));
    platform->Clear();
}

}  // namespace tallowby::test
