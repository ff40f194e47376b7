// Runs of the built tallowby-cli at the same time on one workspace: they take turns (the second
// waits and says so once), give what the same runs give one after the other, --no-wait refuses
// instead, and runs on other workspaces or runs that only read never wait.

#include "support/CliRun.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kExamples = TALLOWBY_EXAMPLES;
const std::string kWaiting = "status: Waiting for another run on this workspace to finish...\n";

// How often text occurs in a text.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class WorkspaceLockCliTest : public CliTestBase {
protected:
    void SetUp() override {
        CliTestBase::SetUp();
        ASSERT_EQ(RunCli("--workspace ws workspace").status, 0);
    }

    // Shell text that starts another run holding the workspace's lock (through flock(1), the same
    // lock the program takes) and goes on once it holds it; "kill $holder" ends it.
    static std::string OtherRunHolding(const std::string& workspace) {
        return "( flock 9 && touch held-" + workspace + " && exec sleep 60 ) 9>" + workspace +
               "/.tallowby-lock & holder=$!; while [ ! -e held-" + workspace + " ]; do sleep 0.02; done; ";
    }

    // Shell text that waits until each named background run says it waits (for at most 30 seconds),
    // then ends the holding run, so that they all met the held lock however slow the machine.
    static std::string EndHolderOnceWaiting(const std::vector<std::string>& names) {
        std::string waiting;
        for (const std::string& name : names)
            waiting += (waiting.empty() ? "" : " && ") + ("grep -q Waiting " + name + ".err");
        return "i=0; until " + waiting +
               "; do [ $i -ge 600 ] && break; sleep 0.05; i=$((i+1)); done 2>/dev/null; kill $holder; ";
    }

    // Shell text that runs the CLI with `arguments` in the background, its output in NAME.out,
    // NAME.err and its exit status in NAME.status.
    static std::string Background(const std::string& name, const std::string& arguments) {
        return "( " + ShellQuote(kCli) + " " + arguments + " >" + name + ".out 2>" + name + ".err; echo $? >" + name +
               ".status ) & ";
    }

    // Runs a shell script that starts runs in the background, in the test folder.
    CommandOutput RunScript(const std::string& script) { return RunInFolder("(\n" + script + "\n)"); }

    CommandOutput Result(const std::string& name) {
        CommandOutput result;
        result.out = ReadFile(folder + name + ".out");
        result.err = ReadFile(folder + name + ".err");
        const std::string status = ReadFile(folder + name + ".status");
        result.status = status.empty() ? -1 : std::stoi(status);
        return result;
    }

    static std::string SeqArguments(const std::string& query) {
        return "--workspace ws seq --database ws/database/CFLAR_HIPK3.fa --annotation " + kExamples +
               "/CFLAR_HIPK3.gtf --type gtf --query " + query;
    }
};

// Both runs start while a third holds the workspace: each waits, says so once, and then finds what
// it finds alone. (Side by side they shared seq_to_blast.txt and seq_blast.out and took each other's
// reads' sites.)
TEST_F(WorkspaceLockCliTest, TwoSeqRunsAtOnceGiveWhatTheyGiveOneAfterTheOther) {
    ASSERT_EQ(RunCli("--workspace ws index --database " + kExamples + "/CFLAR_HIPK3.fa").status, 0);
    const std::string demo = kExamples + "/demo_queries.fa";
    const std::string circHipk3 = TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa";
    const CommandOutput demoAlone = RunCli(SeqArguments(demo));
    const CommandOutput circHipk3Alone = RunCli(SeqArguments(circHipk3));
    ASSERT_EQ(demoAlone.status, 0) << demoAlone.err;
    ASSERT_EQ(circHipk3Alone.status, 0) << circHipk3Alone.err;
    ASSERT_NE(demoAlone.out, circHipk3Alone.out);

    ASSERT_EQ(RunScript(OtherRunHolding("ws") + Background("demo", SeqArguments(demo)) +
                        Background("circ", SeqArguments(circHipk3)) + EndHolderOnceWaiting({"demo", "circ"}) + "wait")
                  .status,
              0);
    const CommandOutput demoRun = Result("demo"), circRun = Result("circ");
    EXPECT_EQ(demoRun.status, 0) << demoRun.err;
    EXPECT_EQ(circRun.status, 0) << circRun.err;
    EXPECT_EQ(demoRun.out, demoAlone.out);
    EXPECT_EQ(circRun.out, circHipk3Alone.out);
    EXPECT_EQ(demoRun.err, kWaiting + demoAlone.err);
    EXPECT_EQ(circRun.err, kWaiting + circHipk3Alone.err);
}

