// The distribution tool's core: the bin tables, the prediction and annotation readers, the
// questions, the steps of Draw in order, and one real circos run on real predictions.

#include "base/Workspace.h"
#include "support/TestWorkspace.h"
#include "tools/CircleDistribution.h"
#include "tools/GeneDistribution.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Real find_circ and CIRI outputs live here; the chr9 FASTA and GTF cover the first megabase of
// chromosome 9.
const std::string kPredictions = TALLOWBY_TEST_DATA "/predictions/";
const std::string kChr9 = TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa";
const std::string kChr9Gtf = TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf";

class DistributionTest : public WorkspaceTest {
protected:
    // The workspace tree exists before every test, and Clear drops whatever setting it up
    // recorded, so each test sees only its own messages, statuses and program runs.
    void SetUp() override {
        WorkspaceTest::SetUp();
        CreateWorkspaceTree();
        platform->Clear();
    }
    // Counts of a predicted file holding `text`.
    BinCounts Circles(PredictTool tool, const std::string& text, const std::string& name = "p.txt") {
        WriteFile(workspace + name, text);
        BinCounts counts;
        // EXPECT_TRUE reports a failed read while the test still compares the counts returned.
        EXPECT_TRUE(CountPredictedCircles(workspace + name, tool, counts));
        return counts;
    }
    BinCounts Genes(AnnotationType type, const std::string& text, const std::string& name = "a") {
        WriteFile(workspace + name, text);
        BinCounts counts;
        // Same pattern for annotations: a failed read is reported, and the counts are returned for
        // comparison.
        EXPECT_TRUE(CountGenes(workspace + name, type, counts));
        return counts;
    }
};

// BinCounts maps a chromosome and a 1 Mb bin index to a count; bin 3 spans 3000000 to 3999999.
// Each chromosome is written from bin 0 up to its highest counted bin, so chr10 gets three zero
// rows before its 1, and chr2 a zero row for bin 1.
TEST_F(DistributionTest, BinTablesFillEmptyBinsAndPutChromosomesInByteOrder) {
    const BinCounts counts{{{"chr2", 0}, 1}, {{"chr2", 2}, 2}, {{"chr10", 3}, 1}};
    const std::string path = workspace + "output/tools/circle_distribution/made_file/circ_num.txt";
    ASSERT_TRUE(WriteBinFile(counts, path));
    EXPECT_EQ(ReadFile(path),
              "chr10 0 999999 0\nchr10 1000000 1999999 0\nchr10 2000000 2999999 0\nchr10 3000000 3999999 1\n"
              "chr2 0 999999 1\nchr2 1000000 1999999 0\nchr2 2000000 2999999 2\n");
    // No counts give no text at all, not even a header.
    EXPECT_EQ(BinTableText({}), "");
}

TEST_F(DistributionTest, PredictedStartsAreBinnedByTheirTool) {
    // The header line is skipped; starts 150, 2000001 and 2999999 fall in bins 0, 2 and 2. Only
    // the start decides the bin: the ends of 1 lie below their starts and the lines still count.
    EXPECT_EQ(
        Circles(PredictTool::FindCirc, "# chrom\tstart\tend\nchr2\t150\t900\nchr2\t2000001\t1\nchr2\t2999999\t1\n"),
        (BinCounts{{{"chr2", 0}, 1}, {{"chr2", 2}, 2}}));
    // CIRI's first line is its header, whatever it holds; the chromosome is its second column.
    EXPECT_EQ(Circles(PredictTool::Ciri, "chr1:5|9\tchr1\t5\t9\nchr1:7|9\tchr1\t7\t9\nx\tchr3\t1000000\t1\n"),
              (BinCounts{{{"chr1", 0}, 1}, {{"chr3", 1}, 1}}));
    // A CR LF ending and the empty line after it are passed over without a status; chrY at
    // 15000000 lands in bin 15.
    EXPECT_EQ(Circles(PredictTool::CircExplorer,
                      "\xEF\xBB\xBF"
                      "chrY\t15000000\t15001000\r\n\r\n"),
              (BinCounts{{{"chrY", 15}, 1}}));
    // None of the three files above produced a skip status.
    EXPECT_TRUE(platform->statuses.empty());
}

