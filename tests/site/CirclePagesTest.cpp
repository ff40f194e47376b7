// Many sites' circles in one PDF through one real Rscript run, on the example loci: page N is the
// picture `tallowby-cli site` draws for the N-th site, a site that does not fit or that R cannot
// draw gets a page saying so and stops nothing, and a failed or stopped run leaves no PDF.

#include "base/Text.h"
#include "base/Workspace.h"
#include "genome/AnnotationLoad.h"
#include "site/CirclePages.h"
#include "site/SiteDraw.h"
#include "support/CliRun.h"
#include "support/TestWorkspace.h"

#include <atomic>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kAnnotation = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";

struct ExampleSite {
    const char* chrom;
    int start, end;
    std::string Text() const { return Format("%s:%d-%d", chrom, start, end); }
};
const ExampleSite kCircHipk3{"HIPK3", 29740, 30839};  // two circles
const ExampleSite kHipk3Long{"HIPK3", 29740, 71961};  // three circles
const ExampleSite kCflar{"CFLAR", 29273, 33731};      // 22 circles: more than the circle format holds

class CirclePagesTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        StartOptions options;
        options.workspace = workspace;
        ASSERT_TRUE(StartWorkspace(options));  // the real scripts and the default circle format
        settings = {SiteDrawSettings(session.formats, session.inputs.toolPaths), WorkspaceFile(kCircleFormatFile)};
        pdf = workspace + "output/circles.pdf";
    }

    // The site's circles with every isoform chosen, as `site` computes them.
    static CircleSet Circles(const ExampleSite& example) {
        AnnotationModel model;
        EXPECT_TRUE(LoadAnnotation(model, kAnnotation, AnnotationType::Gtf, example.chrom, ChromosomePurpose::Site));
        SitePipelineState pipeline;
        const CurrentSite site{example.chrom, std::to_string(example.start), std::to_string(example.end), example.start,
                               example.end};
        ComputeSiteCircles(pipeline, site, model, AnnotationType::Gtf);
        return SiteCircleSet(pipeline);
    }

    // `tallowby-cli site` on the same workspace; returns the PDF it drew.
    std::string DrawWithSiteCommand(const ExampleSite& example) {
        CommandOutput run =
            RunShell(ShellQuote(kCli) + " --yes --workspace " + ShellQuote(workspace) +
                     " site --type gtf --annotation " + ShellQuote(kAnnotation) + " --site " + example.Text());
        EXPECT_EQ(run.status, 0) << run.err;
        return workspace + Format("output/R_result/%s_%d_%d/circle.pdf", example.chrom, example.start, example.end);
    }

    CirclePagesOutcome Draw(const std::vector<CircleSet>& sites, const CirclePagesWatch& watch = {}) {
        return DrawCirclePages(sites, settings, pdf, watch);
    }

    // Nothing of the run is left beside the PDF: no part file, no page folders.
    void ExpectNoLeftovers() {
        for (const auto& entry : fs::directory_iterator(fs::path(pdf).parent_path()))
            EXPECT_EQ(entry.path().filename().string().find("circles.pdf.part-"), std::string::npos) << entry.path();
    }

    CirclePagesSettings settings;
    std::string pdf;
};

std::string PageCount(const std::string& pdf) {
    CommandOutput info = RunShell("pdfinfo " + ShellQuote(pdf) + " | sed -n 's/^Pages: *//p'");
    return info.out;
}

std::string PageText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return RunShell("pdftotext -f " + n + " -l " + n + " " + ShellQuote(pdf) + " -").out;
}

std::string PagePicture(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    CommandOutput picture = RunShell("pdftoppm -r 50 -f " + n + " -l " + n + " " + ShellQuote(pdf));
    EXPECT_EQ(picture.status, 0) << picture.err;
    return picture.out;
}

std::map<std::string, std::string> FolderFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename()] = ReadFile(entry.path());
    return files;
}

class CirclePagesLikeSite : public CirclePagesTest, public ::testing::WithParamInterface<bool> {};

