/*
 * Helpers shared by the viewer tests: colour conversion and comparison, reading pixels out of a
 * padded BGR picture, and mapping a scene point to a pixel column and row for a given view. They
 * also build a small annotation model through ModelFiller and turn it into a structure window's
 * input. WithStructureViewer opens a real window, runs the test's look inside it and then closes
 * it. ViewerTest makes every viewer test need a display and checks on teardown that no window was
 * left open.
 */
#include "ViewerTestSupport.h"

#include "app/Session.h"
#include "formats/LinearFormat.h"
#include "formats/ViewerColours.h"
#include "genome/AnnotationModel.h"
#include "site/SiteLocus.h"
#include "viewer/GlutStart.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerScene.h"
#include "viewer/ViewerWindow.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tallowby::test {

// Each 0..1 component is scaled to 0..255 and rounded half away from zero: 0.5 gives 127.5, which
// becomes 128.
Colour Scaled(double red, double green, double blue) {
    return {static_cast<int>(std::lround(red * 255)), static_cast<int>(std::lround(green * 255)),
            static_cast<int>(std::lround(blue * 255))};
}

// Each channel must lie within the tolerance on its own; the differences are not added up.
bool Near(const Colour& a, const Colour& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

std::string Describe(const Colour& colour) {
    return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " + std::to_string(colour.blue) +
           ")";
}

Colour PixelAt(const BgrImage& image, int x, int y) {
    // Outside the picture the test fails, but black is still returned, so that a caller's loop can
    // go on.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        ADD_FAILURE() << "pixel " << x << "," << y << " lies outside the picture";
        return {};
    }
    // The offset is y padded rows plus three bytes per pixel: with width 4, pixel (1, 2) starts at
    // 2 * 12 + 3 = 27.
    const size_t at =
        static_cast<size_t>(y) * static_cast<size_t>(BgrImage::RowBytes(image.width)) + static_cast<size_t>(x) * 3;
    // Bytes are stored blue, green, red, so they are read back in reverse.
    return {image.pixels[at + 2], image.pixels[at + 1], image.pixels[at]};
}

int CountNear(const BgrImage& image, const Colour& colour, int tolerance) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += Near(PixelAt(image, x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// The view turns the scene x into a screen x in -1..1, and that is spread over the width. With the
// default view and width 680, scene x 0 gives column 340.
int PixelX(double sceneX, int width, const ViewerView& view) {
    const double screen = view.scaleX * (sceneX + view.translateX);
    return static_cast<int>(std::floor((screen + 1) / 2 * width));
}

int PixelY(double sceneY, int height, double bottom, const ViewerView& view) {
    const double screen = view.scaleY * sceneY;
    // Screen y from bottom to 1 is spread over the height: with bottom -2.5 and height 700, scene
    // y 0 gives row 2.5 / 3.5 * 700 = 500.
    return static_cast<int>(std::floor((screen - bottom) / (1 - bottom) * height));
}

namespace {
class ModelFiller {
public:
    // Takes the next id from the model's counter, so ids follow the order of the calls. The name
    // is recorded both by id and by name; a repeated name would replace the earlier entry in
    // nameIds.
    int Span(const std::string& name, bool plus, int start, int end, std::vector<FeatureSpan>& into) {
        const int id = model.nextNameId++;
        model.idNames.push_back(name);
        model.nameIds[model.idNames.back()] = {id, plus};
        into.push_back({start, end, id, plus});
        return id;
    }
    // Appends the parts under the transcript id, each with the strand that is passed in.
    void Parts(int transcriptId, bool plus, std::initializer_list<std::tuple<int, int, short>> parts) {
        auto& list = model.partsByTranscript[transcriptId];
        for (const auto& [start, end, type] : parts) list.push_back({start, end, type, plus});
    }
    AnnotationModel model;
};
}  // namespace

AnnotationModel SmallModel() {
    ModelFiller filler;
    AnnotationModel& model = filler.model;
    std::vector<FeatureSpan>& genes = model.genesByChrom["chrT"];
    // The calls run in the order G1, G2, T1, T3, T2, which fixes their ids; each transcript goes
    // into its gene's list under that gene's id.
    const int g1 = filler.Span("G1", true, 9600, 10450, genes);
    const int g2 = filler.Span("G2", false, 10650, 11400, genes);
    const int t1 = filler.Span("T1", true, 9600, 10450, model.transcriptsByGene[g1]);
    const int t3 = filler.Span("T3", true, 9600, 9800, model.transcriptsByGene[g1]);
    const int t2 = filler.Span("T2", false, 10650, 11400, model.transcriptsByGene[g2]);
    filler.Parts(t1, true, {{9600, 9650, kTypeFivePrimeUtr}, {9650, 9900, kTypeCds}, {10100, 10450, kTypeCds}});
    filler.Parts(t3, true, {{9600, 9700, kTypeExon}, {9700, 9800, kTypeOther}});
    filler.Parts(t2, false, {{10650, 10800, kTypeCds}, {10900, 11100, kTypeCds}, {11200, 11400, kTypeFivePrimeUtr}});
    return model;
}

StructureViewerInput SmallModelInput(ViewerMode mode) {
    const SiteRange site{"chrT", 10000, 11000};
    DrawingFormats defaults;
    return {mode, site, FindViewerLocus(SmallModel(), AnnotationType::Gtf, site), LinearSwitches{},
            ViewerColoursInForce(defaults, false)};
}

// The callback is registered before the window opens. It runs the look, records that it ran and
// closes the window. A window that never drew therefore fails the test.
void WithStructureViewer(const StructureViewerInput& input, const std::function<void(int window)>& look) {
    bool looked = false;
    RunWhenViewerShown([&](int window) {
        look(window);
        looked = true;
        CloseViewerWindow(window);
    });
    EXPECT_TRUE(OpenStructureViewer(input));
    EXPECT_TRUE(looked) << "the viewer window never drew itself";
}

ViewerScene& CurrentScene() {
    // When no window is current, a static empty scene stands in so that the caller still gets a
    // reference.
    static ViewerScene none;
    ViewerScene* scene = CurrentViewerScene();
    if (!scene) {
        ADD_FAILURE() << "no viewer window is current";
        return none;
    }
    return *scene;
}

uint32_t Little(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    // Little-endian: works from the highest byte down, so the bytes 03 00 00 00 give 3.
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

BmpFileContents ReadBmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    BmpFileContents contents;
    if (bytes.size() < 54) {
        ADD_FAILURE() << path << " is too short for a BMP: " << bytes.size() << " bytes";
        return contents;
    }
    contents.header = bytes.substr(0, 54);
    // Width is read at offset 18 and height at 22; everything after the 54-byte header, row
    // padding included, becomes the pixels.
    contents.image.width = static_cast<int>(Little(bytes, 18, 4));
    contents.image.height = static_cast<int>(Little(bytes, 22, 4));
    contents.image.pixels.assign(bytes.begin() + 54, bytes.end());
    return contents;
}

void ViewerTest::SetUp() {
    WorkspaceTest::SetUp();
    // This is an assertion rather than a skip, so a machine without a display fails the viewer
    // tests.
    ASSERT_TRUE(ViewerDisplayAvailable()) << "the viewer tests need an X display with GLX (scripts/test runs them "
                                             "under xvfb-run)";
}

void ViewerTest::TearDown() {
    // Checked before the base teardown, so that a window left open by one test is reported against
    // that test.
    EXPECT_EQ(OpenViewerCount(), 0) << "a viewer window was left open";
    WorkspaceTest::TearDown();
}

}  // namespace tallowby::test