TEST_F(DistributionTest, PredictionLinesWithoutTheirColumnsAreSkippedAndCountedOnce) {
    // Eight lines, three of them counted in bin 0. Skipped: a chromosome alone, an empty
    // chromosome, the word start, and two of the last four lines with signed or oversized starts.
    const BinCounts counts = Circles(PredictTool::Custom,
                                     "chr1\t10\nchr1\n\t10\nchr1\tstart\nchr1\t-1000000\nchr1\t-999999\nchr1\t+7\n"
                                     "chr1\t2147483648\n");
    EXPECT_EQ(counts, (BinCounts{{{"chr1", 0}, 3}}));
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 5 malformed lines of " + workspace + "p.txt (first: line 2)."});
    // CIRI needs three columns.
    EXPECT_EQ(Circles(PredictTool::Ciri, "header\nid\tchr1\n"), BinCounts{});
}

// find_circ writes linear splice junctions beside the circular ones; only the circular are circRNAs.
TEST_F(DistributionTest, FindCircLinearJunctionsAreSkippedAndCounted) {
    BinCounts counts;
    const std::string real = kPredictions + "ENCODE_HeartF_rep1_sites.bed";
    ASSERT_TRUE(CountPredictedCircles(real, PredictTool::FindCirc, counts));
    EXPECT_EQ(counts, (BinCounts{{{"chr15", 64}, 1}, {{"chr2", 40}, 3}}));  // 4 circular of 32
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 28 lines of " + real + " (first: line 3): 28 linear junctions."});
    // Cleared so each next file is judged by its statuses alone. In the next file the lines at 10
    // and 30 are counted and the one marked LINEAR is skipped: LINEARITY is not taken for LINEAR.
    platform->Clear();
    // Without a header the category is the last column; a header may put it elsewhere.
    EXPECT_EQ(Circles(PredictTool::FindCirc,
                      "chr1\t10\t90\tc\t3\t+\tCANONICAL,CIRCULAR\nchr1\t20\t90\tl\t3\t+\tCANONICAL,LINEAR\n"
                      "chr1\t30\t90\tx\t3\t+\tLINEARITY\n",
                      "plain.bed"),
              (BinCounts{{{"chr1", 0}, 2}}));
    // With the header's category in column four, the LINEAR call is skipped though its note column
    // says CIRCULAR, and the start 1000000 lands in bin 1.
    platform->Clear();
    EXPECT_EQ(Circles(PredictTool::FindCirc,
                      "# chrom\tstart\tend\tcategory\tnote\nchr1\t10\t90\tLINEAR\tCIRCULAR\n"
                      "chr1\t1000000\t90\tCIRCULAR\tLINEAR\n",
                      "header.bed"),
              (BinCounts{{{"chr1", 1}, 1}}));
    // With a single skip the wording is singular: 1 line, 1 linear junction.
    EXPECT_EQ(platform->statuses, std::vector<std::string>{"Skipped 1 line of " + workspace +
                                                           "header.bed (first: line 2): 1 linear junction."});
}

// One file name per tool; an empty question means none may be asked.
struct NameCase {
    PredictTool tool;
    const char* name;
    const char* question;  // "" when none is asked
};

