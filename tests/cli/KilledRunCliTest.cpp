// Runs of the built tallowby-cli killed (SIGKILL to the run and every program it started, as
// `timeout -s KILL` does) while an external program writes: nothing is left cut under a final name,
// the workspace stays usable, and the next run clears what the killed one left.
//
// The external program is held at the moment that matters: a cp that has copied half the genome, a
// makeblastdb that has written a cut sequence file, a blastn half-way through its report, an R
// script whose picture is drawn but not closed. Each says so by making the file named by $SIGNAL.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kExamples = TALLOWBY_EXAMPLES;
const std::string kGenome = kExamples + "/CFLAR_HIPK3.fa";

class KilledRunCliTest : public CliTestBase {
protected:
    void SetUp() override {
        CliTestBase::SetUp();
        ASSERT_EQ(RunCli("--workspace ws workspace").status, 0);
    }

    // Writes an executable shell script.
    void WriteScript(const std::string& path, const std::string& body) {
        WriteFile(path, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    }

    // Starts the CLI with `arguments` (after the environment settings `environment`) in a process
    // group of its own, waits until $SIGNAL exists, and kills the group. True when the signal came.
    bool KillWhenSignalled(const std::string& environment, const std::string& arguments) {
        const std::string script = "SIGNAL=" + ShellQuote(folder + "signal") + " " + environment + " setsid " +
                                   ShellQuote(kCli) + " " + arguments +
                                   " >killed.out 2>killed.err & pid=$!; i=0; while [ ! -e signal ] && [ $i -lt 1200 ]; "
                                   "do sleep 0.05; i=$((i+1)); done; kill -9 -$pid; wait $pid; [ -e signal ]";
        return RunInFolder("(\n" + script + "\n)").status == 0;
    }

    // Entries of a folder whose names mark them as left by a run (".part-").
    std::vector<std::string> PartsIn(const std::string& path) {
        std::vector<std::string> parts;
        for (const fs::directory_entry& entry : fs::directory_iterator(path))
            if (entry.path().filename().string().find(".part-") != std::string::npos)
                parts.push_back(entry.path().filename().string());
        return parts;
    }

    CommandOutput Blast() {
        return RunCli("--workspace ws blast --database ws/database/genome.fa --query " + kExamples +
                      "/demo_queries.fa");
    }

    // The genome the workspace's index is built from, as a user's file named genome.fa.
    void IndexGenome(const std::string& text) {
        WriteFile(folder + "genome/genome.fa", text);
        const CommandOutput index = RunCli("--workspace ws index --database genome/genome.fa");
        ASSERT_EQ(index.status, 0) << index.err;
    }
};

// The genome was indexed, then changed and indexed again; that copy is killed half-way. The earlier
// copy and its index stay whole and searchable, and the part is cleared by the next build. (The copy
// used to be made onto the final name: the next chrom-len measured the cut genome.)
TEST_F(KilledRunCliTest, AnIndexKilledWhileCopyingKeepsTheEarlierGenomeAndIndex) {
    const std::string genome = ReadFile(kGenome);
    IndexGenome(genome);
    WriteFile(folder + "genome/genome.fa", genome + ">extra\n" + std::string(60000, 'A') + "\n");
    WriteScript(folder + "slow/cp",
                "case $2 in */) target=$2$(basename \"$1\");; *) target=$2;; esac\n"
                "head -c $(( $(stat -c %s \"$1\") / 2 )) \"$1\" > \"$target\"\n"
                "touch \"$SIGNAL\"\nexec sleep 60\n");
    ASSERT_TRUE(KillWhenSignalled("PATH=\"$PWD/slow:$PATH\"", "--workspace ws index --database genome/genome.fa"));

    EXPECT_EQ(ReadFile(folder + "ws/database/genome.fa"), genome);
    const CommandOutput length = RunCli("--workspace ws chrom-len --database ws/database/genome.fa --chrom HIPK3");
    EXPECT_EQ(length.out, "100351\n") << length.err;
    const CommandOutput blast = Blast();
    EXPECT_EQ(blast.status, 0) << blast.err;

    const CommandOutput again = RunCli("--workspace ws index --database genome/genome.fa");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(PartsIn(folder + "ws/database"), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(folder + "ws/database/genome.fa"), ReadFile(folder + "genome/genome.fa"));
}

// makeblastdb is killed after writing a cut sequence file: the index is refused as incomplete until
// it is built again. (Its files used to be written under their final names and searched.)
TEST_F(KilledRunCliTest, AnIndexKilledWhileMakeblastdbWritesIsRefusedUntilBuiltAgain) {
    IndexGenome(ReadFile(kGenome));
    const std::string makeblastdb = folder + "ws/blast_bin/makeblastdb";
    fs::remove(makeblastdb);
    WriteScript(makeblastdb,
                "makeblastdb \"$@\" >/dev/null || exit 1\n"
                "while [ $# -gt 0 ]; do case $1 in -in) in=$2;; -out) out=$2;; esac; shift; done\n"
                "truncate -s 100 \"${out:-$in}.nsq\"\ntouch \"$SIGNAL\"\nexec sleep 60\n");
    ASSERT_TRUE(KillWhenSignalled("", "--workspace ws index --database genome/genome.fa"));

    const CommandOutput refused = Blast();
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Tallowby-Error: The BLAST index of " + folder +
                               "ws/database/genome.fa is incomplete; build it again.\n");
    EXPECT_FALSE(fs::exists(folder + "ws/output/blast_result/blast.txt"));

