// A program's output followed line by line while it runs, and a program stopped on request.

#include "platform/WatchedProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tallowby::test {
namespace {

std::vector<std::string> LinesOf(const std::vector<std::string>& arguments, WatchedResult* result = nullptr) {
    std::vector<std::string> lines;
    WatchedResult run =
        RunWatchedProcess(arguments, "", {[&lines](const std::string& line) { lines.push_back(line); }, nullptr});
    if (result) *result = run;
    return lines;
}

TEST(WatchedProcess, HandsOnEveryLineAndTheExitStatus) {
    WatchedResult result;
    // Written in pieces, with an empty line and a last line without its line feed.
    EXPECT_EQ(LinesOf({"sh", "-c", "printf 'page 1\\npa'; sleep 0.2; printf 'ge 2\\n\\nlast'; exit 3"}, &result),
              (std::vector<std::string>{"page 1", "page 2", "", "last"}));
    EXPECT_TRUE(result.process.started);
    EXPECT_EQ(result.process.exitStatus, 3);
    EXPECT_FALSE(result.cancelled);
}

TEST(WatchedProcess, AProgramThatCannotStart) {
    WatchedResult result;
    EXPECT_TRUE(LinesOf({"/no/such/program"}, &result).empty());
    EXPECT_FALSE(result.process.started);
}

// Whether the program still holds its output open or has closed it, setting the flag from another
// thread kills it at once.
TEST(WatchedProcess, TheCancelFlagKillsTheProgram) {
    for (const char* program : {"echo started; exec sleep 30", "exec sleep 30 >&-"}) {
        std::atomic<bool> cancel = false;
        const auto start = std::chrono::steady_clock::now();
        std::thread stopper([&cancel] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            cancel = true;
        });
        WatchedResult result = RunWatchedProcess({"sh", "-c", program}, "", {nullptr, &cancel});
        stopper.join();
        EXPECT_TRUE(result.cancelled) << program;
        EXPECT_NE(result.process.exitStatus, 0) << program;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << program;
    }
}

}  // namespace
}  // namespace tallowby::test