class PredictedFileNames : public DistributionTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(PredictedFileNames, AskOnlyWhenTheNameDoesNotFitTheTool) {
    const NameCase& c = GetParam();
    // Any question is answered no, so a name that draws one makes the check return false.
    platform->answers = {false};
    // The check passes exactly when no question is expected.
    EXPECT_EQ(CheckPredictedFileName(std::string("/d/") + c.name, c.tool), *c.question == '\0');
    EXPECT_EQ(platform->MessageTexts(),
              *c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
}

// find_circ expects .bed, CIRI and CIRCexplorer .txt, with the extension compared by case, as
// x.BED shows; Custom accepts any name.
INSTANTIATE_TEST_SUITE_P(Tools, PredictedFileNames,
                         ::testing::Values(NameCase{PredictTool::FindCirc, "x.txt",
                                                    "The output file of find_circ should be *.bed.\nIgnore?"},
                                           NameCase{PredictTool::FindCirc, "x.bed", ""},
                                           NameCase{PredictTool::Ciri, "x.bed",
                                                    "The output file of CIRI should be *.txt.\nIgnore?"},
                                           NameCase{PredictTool::Ciri, "x.txt", ""},
                                           NameCase{PredictTool::CircExplorer, "x.BED",
                                                    "The output file of CIRCexplorer should be *.txt.\nIgnore?"},
                                           NameCase{PredictTool::Custom, "x.anything", ""}));

TEST_F(DistributionTest, GtfGenesCountOncePerBinTheyTouch) {
    // G1's gene line spans 4000001 to 6500000, bins 4 to 6; its transcript and exons lie inside
    // that span and add nothing. G2 has only an exon, at 7400000, and still counts in bin 7.
    const std::string attributes = "\tgene_id \"G1\"; transcript_id \"T1\";\n";
    const BinCounts counts = Genes(AnnotationType::Gtf,
                                   "#!genome-build x\n"
                                   "chr1\tx\tgene\t4000001\t6500000\t.\t+\t.\tgene_id \"G1\";\n"
                                   "chr1\tx\ttranscript\t4000001\t6500000\t.\t+\t." +
                                       attributes + "chr1\tx\texon\t4000001\t4100000\t.\t+\t." + attributes +
                                       "chr1\tx\texon\t6400000\t6500000\t.\t+\t." + attributes +
                                       "chr1\tx\texon\t7400000\t7500000\t.\t+\t.\tgene_id \"G2\";\n");
    EXPECT_EQ(counts, (BinCounts{{{"chr1", 4}, 1}, {{"chr1", 5}, 1}, {{"chr1", 6}, 1}, {{"chr1", 7}, 1}}));
}

// G's first exon touches bin 0; its second stretches G to 2600000, so bins 1 and 2 are added and
// bin 0 is not counted twice.
TEST_F(DistributionTest, GtfGenesGrowingAlongTheirLinesCountTheNewBinsOnly) {
    const BinCounts counts = Genes(AnnotationType::Gtf,
                                   "chr1\tx\texon\t100\t200\t.\t+\t.\tgene_id \"G\";\n"
                                   "chr1\tx\texon\t2500000\t2600000\t.\t+\t.\tgene_id \"G\";\n");
    EXPECT_EQ(counts, (BinCounts{{{"chr1", 0}, 1}, {{"chr1", 1}, 1}, {{"chr1", 2}, 1}}));
}

// Gene A takes the span 1500000-1600000 of NM_1, its first transcript, giving bin 1; NM_2's wider
// span is ignored. B at 0-10 gives bin 0.
TEST_F(DistributionTest, RefFlatGenesCountOnceWithTheirFirstTranscriptsSpan) {
    const BinCounts counts = Genes(AnnotationType::RefFlat,
                                   "A\tNM_1\tchr2\t+\t1500000\t1600000\t0\t0\t1\t1500000,\t1600000,\n"
                                   "A\tNM_2\tchr2\t+\t100\t3600000\t0\t0\t1\t100,\t3600000,\n"
                                   "B\tNM_3\tchr2\t-\t0\t10\t0\t0\t1\t0,\t10,\n",
                                   "a.txt");
    EXPECT_EQ(counts, (BinCounts{{{"chr2", 0}, 1}, {{"chr2", 1}, 1}}));
}

TEST_F(DistributionTest, Gff3CountsOnlyLinesTypedGene) {
    const BinCounts counts = Genes(AnnotationType::Gff3,
                                   "##gff-version 3\n"
                                   "chr1\tx\tgene\t1\t1000001\t.\t+\t.\tID=g1\n"
                                   "chr1\tx\tmRNA\t1\t1000001\t.\t+\t.\tID=t1;Parent=g1\n"
                                   "chr1\tx\tncRNA_gene\t5\t9\t.\t+\t.\tID=g2\n"
                                   "chr1\tx\tGene\t5\t9\t.\t+\t.\tID=g3\n"
                                   "chr1\tx\tgene\t9\n"
                                   "chr1\tx\tgene\t90\t10\t.\t+\t.\tID=g4\n"
                                   "##FASTA\n>chr1\nACGT\n");
    EXPECT_EQ(counts, (BinCounts{{{"chr1", 0}, 1}, {{"chr1", 1}, 1}}));
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 2 malformed lines of " + workspace + "a (first: line 6)."});
}

TEST_F(DistributionTest, ChromosomesMissingFromTheDatabaseAreNamedOnceEachInTheQuestion) {
    // The first call is answered yes and the second no; the third, where every chromosome is in
    // the database, asks nothing, hence two messages.
    platform->answers = {true, false};
    // chrUn has two bins but is named once in the question.
    const BinCounts circles{{{"chr1", 0}, 1}, {{"chrUn", 0}, 2}, {{"chrUn", 4}, 1}, {{"chrX", 2}, 1}};
    EXPECT_TRUE(CheckChromosomeConsistency({{"chr1", 10}, {"chr2", 20}}, circles));
    EXPECT_FALSE(CheckChromosomeConsistency({{"chr1", 10}, {"chr2", 20}}, circles));
    EXPECT_TRUE(CheckChromosomeConsistency({{"chrUn", 1}, {"chrX", 1}, {"chr1", 1}}, circles));
    ASSERT_EQ(platform->messages.size(), 2u);
    EXPECT_EQ(
        platform->messages[0].text,
        "Following chrom in predicted circle file can't be found in database:\nchrUn chrX \nThe database contains "
        "following chroms:\nchr1 chr2 \nThe database and predicted circle file may not coordinate with each "
        "other.\nIgnore?");
}

// Only the final extension goes; a name without one, and a blank inside a name, are kept.
TEST_F(DistributionTest, PictureNamesDropOnlyTheLastExtension) {
    EXPECT_EQ(DistributionPictureName("/d/sample.sites.bed"), "sample.sites");
    EXPECT_EQ(DistributionPictureName("/d/circ_calls"), "circ_calls");
    EXPECT_EQ(DistributionPictureName("/d/x y.txt"), "x y");
}

class DrawDistributionTest : public DistributionTest {
protected:
    void SetUp() override {
        DistributionTest::SetUp();
        // Programs are faked: each run is recorded and the effect below writes the file circos
        // would.
        platform->runProgramsForReal = false;
        // circos writes the picture named by -outputdir and -outputfile.
        platform->fakeRunEffect = [](const std::vector<std::string>& arguments) {
            // Indexes 4 and 6 are the values after -outputdir and -outputfile in the command
            // checked below.
            WriteFile(arguments[4] + arguments[6] + ".png", "picture");
        };
        // The defaults: the real find_circ calls, the chr9 GTF, and the chr9 FASTA as a
        // single-file database; madeFiles is where the tables are written.
        request.predictedPath = kPredictions + "ENCODE_HeartF_rep1_sites.bed";
        request.annotationPath = kChr9Gtf;
        request.annotationType = AnnotationType::Gtf;
        request.database = {kChr9, DatabaseFormat::SingleFasta};
        madeFiles = workspace + "output/tools/circle_distribution/made_file/";
    }
    DistributionRequest request;
    std::string madeFiles;
};

TEST_F(DrawDistributionTest, WritesTheThreeTablesThenRunsCircosAndOpensThePicture) {
    platform->answers = {true};  // chr2 and chr15 are not on the 1 Mb of chromosome 9
    // Tools and chromosome lengths come from the session the fixture set up.
    std::optional<DistributionFiles> files = DrawDistribution(session.tools, session.chromosomeLengths, request);
    ASSERT_TRUE(files) << platform->MessageTexts().front();
    const std::string png = workspace + "output/tools/circle_distribution/png/ENCODE_HeartF_rep1_sites.png";
    EXPECT_EQ(files->picture, png);
    EXPECT_EQ(platform->opened, std::vector<std::string>{png});
    ASSERT_EQ(platform->programRuns.size(), 1u);
    // The output file carries .part- and the process id, so an unfinished picture never holds the
    // final name.
    EXPECT_EQ(platform->programRuns[0],
              (std::vector<std::string>{"circos", "-conf", workspace + "output/tools/circle_distribution/circos.conf",
                                        "-outputdir", workspace + "output/tools/circle_distribution/png/",
                                        "-outputfile", "ENCODE_HeartF_rep1_sites.part-" + std::to_string(::getpid())}));
    // What circos wrote under the part name took the picture's name.
    EXPECT_EQ(ReadFile(png), "picture");
    // Karyotype line for the database's one sequence, 9, of length 1000000.
    EXPECT_EQ(ReadFile(madeFiles + "chrom_len.txt"), "chr - 9 9 0 1000000 grey\n");
    // find_circ's header is passed over, and so are its 28 linear junctions: of the circular ones
    // 3 lie on chr2 (all in bin 40), 1 on chr15 (bin 64).
    const std::string circles = ReadFile(madeFiles + "circ_num.txt");
    // chr15's last row, bin 64, is directly followed by chr2's first. The file's last 25
    // characters are chr2's bin 40 row, its highest.
    EXPECT_NE(circles.find("chr15 64000000 64999999 1\nchr2 0 999999 0\n"), std::string::npos);
    EXPECT_EQ(circles.substr(circles.size() - 25), "chr2 40000000 40999999 3\n");
    // The gene table opens with chromosome 9, the chromosome of the GTF.
    EXPECT_EQ(ReadFile(madeFiles + "gene_distribution.txt").substr(0, 2), "9 ");
    // The first message is the chromosome question, chr15 before chr2 in byte order, answered yes
    // above.
    EXPECT_EQ(
        platform->messages.at(0).text.rfind("Following chrom in predicted circle file can't be found in "
                                            "database:\nchr15 chr2 \nThe database contains following chroms:\n9 \n",
                                            0),
        0u);
    // Statuses in their order: reference and predictions read, then the annotation, then both
    // again, with empty statuses between the steps.
    EXPECT_EQ(platform->statuses,
              (std::vector<std::string>{
                  "reading reference file...",
                  "Skipped 28 lines of " + request.predictedPath + " (first: line 3): 28 linear junctions.",
                  "reading annotation file...", "", "reading reference file...", "",
                  // The megabase is drawn in finer bins: the annotation is read again for them.
                  "reading annotation file...", ""}));
}

// One circRNA on a genome of one megabase: the tables keep their one 1 Mb bin, and circos draws
// one 500-base bin, not the whole ring.
TEST_F(DrawDistributionTest, ASingleBinIsDrawnAsOneBinOfTheGenomesScale) {
    const std::string path = workspace + "one.bed";
    // One call at 999000: the table keeps its 1 Mb bin 0, while the drawn table uses 500-base
    // bins, 999000 / 500 = 1998, so 999000 to 999499.
    WriteFile(path, "9\t999000\t999100\tcirc1\n");
    request.predictedPath = path;
    ASSERT_TRUE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    EXPECT_EQ(ReadFile(madeFiles + "circ_num.txt"), "9 0 999999 1\n");
    EXPECT_EQ(ReadFile(madeFiles + "circ_drawn.txt"), "9 999000 999499 1\n");
    const std::string conf = ReadFile(workspace + "output/tools/circle_distribution/circos.conf");
    // The circRNA track reads the drawn table, and its top is its largest count, 1.
    EXPECT_NE(conf.find("made_file/circ_drawn.txt\nr0 = 0.24r\nr1 = 0.60r\nmin = 0\nmax = 1\n"), std::string::npos)
        << conf;
    EXPECT_NE(conf.find("made_file/gene_drawn.txt\n"), std::string::npos);
    // Every gene bin of the drawing lies on the megabase, in 500-base steps.
    const std::string genes = ReadFile(madeFiles + "gene_drawn.txt");
    ASSERT_FALSE(genes.empty());
    // Each row holds chromosome, start, end and count, separated by blanks.
    std::istringstream lines(genes);
    std::string chrom;
    long long start = 0, end = 0;
    int count = 0;
    while (lines >> chrom >> start >> end >> count) {
        EXPECT_EQ(chrom, "9");
        EXPECT_EQ(start % 500, 0);
        EXPECT_EQ(end, start + 499);
        EXPECT_LT(start, 1000000);
        // Every listed row must count something, so bins without a gene are left out of the drawn
        // table.
        EXPECT_GT(count, 0);
    }
}

TEST_F(DrawDistributionTest, ATableThatCannotBeWrittenStopsDraw) {
    // A folder where the gene table should go makes its write fail.
    fs::create_directories(madeFiles + "gene_distribution.txt/x");
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"Failed to write " + madeFiles + "gene_distribution.txt."});
    // The karyotype is not written, so the gene table is written before it, and circos never runs.
    EXPECT_FALSE(fs::exists(madeFiles + "chrom_len.txt"));
    EXPECT_TRUE(platform->programRuns.empty());
}

