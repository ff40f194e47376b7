#pragma once
// What the viewer tests share: a small gene model around a site and the window input made from it,
// the pixels of a real window, and where a scene point lands in them.
//
// The model (chromosome chrT, site 10000..11000, so 1 base = 0.001 scene units):
//   gene G1 (+) with T1: UTR 9600-9650, CDS 9650-9900, CDS 10100-10450 (an intron 9900-10100 between)
//                    T3: exon 9600-9700, OOO 9700-9800 (no gap: nothing drawn between them)
//   gene G2 (-) with T2: CDS 10650-10800, CDS 10900-11100, five_prime_UTR 11200-11400
// T1 and T2 share the first row, T3 takes the second.

#include "support/TestWorkspace.h"
#include "viewer/BmpFile.h"
#include "viewer/ViewerWindow.h"

#include <functional>
#include <string>

namespace tallowby::test {

struct Colour {
    int red = 0, green = 0, blue = 0;
};
// A colour given in 0..1 components, as the colour tables hold them.
Colour Scaled(double red, double green, double blue);
bool Near(const Colour& a, const Colour& b, int tolerance);
std::string Describe(const Colour& colour);

Colour PixelAt(const BgrImage& image, int x, int y);                        // y counted from the bottom row
int CountNear(const BgrImage& image, const Colour& colour, int tolerance);  // pixels of about that colour

// Pixel column and row of a scene point in a window of the given size, for a view's zoom and pan
// (the opening view unless given); bottom is the projection's lowest y (-2.5 tall, -1 square).
int PixelX(double sceneX, int width, const ViewerView& view = {});
int PixelY(double sceneY, int height, double bottom, const ViewerView& view = {});

// The model above as a value (annotation type gtf).
AnnotationModel SmallModel();

// A structure window's input for chrT:10000-11000 over the small model: the viewer's locus, the
// linear format's start values and the default colours.
StructureViewerInput SmallModelInput(ViewerMode mode = ViewerMode::Site);

// Opens the structure viewer on `input` and runs `look` inside it once it has drawn itself; the
// window is closed afterwards. Fails the test when no window opened.
void WithStructureViewer(const StructureViewerInput& input, const std::function<void(int window)>& look);

// The scene of the current viewer window; fails the test when there is none.
ViewerScene& CurrentScene();

// Reads a BMP written by the viewer.
struct BmpFileContents {
    std::string header;  // the first 54 bytes
    BgrImage image;
};
BmpFileContents ReadBmp(const std::string& path);
uint32_t Little(const std::string& bytes, size_t at, int count);

// Viewer tests open real windows: without an X display they fail, never skip. Each starts and
// ends with the viewer's and the formats' records at their start values.
class ViewerTest : public WorkspaceTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace tallowby::test
