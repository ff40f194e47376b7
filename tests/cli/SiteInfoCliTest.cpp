// tallowby-cli site-info on a hand-made chromosome and on circHIPK3.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Each test gets its own copies of the hand-made chromosome and annotation in the test folder, so
// the relative names chrT.fa and chrT.gtf in the commands find them.
class SiteInfoCliTest : public CliTestBase {
protected:
    void SetUp() override {
        CliTestBase::SetUp();
        fs::copy_file(TALLOWBY_TEST_DATA "/site_info/chrT.fa", folder + "chrT.fa");
        fs::copy_file(TALLOWBY_TEST_DATA "/site_info/chrT.gtf", folder + "chrT.gtf");
    }
    CommandOutput Run(const std::string& arguments) { return RunCli("--workspace ws " + arguments); }
};

// The stdout lines for --search on chrT:16-26: the same circle, and the AG/GT motif, both one base
// further at 17-27.
const char kSearchLines[] = "same-circle\tchrT:17-27\nsplice-motif\tchrT:17-27\tAG/GT\n";

// The --search message. The input 16-26 is printed as 16..26, and the offer names the shifted site
// 17..27.
const char kSearchText[] =
    "Input site: chrT:16..26\n\n"
    "The site can't be moved forward.\n"
    "The site can be moved backward 1bp to chrT:17..27 and form the same circle.\n\n"
    "The site can be moved backward 1bp to chrT:17..27 with splicing site AG/GT.(For strand +)\n\n"
    "The site can't be moved forward to exon boundary.\n"
    "The site can't be moved backward to exon boundary\n\n"
    "Do you want to adjust the site to splicing site(chrT:17..27)?\n";

TEST_F(SiteInfoCliTest, ResultLinesOnStdoutAndEachMessageOnceOnStderr) {
    CommandOutput result = Run(
        "site-info --database chrT.fa --annotation chrT.gtf --type gtf --site chrT:16-26 --search --splice --sequence");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string sequenceFile = folder + "ws/output/SiteInfo_result/SiteInfo_seq.txt";
    // The result lines come in a fixed order: sequence file, splice motif, then the search lines.
    EXPECT_EQ(result.out, "sequence\t" + sequenceFile + "\nsplice\tTA/GG\n" + kSearchLines);
    // The header names chromosome, start and end. The sequence has 10 bases, matching 26 − 16.
    EXPECT_EQ(ReadFile(sequenceFile), ">chrT_16_26\nGCCCCCCCCC\n");
    EXPECT_NE(result.err.find("Tallowby-Message: Input site: chrT:16..26\nFor strand(+):The splicing site is TA/GG\n"),
              std::string::npos)
        << result.err;
    // Without --yes the offer is answered Cancel, yet the run still exits 0.
    const std::string question = "Tallowby-Message: " + std::string(kSearchText) + "-> Cancel\n";
    ASSERT_NE(result.err.find(question), std::string::npos) << result.err;
    // The --splice message continues its header line with no blank line after it, so only the
    // search message matches the rfind. Equal positions mean the search message appears exactly
    // once.
    EXPECT_EQ(result.err.find(question), result.err.rfind("Tallowby-Message: Input site: chrT:16..26\n\n"));
}

TEST_F(SiteInfoCliTest, YesAcceptsTheOffer) {
    CommandOutput result =
        Run("--yes site-info --database chrT.fa --annotation chrT.gtf --type gtf --site chrT:16-26 --search");
    ASSERT_EQ(result.status, 0) << result.err;
    // Accepting the offer adds an adjusted line with the new site.
    EXPECT_EQ(result.out, std::string(kSearchLines) + "adjusted\tchrT:17-27\n");
    EXPECT_NE(result.err.find("-> OK\n"), std::string::npos);
}

TEST_F(SiteInfoCliTest, RefusalsExitOne) {
    CommandOutput missing = Run("site-info --database nothing.fa --site chrT:16-26 --splice");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Tallowby-Error: The input database file " + folder + "nothing.fa dosn't exists.\n");
    CommandOutput beyond = Run("site-info --database chrT.fa --site chrT:16-50 --splice");
    EXPECT_EQ(beyond.status, 1);
    // chrT is 43 bases long, so an end at 50 is refused.
    EXPECT_NE(beyond.err.find("The length of chrT is 43.Input site chrT:16..50 is out of range."), std::string::npos);
    CommandOutput noAnnotation = Run("site-info --database chrT.fa --site chrT:16-26 --search");
    EXPECT_EQ(noAnnotation.status, 1);
    EXPECT_EQ(noAnnotation.err, "Tallowby-Error: Please input gene annotation file.\n");
    // None of the three refusals writes anything to stdout.
    EXPECT_EQ(missing.out + beyond.out + noAnnotation.out, "");
}

TEST_F(SiteInfoCliTest, CircHipk3SitsOnItsMotifAndExonBoundaries) {
    CommandOutput result =
        Run("site-info --database " TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa --annotation " TALLOWBY_EXAMPLES
            "/CFLAR_HIPK3.gff3 --type gff3 --site HIPK3:29740-30839 --search");
    ASSERT_EQ(result.status, 0) << result.err;
    // Shifting by 3 either way gives the same circle: 29737 = 29740 − 3, and 29743 = 29740 + 3.
    EXPECT_EQ(result.out,
              "same-circle\tHIPK3:29737-30836\nsame-circle\tHIPK3:29743-30842\n"
              "splice-motif\tHIPK3:29740-30839\tAG/GT\nexon-boundary\tHIPK3:29740-30839\n");
    EXPECT_NE(result.err.find("\n\nThe site is with splicing site AG/GT.(For strand +)\n\n"), std::string::npos);
    EXPECT_NE(result.err.find("Both start and end site are exon boundary.\n"), std::string::npos) << result.err;
    // Only the end of 29700-30839 lies on an exon boundary: no circle between exon boundaries.
    CommandOutput endOnly =
        Run("site-info --database " TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa --annotation " TALLOWBY_EXAMPLES
            "/CFLAR_HIPK3.gff3 --type gff3 --site HIPK3:29700-30839 --search");
    ASSERT_EQ(endOnly.status, 0) << endOnly.err;
    // With only the end on an exon boundary, no result line is printed at all.
    EXPECT_NE(endOnly.err.find("For start:  none\t For end: exon end site"), std::string::npos) << endOnly.err;
    EXPECT_EQ(endOnly.out, "");
}

}  // namespace
}  // namespace tallowby::test