TEST_F(DrawDistributionTest, CancelledQuestionsAndRefusedInputsStopBeforeCircos) {
    request.tool = PredictTool::Ciri;  // a .bed file for CIRI: asked, and cancelled
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    EXPECT_FALSE(fs::exists(madeFiles + "circ_num.txt"));
    request.tool = PredictTool::FindCirc;  // chromosomes the database lacks: asked, and cancelled
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    request.annotationPath = workspace + "genes.gff3";  // a GTF named otherwise
    fs::copy_file(kChr9Gtf, request.annotationPath);
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    // An empty predicted path is refused with its own message.
    request.predictedPath = "";
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    EXPECT_TRUE(platform->programRuns.empty());
    // One message per call; the third is only counted.
    const std::vector<std::string> texts = platform->MessageTexts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "The output file of CIRI should be *.txt.\nIgnore?");
    EXPECT_EQ(texts[1].rfind("Following chrom", 0), 0u);
    EXPECT_EQ(texts[3], "Please input circle file.");
}

// A file of no circRNA at all, or of circRNAs only beyond the ends of the database's chromosome,
// would give an empty picture and exit 0.
TEST_F(DrawDistributionTest, APredictionFileWithNothingToDrawIsAnError) {
    struct Case {
        const char* name;
        const char* text;
        std::string message;
    };
    const std::string path = workspace + "calls.bed";
    // A start of 1000000 is beyond the end as well: the chromosome's length is 1000000, as its
    // karyotype line shows.
    const Case cases[] = {
        {"empty", "", "No circRNA was read from " + path + "."},
        {"header only", "# chrom\tstart\tend\n", "No circRNA was read from " + path + "."},
        {"all malformed", "9\n9\tx\n", "No circRNA was read from " + path + "."},
        {"beyond the end", "9\t5000000\t5000100\n9\t1000000\t1000100\n",
         "All 2 circRNAs read from " + path + " lie beyond the ends of their chromosomes in the database."},
    };
    for (const Case& c : cases) {
        // Cleared per case, so back() is this case's last message.
        platform->messages.clear();
        WriteFile(path, c.text);
        request.predictedPath = path;
        EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request)) << c.name;
        ASSERT_FALSE(platform->messages.empty()) << c.name;
        EXPECT_EQ(platform->messages.back().text, c.message) << c.name;
        EXPECT_EQ(platform->messages.back().kind, MessageKind::Error) << c.name;
    }
    // No case reached circos.
    EXPECT_TRUE(platform->programRuns.empty());
    // One circRNA within the megabase is enough to draw.
    WriteFile(path, "9\t5000000\t5000100\n9\t999000\t999100\n");
    EXPECT_TRUE(DrawDistribution(session.tools, session.chromosomeLengths, request));
}