// The pages of the first and last site are the pictures `site` drew for them, pixel for pixel; the
// site between them does not fit and gets a page that says so.
TEST_P(CirclePagesLikeSite, EachPageIsTheSitePictureAndATooWideSiteSaysSo) {
    const bool twoD = GetParam();
    if (twoD)
        WriteFile(WorkspaceFile(kCircleFormatFile), "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n2D\n");
    settings.draw.twoD = twoD;
    const std::string first = DrawWithSiteCommand(kCircHipk3), last = DrawWithSiteCommand(kHipk3Long);
    const std::string siteFolder = fs::path(first).parent_path();
    const std::map<std::string, std::string> before = FolderFiles(siteFolder);

    std::vector<PageReport> reported;
    CirclePagesOutcome outcome = Draw({Circles(kCircHipk3), Circles(kCflar), Circles(kHipk3Long)},
                                      {[&reported](const PageReport& report) { reported.push_back(report); }, nullptr});

    ASSERT_EQ(outcome.status, PagesStatus::Written) << ::testing::PrintToString(platform->MessageTexts());
    EXPECT_TRUE(platform->messages.empty());
    ASSERT_EQ(reported.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reported[i].index, i);
    EXPECT_EQ(reported[0].status, PageStatus::Drawn);
    EXPECT_EQ(reported[1].status, PageStatus::DoesNotFit);
    EXPECT_EQ(reported[1].text.rfind("22 circles do not fit the circle format: together they take 440.0% of the "
                                     "radius, more than 90%.",
                                     0),
              0u)
        << reported[1].text;
    EXPECT_EQ(reported[2].status, PageStatus::Drawn);
    EXPECT_EQ(outcome.Count(PageStatus::Drawn), 2);

    EXPECT_EQ(PageCount(pdf), "3\n");
    // Pictures compared whole; printing them on a difference would help nobody.
    EXPECT_TRUE(PagePicture(pdf, 1) == PagePicture(first, 1)) << "page 1 is not the picture `site` drew";
    EXPECT_TRUE(PagePicture(pdf, 3) == PagePicture(last, 1)) << "page 3 is not the picture `site` drew";
    EXPECT_EQ(PageText(pdf, 1), PageText(first, 1));
    const std::string note = PageText(pdf, 2);
    EXPECT_NE(note.find("CFLAR:29,274-33,731"), std::string::npos) << note;
    EXPECT_NE(note.find("do not fit the circle format"), std::string::npos) << note;
    // The site folders of earlier drawings are left as they were.
    EXPECT_EQ(FolderFiles(siteFolder), before);
    ExpectNoLeftovers();
}

INSTANTIATE_TEST_SUITE_P(ThreeAndTwoD, CirclePagesLikeSite, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "TwoD" : "ThreeD"; });

