// Our sequence scripts run by the real Rscript: the eight circHIPK3 reads searched by the real
// blastn, drawn on the site's circles (3D_seq.R, 2D_seq.R) and as sequences (draw_seq.R), and the
// hand-made circles with mismatches and gaps. Each PDF must exist, pdfinfo must read it and its
// text must name what it draws. Bad inputs end with one error line and a non-zero status.
//
// TALLOWBY_KEEP_PDFS=DIR keeps a copy of every PDF drawn here, to look at.

#include "QueryCircleExample.h"
#include "align/SequenceDraw.h"
#include "align/SequenceDrawInfo.h"
#include "align/SequenceInfoFiles.h"
#include "base/Workspace.h"
#include "site/CircleDrawing.h"
#include "site/CircleInfo.h"
#include "site/SitePipeline.h"
#include "support/TestWorkspace.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kScripts = TALLOWBY_BIN_DIR "/R_script/Scripts/";
const std::string kExampleFasta = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa";
const std::string kExampleGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
const SiteKey kHipk3{"HIPK3", 29740, 30839};

class SequenceScriptTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        UseWorkspace(workspace);
    }

    // Makes `folder` the workspace, with our scripts and the default settings files.
    void UseWorkspace(const std::string& folder) {
        SetWorkspacePath(folder);
        fs::create_directories(folder + "R_script/Scripts");
        fs::create_directories(folder + "output/R_result");
        for (const auto& script : fs::directory_iterator(kScripts))
            fs::copy_file(script.path(), folder + "R_script/Scripts/" + script.path().filename().string(),
                          fs::copy_options::overwrite_existing);
        fs::create_directories(folder + "R_script/Setting");
        WriteDefaultFormatFiles(false);
    }

    // The circHIPK3 reads through the real makeblastdb and blastn.
    void SearchHipk3Reads() {
        fs::create_directories(workspace + "output/blast_result");
        std::string database = workspace + "database/CFLAR_HIPK3.fa";
        WriteFile(database, ReadFile(kExampleFasta));
        ASSERT_EQ(RunShell("makeblastdb -in " + ShellQuote(database) + " -dbtype nucl -parse_seqids").status, 0);
        SequenceDrawRequest request;
        request.blast.queryText = ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa");
        request.blast.database = {database, DatabaseFormat::SingleFasta};
        request.blast.toolPaths.blastPathMode = BlastLocation::SearchPath;
        request.annotationPath = kExampleGtf;
        request.annotationType = AnnotationType::Gtf;
        ASSERT_TRUE(DrawSequenceQueries(results, model, session.sequenceReference, session.chromosomeLengths, request));
        ASSERT_EQ(results.circleSites.count(kHipk3), 1u);
    }

    // The first `count` circles at circHIPK3's site, in filing order.
    QueryCircleDrawing Hipk3Drawing(size_t count) {
        std::vector<CircleChain> circles;
        for (const CircleId& id : results.circleSites.at(kHipk3))
            if (circles.size() < count) circles.push_back(results.circles.at(id));
        return CircleDrawingOf(results, kHipk3, std::move(circles));
    }

    // The site's isoform circles, every entry drawn.
    CircleSet Hipk3Circles(int sequenceCount) {
        const SiteRange site{kHipk3.chrom, kHipk3.start, kHipk3.end};
        SiteStructures found = FindSiteStructures(model, AnnotationType::Gtf, site);
        CircleSet circles{site, found.structureByEntry, {}, found.strandByIsoform, sequenceCount, found.geneByIsoform};
        int order = 0;
        for (const auto& [entry, text] : found.structureByEntry) circles.drawOrder[entry] = order++;
        return circles;
    }

    // pdfinfo reads it; its text holds every expected piece. The PDF is kept when asked to.
    void CheckPdf(const std::string& pdf, const std::vector<std::string>& texts, const std::string& keepAs) {
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        CommandOutput info = RunShell("pdfinfo " + ShellQuote(pdf));
        ASSERT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find("Pages:"), std::string::npos) << info.out;
        CommandOutput text = RunShell("pdftotext -raw " + ShellQuote(pdf) + " -");
        for (const std::string& expected : texts)
            EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " not in:\n" << text.out;
        if (const char* keep = std::getenv("TALLOWBY_KEEP_PDFS"))
            fs::copy_file(pdf, std::string(keep) + "/" + keepAs, fs::copy_options::overwrite_existing);
    }

    DrawSettings Settings(float sequenceFraction, float geneRadius, bool twoD) {
        DrawSettings settings;
        settings.sequenceFraction = sequenceFraction;
        settings.geneRadius = geneRadius;
        settings.twoD = twoD;
        return settings;
    }

    SequenceResults results;
    AnnotationModel model;
    ToolPathChoice tools;
};