TEST_F(DrawDistributionTest, AFailedCircosRunIsReportedAndNoOlderPictureIsOpened) {
    const std::string png = workspace + "output/tools/circle_distribution/png/ENCODE_HeartF_rep1_sites.png";
    // An older picture under the final name must not survive a failed run, or it would pass for
    // this run's result.
    WriteFile(png, "older picture");
    // Exit 1 with no effect: the run fails without writing anything.
    platform->fakeExitStatus = 1;
    platform->fakeRunEffect = nullptr;
    // Yes to the chromosome question, so Draw reaches circos.
    platform->answers = {true};
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    EXPECT_EQ(platform->MessageTexts().back().rfind("Failed when running\n\"circos\" -conf ", 0), 0u);
    EXPECT_FALSE(fs::exists(png));
    EXPECT_TRUE(platform->opened.empty());
}

// circos fails after it began writing its picture: neither that start nor a picture is left for a
// viewer. (It wrote straight under the picture's name.)
TEST_F(DrawDistributionTest, ACircosRunThatFailsPartWayLeavesNoPicture) {
    platform->fakeExitStatus = 1;  // the fake still writes what circos had begun
    platform->answers = {true};
    EXPECT_FALSE(DrawDistribution(session.tools, session.chromosomeLengths, request));
    EXPECT_EQ(platform->MessageTexts().back().rfind("Failed when running\n\"circos\" -conf ", 0), 0u);
    // The png folder is empty: the part file is gone as well as the picture.
    EXPECT_TRUE(fs::is_empty(workspace + "output/tools/circle_distribution/png"));
    EXPECT_TRUE(platform->opened.empty());
}

