// tallowby-cli site, run as a user runs it on the example loci.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kExamples = TALLOWBY_EXAMPLES;

class SiteCliTest : public CliTestBase {
protected:
    // Every command line gets --workspace ws in front, so each run's outputs land under folder +
    // "ws/", and the expected paths below are built from that.
    CommandOutput Site(const std::string& arguments) { return RunCli("--workspace ws " + arguments); }
};

// With --no-draw the run lists the entries and the site folder but prints no pdf line. Each
// entry's widths add up to 1099, which is 30839 − 29740: 2 + 1097 for the first entry, and 2 + 229
// + 868 for the second.
TEST_F(SiteCliTest, WritesTheSiteFolderAndListsTheEntries) {
    CommandOutput result = Site("site --annotation " + kExamples +
                                "/CFLAR_HIPK3.gff3 --type gff3 --site HIPK3:29740-30839 "
                                "--isoforms HIPK3_ENST00000531504 --no-draw");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string siteFolder = folder + "ws/output/R_result/HIPK3_29740_30839";
    // An entry line can join several isoform names with '&'. The folder line comes last.
    EXPECT_EQ(result.out,
              "entry\tHIPK3_ENST00000525975&HIPK3_ENST00000303296&HIPK3_ENST00000379016&HIPK3_ENST00000456517\n"
              "five_prime_UTR\t2\nCDS\t1097\n"
              "entry\tHIPK3_ENST00000531504\nfive_prime_UTR\t2\nCDS\t229\nintergenic\t868\n"
              "folder\t" +
                  siteFolder + "\n");
    // Only the status line reaches stderr when nothing is refused.
    EXPECT_EQ(result.err, "status: reading annotation file...\n");
    // info.txt holds four lines: 1, the chosen isoform, the site's folder name
    // (chromosome_start_end) and the strand.
    EXPECT_EQ(ReadFile(siteFolder + "/info.txt"), "1\nHIPK3_ENST00000531504\nHIPK3_29740_30839\n+\n");
}