TEST_F(SequenceScriptTest, RealReadsOnTheSitesCirclesShadedAndFlat) {
    SearchHipk3Reads();
    const std::string folder = workspace + "output/R_result/HIPK3_29740_30839";
    const std::string pdf = folder + "/circle_seq.pdf";

    // Three reads fill the default format's room outside the gene radius 0.8.
    QueryCircleDrawing three = Hipk3Drawing(3);
    ASSERT_TRUE(WriteSequenceSiteFile(three) && WriteSequenceQueryFile(three));
    DrawOutcome outcome = DrawSiteCircle(Hipk3Circles(3), DrawKind::Sequence, Settings(0.08f, 0.8f, false));
    ASSERT_EQ(outcome.status, DrawStatus::Drawn) << platform->MessageTexts().front();
    const std::string& firstRead = three.circles[0].headHits[0].qseqid;
    CheckPdf(pdf, {"HIPK3:29,741-30,839", "3 reads outside", firstRead, ", 50 nt", "Head pieces"}, "circle_seq_3D.pdf");

    // All eight, in narrow rings around a smaller gene radius, flat, in another colour.
    WriteFile(workspace + "R_script/Setting/seq_format.txt", "blue_red\n1_0\nshow_mis\nno_gap\n0.6\n");
    QueryCircleDrawing eight = Hipk3Drawing(8);
    ASSERT_EQ(eight.circles.size(), 8u);
    ASSERT_TRUE(WriteSequenceSiteFile(eight) && WriteSequenceQueryFile(eight));
    outcome = DrawSiteCircle(Hipk3Circles(8), DrawKind::Sequence, Settings(0.02f, 0.6f, true));
    ASSERT_EQ(outcome.status, DrawStatus::Drawn) << platform->MessageTexts().front();
    CheckPdf(pdf, {"8 reads outside", "q8", eight.circles[7].headHits[0].qseqid}, "circle_seq_2D.pdf");
    EXPECT_TRUE(platform->messages.empty());
}

// In a workspace whose path holds a blank and non-ASCII letters: draw_seq.R still finds what it
// sources, and its arguments arrive whole.
TEST_F(SequenceScriptTest, RealReadsAsSequencesAndNoReadAtAll) {
    SearchHipk3Reads();
    const std::string odd = workspace + "Werkbank f\xC3\xBCr Ringe/";
    UseWorkspace(odd);
    QueryCircleDrawing eight = Hipk3Drawing(8);
    ASSERT_TRUE(DrawChosenSequences(eight, tools)) << platform->MessageTexts().front();
    const std::string pdf = odd + "output/R_result/HIPK3_29740_30839/Seq.pdf";
    CheckPdf(pdf,
             {"HIPK3:29,741-30,839 circle 1,099 nt", "8 reads across", "29,741", "30,839",
              eight.circles[0].headHits[0].qseqid, ") 50 nt"},
             "Seq_eight.pdf");

    QueryCircleDrawing none;
    none.site = kHipk3;
    ASSERT_TRUE(DrawChosenSequences(none, tools)) << platform->MessageTexts().front();
    CheckPdf(pdf, {"HIPK3:29,741-30,839 circle 1,099 nt", "0 reads", "no read chosen"}, "Seq_none.pdf");
    EXPECT_EQ(platform->opened, (std::vector<std::string>{pdf, pdf}));
    SetWorkspacePath(workspace);
}