// The real circos on real CIRI2 calls of chromosome 9, in a workspace whose path holds a blank (the
// command then names the configuration relative to the workspace).
TEST_F(DistributionTest, RealCircosDrawsTheIdeogramsAndBothTracks) {
    const std::string spaced = workspace + "my work/";
    // The workspace moves to a path with a blank and is started there before the draw.
    SetWorkspacePath(spaced);
    StartOptions options;
    options.workspace = spaced;
    ASSERT_TRUE(StartWorkspace(options));
    // Cleared so starting the new workspace leaves nothing in the checks.
    platform->Clear();
    // The predictions name chromosome 9 "chr9", as UCSC does; the genome names it "9".
    const std::string genome = spaced + "chr9.fa";
    // substr(2) drops the leading >9, and the sequence follows the header >chr9 instead.
    WriteFile(genome, ">chr9" + ReadFile(kChr9).substr(2));
    DistributionRequest request;
    request.predictedPath = kPredictions + "HEK_riborezo_CIRI_sites_chr9.txt";
    request.tool = PredictTool::Ciri;
    request.annotationPath = spaced + "genes.gtf";
    std::string gtf = ReadFile(kChr9Gtf);
    // Each line starting with 9 and a tab gets chr9; the match covers the newline, and stepping 5
    // past it lands on the tab of the 6-character replacement, so no line is rewritten twice.
    for (size_t at = 0; (at = gtf.find("\n9\t", at)) != std::string::npos; at += 5) gtf.replace(at, 3, "\nchr9\t");
    WriteFile(request.annotationPath, gtf);
    request.annotationType = AnnotationType::Gtf;
    request.database = {genome, DatabaseFormat::SingleFasta};
    std::optional<DistributionFiles> files = DrawDistribution(session.tools, session.chromosomeLengths, request);
    ASSERT_TRUE(files) << (platform->messages.empty() ? "" : platform->MessageTexts().back());
    EXPECT_EQ(files->picture, spaced + "output/tools/circle_distribution/png/HEK_riborezo_CIRI_sites_chr9.png");
    EXPECT_EQ(platform->programRuns.at(0).at(2), "output/tools/circle_distribution/circos.conf");
    // No question or error: the predictions, genome and annotation all name chromosome 9 chr9.
    EXPECT_TRUE(platform->messages.empty()) << platform->MessageTexts().front();
    // The calls inside the 1 Mb karyotype: bin 0 holds CBWD1's circle.
    EXPECT_EQ(ReadFile(files->circles).substr(0, 16), "chr9 0 999999 1\n");
    // The picture: 3000 x 3000, with the ideogram's grey, the gene track's blue columns on very
    // light grey, and the red circRNA column.
    CommandOutput colours = RunShell("convert " + ShellQuote(files->picture) +
                                     " -format '%wx%h\\n' -write info:- -format %c histogram:info:- | sed 's/ *//'");
    ASSERT_EQ(colours.status, 0) << colours.err;
    EXPECT_EQ(colours.out.substr(0, 10), "3000x3000\n");
    for (const char* colour : {"#969696", "#F0F0F0", "#6BAED6", "#FB6A4A"})
        EXPECT_NE(colours.out.find(colour), std::string::npos) << colour << " not in the picture";
}

