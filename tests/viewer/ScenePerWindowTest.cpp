// Each viewer window keeps the scene it opened with: another window opening beside it, another
// chromosome loaded into the gene model, or the linear format and colours changed afterwards
// leave its picture (read back after a redraw) and its saved BMP exactly as they were. Over the
// CFLAR and HIPK3 loci of examples/.

#include "ViewerTestSupport.h"

#include "formats/LinearFormat.h"
#include "formats/ViewerColours.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationModel.h"
#include "site/SiteLocus.h"
#include "viewer/BmpExport.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerWindow.h"
#include "viewer/forms/ViewerLaunch.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

const std::string kAnnotation = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
const SiteRange kHipk3{"HIPK3", 29740, 30839};  // circHIPK3
const SiteRange kCflar{"CFLAR", 29273, 33731};

// Loads the site's chromosome into the model, as the site form does for each Draw, and
// gives the structure window's input for it.
StructureViewerInput LoadedInput(AnnotationModel& model, const SiteRange& site) {
    EXPECT_TRUE(LoadAnnotation(model, kAnnotation, AnnotationType::Gtf, site.chrom, ChromosomePurpose::Site));
    DrawingFormats defaults;
    return {ViewerMode::Site,
            site,
            FindViewerLocus(model, AnnotationType::Gtf, site),
            {},
            ViewerColoursInForce(defaults, false)};
}

const Colour kCdsMiddle = Scaled(0.055, 0.14, 0.7);

// What the second window is: another structure window on CFLAR, the chromosome loaded over
// HIPK3's; or the position window of the CFLAR site.
enum class SecondWindow { Structure, Position };

class ScenePerWindowTest : public ViewerTest, public ::testing::WithParamInterface<SecondWindow> {
protected:
    bool OpenSecond() {
        if (GetParam() == SecondWindow::Structure) return OpenStructureViewer(LoadedInput(session.annotation, kCflar));
        return OpenPositionViewer({kCflar, 60582, ViewerColoursInForce(session.formats, false)});
    }
};

TEST_P(ScenePerWindowTest, AnOpenWindowKeepsItsPictureWhenAnotherOpensOnAnotherSite) {
    const std::string firstBmp = workspace + "hipk3.bmp", secondBmp = workspace + "cflar.bmp";
    BgrImage firstBefore, firstAfter, second;
    int first = 0;
    RunWhenViewerShown([&](int window) {
        first = window;
        // Zoomed in, so that a second window resetting the view would show.
        for (int press = 0; press < 3; ++press) PressViewerArrow(ArrowKey::Up);
        firstBefore = ReadWindowPicture();
        RunWhenViewerShown([&](int secondWindow) {
            second = ReadWindowPicture();
            EXPECT_TRUE(WriteWindowBmp(secondBmp));
            glutSetWindow(first);
            firstAfter = ReadWindowPicture();
            EXPECT_TRUE(WriteWindowBmp(firstBmp));
            EXPECT_NEAR(CurrentScene().view.scaleX, 1.331f, 1e-4);
            EXPECT_EQ(CurrentScene().site.chrom, "HIPK3");
            CloseViewerWindow(secondWindow);
        });
        EXPECT_TRUE(OpenSecond());
        CloseViewerWindow(first);
    });
    EXPECT_TRUE(OpenStructureViewer(LoadedInput(session.annotation, kHipk3)));

    ASSERT_EQ(firstBefore.width, 680);
    EXPECT_GT(CountNear(firstBefore, kCdsMiddle, 25), 200) << "HIPK3's coding parts are drawn";
    EXPECT_TRUE(firstAfter.pixels == firstBefore.pixels) << "the HIPK3 window changed when the CFLAR window opened";
    EXPECT_FALSE(second.pixels == firstBefore.pixels);
    EXPECT_TRUE(ReadBmp(firstBmp).image.pixels == firstBefore.pixels);
    EXPECT_TRUE(ReadBmp(secondBmp).image.pixels == second.pixels);
    EXPECT_EQ(OpenViewerCount(), 0);
}

TEST_P(ScenePerWindowTest, TheSecondWindowDrawsItsSiteAsItWouldAlone) {
    BgrImage beside, alone;
    RunWhenViewerShown([&](int first) {
        RunWhenViewerShown([&](int secondWindow) {
            beside = ReadWindowPicture();
            CloseViewerWindow(secondWindow);
        });
        EXPECT_TRUE(OpenSecond());
        CloseViewerWindow(first);
    });
    EXPECT_TRUE(OpenStructureViewer(LoadedInput(session.annotation, kHipk3)));
    RunWhenViewerShown([&](int window) {
        alone = ReadWindowPicture();
        CloseViewerWindow(window);
    });
    EXPECT_TRUE(OpenSecond());
    ASSERT_EQ(beside.width, 680);
    EXPECT_TRUE(beside.pixels == alone.pixels) << "the CFLAR window drew something else beside the HIPK3 window";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScenePerWindowTest,
                         ::testing::Values(SecondWindow::Structure, SecondWindow::Position), [](const auto& info) {
                             return info.param == SecondWindow::Structure ? "StructureWindow" : "PositionWindow";
                         });

using FormatPerWindowTest = ViewerTest;

TEST_F(FormatPerWindowTest, TheFormatAndColoursAppliedWhenAWindowOpenedStayWithIt) {
    const StructureViewerInput input = SmallModelInput();
    session.viewerRun.viewerHelpSuppressed = 1;
    session.formats.linear.showBackgroundLines = 1;
    session.formats.linear.showGeneName = 0;
    session.formats.geneColours = GeneColoursOf(false, "red");
    const GeneColourSet red = session.formats.geneColours;
    BgrImage before, after;
    RunWhenViewerShown([&](int window) {
        const ViewerScene& scene = CurrentScene();
        EXPECT_TRUE(scene.format.backgroundLines);
        EXPECT_FALSE(scene.format.geneName);
        EXPECT_EQ(scene.colours.gene, red);
        before = ReadWindowPicture();
        // The user applies another format and scheme while the window stays open.
        session.formats.linear = LinearFormat{};
        session.formats.geneColours = GeneColoursOf(true, "green");
        after = ReadWindowPicture();
        CloseViewerWindow(window);
    });
    EXPECT_TRUE(ShowViewerHelpThenOpenStructure(session, ViewerMode::Site, input.site, input.locus));
    // T1's second CDS piece (x -0.2 on row one) in the red scheme's colours, darkened as applied.
    const Colour cds = PixelAt(before, PixelX(-0.2, 680), PixelY(-0.345, 680, -2.5));
    EXPECT_GT(cds.red, 2 * cds.blue) << Describe(cds);
    EXPECT_TRUE(after.pixels == before.pixels) << "an open window followed a format applied after it opened";
}

}  // namespace
}  // namespace tallowby::test