// The hand-made circles carry mismatches and gaps; at a site without genes they ring the
// intergenic circle, and draw_seq.R marks them on the reads. The workspace path holds a blank and
// non-ASCII letters here too: 3D_seq.R must find what it sources.
TEST_F(SequenceScriptTest, MarksOfHandMadeCirclesOnAnIntergenicSite) {
    const std::string odd = workspace + "Werkbank f\xC3\xBCr Ringe/";
    UseWorkspace(odd);
    QueryCircleDrawing drawing = TwoCircles();
    ASSERT_TRUE(WriteSequenceSiteFile(drawing) && WriteSequenceQueryFile(drawing));
    CircleSet noGene{{"chr1", 999, 2050}, {}, {}, {}, 2, {}};
    DrawOutcome outcome = DrawSiteCircle(noGene, DrawKind::Sequence, Settings(0.08f, 0.8f, false));
    ASSERT_EQ(outcome.status, DrawStatus::Drawn) << platform->MessageTexts().front();
    const std::string folder = odd + "output/R_result/chr1_999_2050";
    CheckPdf(
        folder + "/circle_seq.pdf",
        {"no annotated gene", "2 reads outside", "(+), 400 nt", "1-60, 61-211", "mismatches, 2 gaps", "(-), 100 nt"},
        "circle_seq_marks.pdf");
    ASSERT_TRUE(DrawChosenSequences(drawing, tools)) << platform->MessageTexts().front();
    CheckPdf(folder + "/Seq.pdf",
             {"chr1:1,000-2,050 circle 1,051 nt", "(+) 400 nt", "(-) 100 nt", "mismatch", "gap run"}, "Seq_marks.pdf");
    SetWorkspacePath(workspace);
}

// Mean x of the pixels of one exact colour in a PPM picture, and how many there are.
std::pair<double, long> MeanXOf(const std::string& ppm, int red, int green, int blue) {
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    double sum = 0;
    long count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char pixel[3] = {};
            in.read(reinterpret_cast<char*>(pixel), 3);
            if (pixel[0] == red && pixel[1] == green && pixel[2] == blue) {
                sum += x;
                ++count;
            }
        }
    return {count ? sum / static_cast<double>(count) : 0, count};
}

// The read pieces lie where their site bases lie on the circle: q1's tail pieces (the site's first
// third) and head pieces (its last half) on opposite sides, mirrored by the circle format's
// direction. Rings 2.5 wide with interval 1, flat Blue colours: head pieces (0,0,255), tail
// pieces (79,148,205); no gene, so the circle itself is grey.
TEST_F(SequenceScriptTest, PiecesLieOnTheSideOfTheCircleTheirBasesDo) {
    QueryCircleDrawing drawing = TwoCircles();
    drawing.circles.pop_back();
    ASSERT_TRUE(WriteSequenceSiteFile(drawing) && WriteSequenceQueryFile(drawing));
    ASSERT_TRUE(WriteCircleInfo(CircleSet{{"chr1", 999, 2050}, {}, {}, {}, 1, {}}));
    const std::string folder = workspace + "output/R_result/chr1_999_2050";
    WriteFile(workspace + "R_script/Setting/seq_format.txt", "Blue\n2.5_1\nno_mis\nno_gap\n0.8\n");
    for (const char* direction : {"clockwise", "unclockwise"}) {
        WriteFile(workspace + "R_script/Setting/circ_format.txt",
                  std::string("Blue\n10_4\t5_5\n") + direction + "\nshow_UTR\nno_gene_direction\n2D\n");
        const std::string pdf = folder + "/" + direction + ".pdf";
        CommandOutput run =
            RunShell("timeout 120 Rscript " + ShellQuote(kScripts + "2D_seq.R") + " " + ShellQuote(folder) + " " +
                     ShellQuote(workspace + "R_script/Setting/circ_format.txt") + " " +
                     ShellQuote(workspace + "R_script/Setting/seq_format.txt") + " " + ShellQuote(pdf));
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the circle's panel: the key to its right holds the same colours.
        CommandOutput picture = RunShell("pdftoppm -r 40 -W 288 " + ShellQuote(pdf));
        ASSERT_EQ(picture.status, 0) << picture.err;
        auto [headX, headPixels] = MeanXOf(picture.out, 0, 0, 255);
        auto [tailX, tailPixels] = MeanXOf(picture.out, 79, 148, 205);
        ASSERT_GT(headPixels, 20) << direction;
        ASSERT_GT(tailPixels, 20) << direction;
        // Clockwise from the junction at the top, the site's start comes first: on the right.
        if (std::string(direction) == "clockwise")
            EXPECT_GT(tailX, headX + 20) << direction;
        else
            EXPECT_LT(tailX, headX - 20) << direction;
    }
}