    fs::remove(makeblastdb);
    ASSERT_EQ(RunCli("--workspace ws workspace").status, 0);  // the real makeblastdb again
    const CommandOutput again = RunCli("--workspace ws index --database genome/genome.fa");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(PartsIn(folder + "ws/database"), std::vector<std::string>{});
    const CommandOutput blast = Blast();
    EXPECT_EQ(blast.status, 0) << blast.err;
}

// blastn is killed half-way through its report: there is no blast.txt, not a cut one.
TEST_F(KilledRunCliTest, ABlastKilledMidReportLeavesNoResult) {
    IndexGenome(ReadFile(kGenome));
    const std::string blastn = folder + "ws/blast_bin/blastn";
    fs::remove(blastn);
    WriteScript(blastn,
                "while [ $# -gt 0 ]; do case $1 in -out) out=$2;; esac; shift; done\n"
                "printf 'BLASTN 2.12.0+\\n\\nQuery= SRR2923169.1868584_1\\n' > \"$out\"\n"
                "touch \"$SIGNAL\"\nexec sleep 60\n");
    ASSERT_TRUE(KillWhenSignalled(
        "", "--workspace ws blast --database ws/database/genome.fa --query " + kExamples + "/demo_queries.fa"));
    EXPECT_FALSE(fs::exists(folder + "ws/output/blast_result/blast.txt"));

    fs::remove(blastn);
    ASSERT_EQ(RunCli("--workspace ws workspace").status, 0);
    const CommandOutput blast = Blast();
    EXPECT_EQ(blast.status, 0) << blast.err;
    EXPECT_NE(ReadFile(folder + "ws/output/blast_result/blast.txt").find("Query= SRR2923169.1868584_1"),
              std::string::npos);
    EXPECT_EQ(PartsIn(folder + "ws/output/blast_result"), std::vector<std::string>{});
}

// R is killed with its picture drawn but not closed: no circle.pdf is left for a viewer to open, and
// the next drawing clears the part. R reads the profile below before the script, which holds the
// script where its picture is closed.
TEST_F(KilledRunCliTest, ADrawingKilledBeforeItsPictureIsClosedLeavesNoPicture) {
    WriteFile(folder + "hold.R",
              "invisible(trace('dev.off', quote({ file.create(Sys.getenv('SIGNAL')); Sys.sleep(60) }), "
              "where = asNamespace('grDevices'), print = FALSE))\n");
    const std::string site =
        "--workspace ws site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839";
    ASSERT_TRUE(KillWhenSignalled("R_PROFILE_USER=\"$PWD/hold.R\"", site));
    const std::string siteFolder = folder + "ws/output/R_result/HIPK3_29740_30839";
    EXPECT_FALSE(fs::exists(siteFolder + "/circle.pdf"));

    const CommandOutput drawn = RunCli(site);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(RunShell("pdfinfo " + ShellQuote(siteFolder + "/circle.pdf")).status, 0);
    EXPECT_EQ(PartsIn(siteFolder), std::vector<std::string>{});
}

}  // namespace
}  // namespace tallowby::test