// Without --no-draw the R drawing runs and circle.pdf is listed on a pdf line. pdfinfo exiting
// with 0 shows the file opens as a PDF.
TEST_F(SiteCliTest, DrawsThePdf) {
    CommandOutput result =
        Site("site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string pdf = folder + "ws/output/R_result/HIPK3_29740_30839/circle.pdf";
    // The leading newline makes the match a whole line, and it cannot be the first line, since
    // entries come first.
    EXPECT_NE(result.out.find("\npdf\t" + pdf + "\n"), std::string::npos) << result.out;
    EXPECT_EQ(RunShell("pdfinfo " + ShellQuote(pdf)).status, 0);
}

// The title names the gene as the annotation does and the locus as genome browsers write it; the
// picture settings name every drawn isoform's gene; --mature draws the mature circles.
TEST_F(SiteCliTest, TitleNamesTheAnnotatedGeneAndTheMatureCircleIsDrawnOnRequest) {
    // Both annotation formats of the same locus must give the same title and settings.
    for (const char* annotation : {"/CFLAR_HIPK3.gtf --type gtf", "/CFLAR_HIPK3.gff3 --type gff3"}) {
        CommandOutput result =
            Site("site --annotation " + kExamples + annotation + " --site CFLAR:29273-33731 --mature --isoforms " +
                 "CFLAR_ENST00000340870,CFLAR_ENST00000629760");
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string pdf = folder + "ws/output/R_result/CFLAR_29273_33731/circle.pdf";
        CommandOutput text = RunShell("pdftotext -raw " + ShellQuote(pdf) + " -");
        // The locus is printed with thousands separators and a start one higher than given: 29273
        // becomes 29,274.
        EXPECT_NE(text.out.find("CFLAR, CFLAR-AS1 CFLAR:29,274-33,731 (both strands)"), std::string::npos)
            << annotation << text.out;
        EXPECT_NE(text.out.find("mature circles"), std::string::npos) << text.out;
        // picture.txt in the workspace's R_script/Setting records the drawing settings. Its
        // isoform lines give name, gene and strand, so CFLAR_ENST00000629760 is drawn as CFLAR-AS1
        // on the minus strand.
        const std::string picture = ReadFile(folder + "ws/R_script/Setting/picture.txt");
        EXPECT_NE(picture.find("mature\tyes\n"), std::string::npos) << picture;
        EXPECT_NE(picture.find("isoform\tCFLAR_ENST00000629760\tCFLAR-AS1\t-\n"), std::string::npos) << picture;
    }
}

// --format svg and png write the picture beside the PDF's name (a PNG of the size --dpi gives at
// the page's 11 x 7.2 inches), and no PDF; an unknown format is a wrong command line.
TEST_F(SiteCliTest, DrawsSvgOrPngBesideThePdfName) {
    // Both the svg and the png run write into this one site folder.
    const std::string site = folder + "ws/output/R_result/HIPK3_29740_30839/";
    CommandOutput svg =
        Site("site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839 --format svg");
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(svg.out.find("\nsvg\t" + site + "circle.svg\n"), std::string::npos) << svg.out;
    EXPECT_EQ(RunShell("rsvg-convert " + ShellQuote(site + "circle.svg") + " > /dev/null").status, 0);
    EXPECT_FALSE(fs::exists(site + "circle.pdf"));

    CommandOutput png = Site("site --annotation " + kExamples +
                             "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839 --format png --dpi 72");
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_NE(png.out.find("\npng\t" + site + "circle.png\n"), std::string::npos) << png.out;
    // 792 x 518 comes from the 11 x 7.2 inch page at --dpi 72: 11 × 72 = 792, and 7.2 × 72 =
    // 518.4, cut to 518.
    EXPECT_NE(RunShell("file " + ShellQuote(site + "circle.png")).out.find("PNG image data, 792 x 518"),
              std::string::npos);

    // Exit status 2 marks a rejected command line, not a refused site (compare the bed case among
    // the refusals).
    EXPECT_EQ(Site("site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --site HIPK3:29740-30839 --format bmp").status,
              2);
}

// The R scripts find their shared code in a workspace whose path holds blanks, non-ASCII and shell
// characters, and nothing R prints reaches stdout.
TEST_F(SiteCliTest, DrawsInAWorkspaceWithBlanksAndOddCharacters) {
    // The path holds a blank, a dollar sign, a single quote and a non-ASCII letter, so ShellQuote
    // is needed to keep the shell from splitting or expanding it.
    const std::string workspace = "My Documents/ws $x'é";
    CommandOutput result =
        RunCli("--workspace " + ShellQuote(workspace) + " site --annotation " + kExamples +
               "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839 --isoforms HIPK3_ENST00000531504");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string siteFolder = folder + workspace + "/output/R_result/HIPK3_29740_30839";
    const std::string tail = "\nfolder\t" + siteFolder + "\npdf\t" + siteFolder + "/circle.pdf\n";
    // rfind at position 0 is a starts-with test: any R output printed before the first entry line
    // would make it fail.
    EXPECT_EQ(result.out.rfind("entry\t", 0), 0u) << result.out;
    // Guards the substr below, which would throw if stdout were shorter than the expected tail.
    ASSERT_GT(result.out.size(), tail.size());
    EXPECT_EQ(result.out.substr(result.out.size() - tail.size()), tail) << result.out;
    EXPECT_EQ(RunShell("pdfinfo " + ShellQuote(siteFolder + "/circle.pdf")).status, 0);
}

// A site on no gene lists only its folder. The no_gene file records "inter" and 100, the width 200
// − 100.
TEST_F(SiteCliTest, NoGeneSite) {
    CommandOutput result =
        Site("site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:100-200 --no-draw");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "folder\t" + folder + "ws/output/R_result/HIPK3_100_200\n");
    EXPECT_EQ(ReadFile(folder + "ws/output/R_result/HIPK3_100_200/no_gene"), "\"inter\"\t100\n");
}

struct RefusalCase {
    // Appended after "site --annotation <examples>/CFLAR_HIPK3.gtf".
    const char* arguments;  // after the annotation option
    int status;
    // An empty string matches any stderr, so only the status is checked then.
    const char* err;            // start of stderr
    bool listsEntries = false;  // the entries are listed before the drawing is refused
};

class SiteCliRefusals : public SiteCliTest, public ::testing::WithParamInterface<RefusalCase> {};

// The fit question for CFLAR's locus is answered Cancel without --yes and OK with it. Either way
// the run exits 1 and prints no folder line.
TEST_F(SiteCliTest, ARefusedFitPrintsTheQuestionWithItsAnswerAndNoFolder) {
    for (const char* yes : {"", "--yes "}) {
        CommandOutput result = Site(std::string(yes) + "site --annotation " + kExamples +
                                    "/CFLAR_HIPK3.gtf --type gtf --site CFLAR:29273-33731");
        EXPECT_EQ(result.status, 1);
        // *yes is nonzero exactly when the option string is not empty.
        const std::string answer = *yes ? "-> OK\n" : "-> Cancel\n";
        // 26 is the length of "Do you want to reset now?\n", so the last two lines of stderr must
        // be the question and its answer.
        EXPECT_EQ(result.err.substr(result.err.size() - answer.size() - 26), "Do you want to reset now?\n" + answer)
            << result.err;
        EXPECT_EQ(result.out.find("folder\t"), std::string::npos) << result.out;
    }
}