// A workspace keeps the scripts it was first given, so its circle_common.R may be older than a
// circle sequence script copied in later: that is said in one line, not as an R error of its own.
TEST_F(SequenceScriptTest, AnOlderCircleCommonIsNamed) {
    const std::string scripts = workspace + "R_script/Scripts/";
    WriteFile(scripts + "circle_common.R", ReadFile(scripts + "circle_common.R") + "rm(draw_gene_rings)\n");
    QueryCircleDrawing drawing = TwoCircles();
    ASSERT_TRUE(WriteSequenceSiteFile(drawing) && WriteSequenceQueryFile(drawing));
    ASSERT_TRUE(WriteCircleInfo(CircleSet{{"chr1", 999, 2050}, {}, {}, {}, 2, {}}));
    CommandOutput run =
        RunShell("timeout 120 Rscript " + ShellQuote(scripts + "2D_seq.R") + " " +
                 ShellQuote(workspace + "output/R_result/chr1_999_2050") + " " +
                 ShellQuote(workspace + "R_script/Setting/circ_format.txt") + " " +
                 ShellQuote(workspace + "R_script/Setting/seq_format.txt") + " " + ShellQuote(workspace + "x.pdf"));
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err,
              "Error: circle_common.R beside this script is older than it; copy the program's "
              "R_script/Scripts/circle_common.R over it.\n");
}

struct BadInput {
    const char* name;
    const char* script;
    const char* file;  // in the site folder, or "seq_format.txt"
    const char* text;
    const char* message;  // the start of the one error line
};

class SequenceScriptRefuses : public SequenceScriptTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SequenceScriptRefuses, WithOneErrorLineAndNoPdf) {
    const BadInput& c = GetParam();
    QueryCircleDrawing drawing = TwoCircles();
    ASSERT_TRUE(WriteSequenceSiteFile(drawing) && WriteSequenceQueryFile(drawing) && WriteSequenceDrawInfo(drawing));
    ASSERT_TRUE(WriteCircleInfo(CircleSet{{"chr1", 999, 2050}, {}, {}, {}, 2, {}}));
    const std::string folder = workspace + "output/R_result/chr1_999_2050";
    const std::string format = workspace + "R_script/Setting/seq_format.txt";
    WriteFile(std::string(c.file) == "seq_format.txt" ? format : folder + "/" + c.file, c.text);

    const std::string pdf = folder + "/out.pdf";
    std::string command = "timeout 120 Rscript " + ShellQuote(kScripts + c.script) + " ";
    if (std::string(c.script) == "draw_seq.R")
        command += ShellQuote(folder + "/info_seq.txt");
    else
        command += ShellQuote(folder) + " " + ShellQuote(workspace + "R_script/Setting/circ_format.txt");
    command += " " + ShellQuote(format) + " " + ShellQuote(pdf);
    CommandOutput run = RunShell(command);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err.rfind(std::string("Error: ") + c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(fs::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SequenceScriptRefuses,
    ::testing::Values(BadInput{"UnknownColour", "draw_seq.R", "seq_format.txt", "Cyan\n2_2\nshow_mis\nshow_gap\n0.8\n",
                               "unknown colour \"Cyan\""},
                      BadInput{"RadiusBeyondTheCircle", "3D_seq.R", "seq_format.txt",
                               "Red\n2_2\nshow_mis\nshow_gap\n1.5\n", "line 5 of"},
                      BadInput{"RingsTooWide", "2D_seq.R", "seq_format.txt", "Red\n6_6\nshow_mis\nshow_gap\n0.8\n",
                               "2 read rings of width 6"},
                      BadInput{"PiecesNotAddingUpToTheSite", "3D_seq.R", "info_seqc.txt",
                               "1\nq2\n-\n1\t1\n1000\t51\t1\n0\n0\n", "line 5 of"},
                      BadInput{"FilesOfOtherReads", "2D_seq.R", "info_seql.txt",
                               "1\nq9\n100\n-\n1\t1\n0\t51\n0\n0\n51\t49\n0\n0\n", "info_seqc.txt and info_seql.txt"},
                      BadInput{"InfoCutShort", "draw_seq.R", "info_seq.txt",
                               "chr1:999..2050\n1\nq2\n-\nACGT\n1\t1\n0\t2\n", "The sequence info file"},
                      BadInput{"CountBelowTheReads", "draw_seq.R", "info_seq.txt", "chr1:999..2050\n0\nq2\n",
                               "The sequence info"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowby::test