// In SVG or PNG each page is a file of its own beside the PDF's name, drawn under a part name and
// renamed once R is done; older pages of a longer run go first, so none passes for this run's.
TEST_F(CirclePagesTest, SvgAndPngPagesAreOneFileEachBesideThePdfName) {
    WriteFile(workspace + "output/circles-003.svg", "an older run's third page");
    settings.draw.picture.choice = {PictureFormat::Svg, 300};
    CirclePagesOutcome svg = Draw({Circles(kCircHipk3), Circles(kHipk3Long)});
    ASSERT_EQ(svg.status, PagesStatus::Written) << ::testing::PrintToString(platform->MessageTexts());
    EXPECT_EQ(svg.pictures,
              (std::vector<std::string>{workspace + "output/circles-001.svg", workspace + "output/circles-002.svg"}));
    for (const std::string& page : svg.pictures) {
        CommandOutput rendered = RunShell("rsvg-convert " + ShellQuote(page) + " > /dev/null");
        EXPECT_EQ(rendered.status, 0) << page << rendered.err;
    }
    EXPECT_FALSE(fs::exists(workspace + "output/circles-003.svg"));
    EXPECT_FALSE(fs::exists(pdf));

    settings.draw.picture.choice = {PictureFormat::Png, 60};
    CirclePagesOutcome png = Draw({Circles(kCircHipk3)});
    ASSERT_EQ(png.status, PagesStatus::Written);
    ASSERT_EQ(png.pictures, std::vector<std::string>{workspace + "output/circles-001.png"});
    EXPECT_NE(RunShell("file " + ShellQuote(png.pictures[0])).out.find("660 x 432"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(workspace + "output"))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

TEST_F(CirclePagesTest, ASiteRCannotDrawGetsAPageThatSaysWhyAndTheOthersFollow) {
    CircleSet broken = Circles(kCircHipk3);
    broken.structureByEntry.begin()->second.clear();  // an entry without segments
    CirclePagesOutcome outcome = Draw({Circles(kHipk3Long), broken, Circles(kCircHipk3)});

    ASSERT_EQ(outcome.status, PagesStatus::Written) << ::testing::PrintToString(platform->MessageTexts());
    ASSERT_EQ(outcome.pages.size(), 3u);
    EXPECT_EQ(outcome.pages[0].status, PageStatus::Drawn);
    EXPECT_EQ(outcome.pages[1].status, PageStatus::Failed);
    EXPECT_EQ(outcome.pages[1].text,
              "the structure file HIPK3_ENST00000525975&HIPK3_ENST00000303296&HIPK3_ENST00000379016&"
              "HIPK3_ENST00000456517 holds no segment.");
    EXPECT_EQ(outcome.pages[2].status, PageStatus::Drawn);
    EXPECT_EQ(PageCount(pdf), "3\n");
    const std::string failed = PageText(pdf, 2);
    EXPECT_NE(failed.find("HIPK3:29,741-30,839"), std::string::npos) << failed;
    EXPECT_NE(failed.find("could not be drawn"), std::string::npos) << failed;
    EXPECT_NE(PageText(pdf, 3).find("2 circles"), std::string::npos);
    ExpectNoLeftovers();
}

// A circle format R refuses concerns every page: the run fails with its message, and neither the
// PDF of an earlier run nor a part of this one is left.
TEST_F(CirclePagesTest, AFailedRunLeavesNoPdf) {
    WriteFile(pdf, "%PDF- an earlier run's\n");
    // What a killed run left (its process is gone) is cleared as well.
    WriteFile(pdf + ".part-999999", "%PDF- cut\n");
    WriteFile(pdf + ".part-999999.pages/1/info.txt", "1\n");
    WriteFile(WorkspaceFile(kCircleFormatFile), "Cyan\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n");
    CirclePagesOutcome outcome = Draw({Circles(kCircHipk3), Circles(kHipk3Long)});

    EXPECT_EQ(outcome.status, PagesStatus::Failed);
    EXPECT_EQ(outcome.Count(PageStatus::NotReached), 2);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text.rfind("Failed when running\n", 0), 0u) << platform->messages[0].text;
    EXPECT_NE(platform->messages[0].text.find("circle_pages.R"), std::string::npos);
    EXPECT_FALSE(fs::exists(pdf));
    ExpectNoLeftovers();
}

TEST_F(CirclePagesTest, CancellingKillsRAndWritesNoPdf) {
    std::atomic<bool> cancel = false;
    std::vector<int> reported;
    auto onPage = [&](const PageReport& report) {
        reported.push_back(report.index);
        cancel = true;
    };
    CirclePagesOutcome outcome = Draw(std::vector<CircleSet>(40, Circles(kHipk3Long)), {onPage, &cancel});

    EXPECT_EQ(outcome.status, PagesStatus::Cancelled);
    EXPECT_TRUE(platform->messages.empty());
    ASSERT_FALSE(reported.empty());
    EXPECT_LT(reported.size(), 40u);
    EXPECT_EQ(outcome.Count(PageStatus::Drawn), static_cast<int>(reported.size()));
    EXPECT_FALSE(fs::exists(pdf));
    ExpectNoLeftovers();
}

TEST_F(CirclePagesTest, RefusalsBeforeAnythingRuns) {
    EXPECT_EQ(Draw({}).status, PagesStatus::Failed);
    pdf = workspace + "no such folder/circles.pdf";
    EXPECT_EQ(Draw({Circles(kCircHipk3)}).status, PagesStatus::Failed);
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{"There is no site to draw.", "Failed to write " + pdf + "."}));
}

}  // namespace
}  // namespace tallowby::test