TEST_P(SiteCliRefusals, FailWithOneMessage) {
    CommandOutput result = Site("site --annotation " + kExamples + "/CFLAR_HIPK3.gtf " + GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // rfind at position 0 checks that stderr starts with the case's text.
    EXPECT_EQ(result.err.rfind(GetParam().err, 0), 0u) << result.err;
    EXPECT_EQ(result.out.empty(), !GetParam().listsEntries) << result.out;
}

// Cases: an unknown isoform, a reversed range, a span of 19999 (20000 − 1) asked about and
// cancelled, a gff3 reading of the gtf file, a site without a range, an unknown type (status 2), a
// negative start, and 22 isoforms too wide to draw after their entries were listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteCliRefusals,
    ::testing::Values(
        RefusalCase{"--type gtf --site HIPK3:29740-30839 --isoforms nope", 1,
                    "status: reading annotation file...\nTallowby-Error: No isoform entry named nope at this site.\n"},
        RefusalCase{"--type gtf --site HIPK3:300-200", 1,
                    "Tallowby-Message: The start site(300) should be smaller than the end site(200).\n"},
        RefusalCase{"--type gtf --site HIPK3:1-20000", 1,
                    "Tallowby-Message: The distance between your start site(1) and end site(20000) is 19999.\nAre you "
                    "sure?\n-> Cancel\n"},
        RefusalCase{"--type gff3 --site HIPK3:1-200", 1, "Tallowby-Error: "},
        RefusalCase{"--type gtf --site HIPK3", 1, "Tallowby-Error: The site HIPK3 should read CHROM:START-END.\n"},
        RefusalCase{"--type bed --site HIPK3:1-2", 2, ""},
        RefusalCase{"--type gtf --site HIPK3:-5-10", 1,
                    "Tallowby-Message: The start site(-5) should be a non negative integer number.\n"},
        RefusalCase{"--type gtf --site CFLAR:29273-33731", 1,
                    "status: reading annotation file...\nTallowby-Message: There are 22 iosforms, the sum of width",
                    true}));

// The workspace subcommand creates circ_format.txt, which the test then overwrites. Each later
// draw reads the edited format.
TEST_F(SiteCliTest, BatchDrawingsFollowTheEditedCircleFormat) {
    ASSERT_EQ(Site("workspace").status, 0);
    std::string settings = folder + "ws/R_script/Setting/circ_format.txt";
    // Wider circles: three no longer fit.
    WriteFile(settings, "Blue\n10_4\t10_10\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n");
    CommandOutput wide =
        Site("--yes site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-71961");
    // Even with --yes, three isoforms at 120.0% of the width are refused with status 1.
    EXPECT_EQ(wide.status, 1);
    EXPECT_NE(wide.err.find("There are 3 iosforms, the sum of width and interval of circle-gene-format-setting is "
                            "120.0%"),
              std::string::npos)
        << wide.err;
    // "2D" on the last line runs the two-dimensional script.
    WriteFile(settings, "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n");
    // The stub writes its text to its third command-line argument. A circle.pdf holding that text
    // shows that 2D.R ran and was given the PDF path third.
    WriteFile(folder + "ws/R_script/Scripts/2D.R", "writeLines('drawn by 2D.R', commandArgs(TRUE)[3])\n");
    CommandOutput flat =
        Site("site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839");
    ASSERT_EQ(flat.status, 0) << flat.err;
    EXPECT_EQ(ReadFile(folder + "ws/output/R_result/HIPK3_29740_30839/circle.pdf"), "drawn by 2D.R\n");
}

// The distance question is answered OK, and the single entry's widths add up to the span: 42187 +
// 34 = 42221 = 71961 − 29740.
TEST_F(SiteCliTest, YesAnswersTheDistanceQuestion) {
    CommandOutput result =
        Site("--yes site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-71961 --no-draw");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("-> OK\n"), std::string::npos);
    EXPECT_NE(result.out.find("entry\tHIPK3_ENST00000534262\nintergenic\t42187\nUTR\t34\n"), std::string::npos);
}

}  // namespace
}  // namespace tallowby::test