// The real circos writing SVG: the track names, their count scales, the bin size and the
// chromosome ticks stand as text, and the file renders; a PNG at 100 dpi is 1000 pixels across.
TEST_F(DistributionTest, RealCircosWritesSvgWithItsLabelsAndPngAtTheChosenResolution) {
    // Two yes answers are queued for whatever questions this draw asks.
    platform->answers = {true, true};
    DistributionRequest request;
    request.predictedPath = workspace + "calls.txt";
    // A custom table of chromosome and start: 15000 and 15020 share the 500-base bin 30, giving
    // the circRNA scale its top of 2; 400000 lies in bin 800.
    WriteFile(request.predictedPath, "9\t15000\n9\t15020\n9\t400000\n");
    request.tool = PredictTool::Custom;
    request.annotationPath = kChr9Gtf;
    request.annotationType = AnnotationType::Gtf;
    request.database = {kChr9, DatabaseFormat::SingleFasta};
    request.picture = {PictureFormat::Svg, 300};
    std::optional<DistributionFiles> svg = DrawDistribution(session.tools, session.chromosomeLengths, request);
    ASSERT_TRUE(svg) << (platform->messages.empty() ? "" : platform->MessageTexts().back());
    EXPECT_EQ(svg->picture, workspace + "output/tools/circle_distribution/png/calls.svg");
    EXPECT_EQ(platform->opened.back(), svg->picture);
    // grep takes each text element's content, sed strips the tag, and sort -u leaves one line per
    // distinct text; the newlines added around each expected text make it match a whole line only,
    // so 2 is not found inside 25 kb.
    CommandOutput texts =
        RunShell("grep -o '<text[^>]*>[^<]*' " + ShellQuote(svg->picture) + " | sed 's/.*>//' | sort -u");
    const std::string noBreak = "\xC2\xA0";  // circos would cut a label at a blank
    // Ticks every 25 kb give labels from 25 kb up to 975 kb on the megabase; 9 is the chromosome
    // label.
    for (const std::string& text :
         {std::string("genes"), std::string("circRNAs"), std::string("2"), "500" + noBreak + "bp" + noBreak + "bins",
          std::string("25 kb"), std::string("975 kb"), std::string("9")})
        EXPECT_NE(("\n" + texts.out).find("\n" + text + "\n"), std::string::npos)
            << text << " is not written in the picture:\n"
            << texts.out;
    CommandOutput rendered =
        RunShell("rsvg-convert " + ShellQuote(svg->picture) + " -o " + ShellQuote(workspace + "svg.png") +
                 " && identify -format %wx%h " + ShellQuote(workspace + "svg.png"));
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    // At 300 dpi the radius is 1500 pixels, so the rendered picture is 3000 across.
    EXPECT_EQ(rendered.out, "3000x3000");

    // At 100 dpi the radius is 500 pixels, hence 1000 by 1000.
    request.picture = {PictureFormat::Png, 100};
    std::optional<DistributionFiles> png = DrawDistribution(session.tools, session.chromosomeLengths, request);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->picture, workspace + "output/tools/circle_distribution/png/calls.png");
    EXPECT_EQ(RunShell("identify -format %wx%h " + ShellQuote(png->picture)).out, "1000x1000");
    // PDF, which circos cannot write, gives the designed PNG.
    request.picture = {PictureFormat::Pdf, 300};
    EXPECT_EQ(DistributionPictureFormat(request.picture), PictureFormat::Png);
}

}  // namespace
}  // namespace tallowby::test
