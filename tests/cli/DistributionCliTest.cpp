// tallowby-cli distribution: real predictions against chromosome 9's first megabase, through the
// real circos.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kPredictions = TALLOWBY_TEST_DATA "/predictions/";
const std::string kSiteInfo = TALLOWBY_TEST_DATA "/site_info/";
// Genome and annotation both cover only the first megabase of chromosome 9, which the genome names
// "9".
const std::string kInputs =
    " --database " + ShellQuote(kSiteInfo + "Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa") +
    " --annotation " + ShellQuote(kSiteInfo + "Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf") + " --type gtf";

class DistributionCliTest : public CliTestBase {};

TEST_F(DistributionCliTest, CircexplorerCallsDrawnByCircosWithTheQuestionAnswered) {
    // --yes answers every question with OK, so the chromosome-name warning does not stop the run.
    CommandOutput result = RunCli("--workspace ws --yes distribution" + kInputs + " --tool CIRCexplorer --predicted " +
                                  ShellQuote(kPredictions + "CIRCexplorer_output_example_first_release.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string made = folder + "ws/output/tools/circle_distribution/made_file/";
    const std::string png =
        folder + "ws/output/tools/circle_distribution/png/CIRCexplorer_output_example_first_release.png";
    // stdout lists each written file as a kind and a path, one per line: the three made_file
    // tables, then the picture.
    EXPECT_EQ(result.out, "circ\t" + made + "circ_num.txt\ngenes\t" + made + "gene_distribution.txt\nkaryotype\t" +
                              made + "chrom_len.txt\npng\t" + png + "\n");
    EXPECT_TRUE(fs::is_regular_file(png));
    // Ten calls on eight chromosomes named the UCSC way; the genome says "9".
    EXPECT_NE(result.err.find("Tallowby-Message: Following chrom in predicted circle file can't be found in database:\n"
                              "chr1 chr10 chr11 chr2 chr3 chr9 \nThe database contains following chroms:\n9 \n"),
              std::string::npos)
        << result.err;
    // The question is echoed with the answer --yes chose.
    EXPECT_NE(result.err.find("Ignore?\n-> OK\n"), std::string::npos);
    EXPECT_NE(result.err.find("status: reading annotation file...\n"), std::string::npos);
}

TEST_F(DistributionCliTest, SvgIsWrittenBesideWhereThePngWouldBe) {
    CommandOutput result =
        RunCli("--workspace ws --yes distribution" + kInputs + " --format svg --tool CIRI --predicted " +
               ShellQuote(kPredictions + "HEK_riborezo_CIRI_sites_chr9.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string svg = folder + "ws/output/tools/circle_distribution/png/HEK_riborezo_CIRI_sites_chr9.svg";
    EXPECT_NE(result.out.find("\nsvg\t" + svg + "\n"), std::string::npos) << result.out;
    EXPECT_EQ(ReadFile(svg).substr(0, 5), "<?xml");
    EXPECT_FALSE(fs::exists(folder + "ws/output/tools/circle_distribution/png/HEK_riborezo_CIRI_sites_chr9.png"));
}

TEST_F(DistributionCliTest, CancelledQuestionsAndBadInputsExitOne) {
    // With no --tool, the run asks about find_circ's *.bed output. Without --yes the answer is
    // Cancel, and the status is 1.
    CommandOutput named = RunCli("--workspace ws distribution" + kInputs + " --predicted " +
                                 ShellQuote(kPredictions + "HEK_riborezo_CIRI_sites_chr9.txt"));
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out, "");
    EXPECT_EQ(named.err, "Tallowby-Message: The output file of find_circ should be *.bed.\nIgnore?\n-> Cancel\n");
    // A missing predicted file is a run-time error; the message names its absolute path.
    CommandOutput missing = RunCli("--workspace ws distribution" + kInputs + " --tool custom --predicted none.txt");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Tallowby-Error: The input circle file " + folder + "none.txt dosn't exists.\n");
    // The lowercase tool name is refused while the command line is read, so tool names must match
    // in case.
    CommandOutput tool = RunCli("--workspace ws distribution" + kInputs + " --tool circexplorer --predicted x.txt");
    EXPECT_EQ(tool.status, 2);
    // circos writes no PDF: asked for one, the command line is refused before anything is read.
    CommandOutput pdf = RunCli("--workspace ws distribution" + kInputs + " --tool custom --format pdf --predicted " +
                               ShellQuote(kPredictions + "HEK_riborezo_CIRI_sites_chr9.txt"));
    EXPECT_EQ(pdf.status, 2);
    EXPECT_EQ(pdf.out, "");
    EXPECT_EQ(pdf.err.rfind("Tallowby-Error: --format: circos draws the distribution picture as PNG or SVG only, "
                            "not PDF: choose --format png or --format svg\n",
                            0),
              0u)
        << pdf.err;
    // The refusal comes before anything is read, so no made_file table exists.
    EXPECT_FALSE(fs::exists(folder + "ws/output/tools/circle_distribution/made_file/circ_num.txt"));
    // A --dpi of 20 is refused while parsing, before x.txt, which does not exist, is looked for.
    CommandOutput dpi = RunCli("--workspace ws distribution" + kInputs + " --tool custom --dpi 20 --predicted x.txt");
    EXPECT_EQ(dpi.status, 2);
}

}  // namespace
}  // namespace tallowby::test
