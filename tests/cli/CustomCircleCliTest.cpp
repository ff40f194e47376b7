// tallowby-cli custom-circle: a hand-written info file drawn by the real Rscript, and the refusals.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

class CustomCircleCliTest : public CliTestBase {
protected:
    // Each of the five entries A to E is a two-line file in a folder whose name holds a space; the
    // info files name these entries.
    void SetUp() override {
        CliTestBase::SetUp();
        for (const char* entry : {"A", "B", "C", "D", "E"})
            WriteFile(folder + "hand made/" + entry, "CDS\t120\nintron\t300\n");
    }
};

TEST_F(CustomCircleCliTest, DrawsThroughRAndPrintsThePdf) {
    // The lines are: an entry count, the entry names separated by TABs, the chrom_start_end site
    // and the strand.
    WriteFile(folder + "hand made/circles.txt", "2\nA\tB\nchr1_100_520\n+\n");
    CommandOutput result = RunCli("--workspace ws custom-circle --info 'hand made/circles.txt'");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "pdf\t" + folder + "hand made/circle.pdf\n");
    // pdfinfo exits 0 only if it can read the file as a PDF.
    EXPECT_EQ(RunShell("pdfinfo " + ShellQuote(folder + "hand made/circle.pdf")).status, 0);
}

TEST_F(CustomCircleCliTest, ARefusedFitPrintsTheQuestionAndExitsOne) {
    // Five entries are too wide to fit. Without --yes, the question is answered Cancel and nothing
    // is drawn.
    WriteFile(folder + "hand made/circles.txt", "5\nA\tB\tC\tD\tE\nchr1_100_520\n");
    CommandOutput result = RunCli("--workspace ws custom-circle --info 'hand made/circles.txt'");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("Tallowby-Message: There are 5 iosforms, the sum of width and interval", 0), 0u)
        << result.err;
    EXPECT_NE(result.err.find("Do you want to reset now?\n-> Cancel\n"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder + "hand made/circle.pdf"));
}

TEST_F(CustomCircleCliTest, AnInfoFileWithTooFewLinesIsRefused) {
    // Only two of the four lines are given; the refusal prints the expected layout.
    WriteFile(folder + "hand made/circles.txt", "1\nA\n");
    CommandOutput result = RunCli("--workspace ws custom-circle --info 'hand made/circles.txt'");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "Tallowby-Message: The info file should contain following lines:\nN\nios_name1 ios_name2 "
              "ios_name3..ios_nameN\nchrom_start_end\nstrand\n\n");
}

}  // namespace
}  // namespace tallowby::test