// Three builds of one genome at once: each ends in turn, and the index left is whole and found by a
// search. (Side by side, a later build's cleanup deleted the index another had just reported built.)
TEST_F(WorkspaceLockCliTest, ThreeIndexRunsAtOnceLeaveOneWholeIndex) {
    const std::string index = "--workspace ws index --database " + kExamples + "/CFLAR_HIPK3.fa";
    ASSERT_EQ(RunScript(OtherRunHolding("ws") + Background("a", index) + Background("b", index) +
                        Background("c", index) + EndHolderOnceWaiting({"a", "b", "c"}) + "wait")
                  .status,
              0);
    for (const char* name : {"a", "b", "c"}) {
        const CommandOutput run = Result(name);
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, "database\t" + folder + "ws/database/CFLAR_HIPK3.fa\n") << name;
        EXPECT_EQ(CountOf(run.err, kWaiting), 1) << name << ": " << run.err;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder + "ws/database"))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
    const CommandOutput blast =
        RunCli("--workspace ws blast --database ws/database/CFLAR_HIPK3.fa --query " + kExamples + "/demo_queries.fa");
    EXPECT_EQ(blast.status, 0) << blast.err;
}

TEST_F(WorkspaceLockCliTest, NoWaitRefusesWhileAnotherRunWritesAndChangesNothing) {
    const CommandOutput refused =
        RunScript(OtherRunHolding("ws") + ShellQuote(kCli) + " --no-wait --workspace ws index --database " + kExamples +
                  "/CFLAR_HIPK3.fa; status=$?; kill $holder; exit $status");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "Tallowby-Error: Another run is using the workspace " + folder + "ws/; nothing was done.\n");
    EXPECT_TRUE(fs::is_empty(folder + "ws/database"));
    // Once the other run has ended, the same command runs (--no-wait may stand after the subcommand).
    const CommandOutput later = RunCli("--workspace ws index --no-wait --database " + kExamples + "/CFLAR_HIPK3.fa");
    EXPECT_EQ(later.status, 0) << later.err;
}

// Another workspace's lock, and a run that only reads: neither waits.
TEST_F(WorkspaceLockCliTest, RunsOnAnotherWorkspaceAndRunsThatOnlyReadDoNotWait) {
    ASSERT_EQ(RunCli("--workspace other workspace").status, 0);
    const CommandOutput elsewhere =
        RunScript(OtherRunHolding("other") + ShellQuote(kCli) + " --no-wait --workspace ws index --database " +
                  kExamples + "/CFLAR_HIPK3.fa; status=$?; kill $holder; exit $status");
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_EQ(elsewhere.err.find("Waiting"), std::string::npos) << elsewhere.err;

    const CommandOutput reading = RunScript(OtherRunHolding("ws") + ShellQuote(kCli) +
                                            " --no-wait --workspace ws model --annotation " + kExamples +
                                            "/CFLAR_HIPK3.gtf --type gtf --chrom HIPK3; status=$?; kill $holder; exit "
                                            "$status");
    EXPECT_EQ(reading.status, 0) << reading.err;
    EXPECT_NE(reading.out.find("HIPK3"), std::string::npos);
}

}  // namespace
}  // namespace tallowby::test
