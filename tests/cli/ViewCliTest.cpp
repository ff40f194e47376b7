// tallowby-cli view: the viewer's picture of a site written as a BMP or PNG file (on the test's X display),
// with the linear format's switches and zoom in both directions.

#include "support/TestWorkspace.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kCli = TALLOWBY_BIN_DIR "/tallowby-cli";
const std::string kExamples = TALLOWBY_EXAMPLES;
const std::string kCflar = "--site CFLAR:29273-33731 --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf";

class ViewCliTest : public ::testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder("view-cli"); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }
    CommandOutput Run(const std::string& arguments) {
        return RunShell("cd " + ShellQuote(folder) + " && " + kCli + " --workspace ws view " + arguments);
    }
    // The picture of CFLAR's locus with these further arguments; fails the test when none is written.
    std::string Picture(const std::string& name, const std::string& arguments) {
        CommandOutput result = Run(kCflar + " --bmp " + name + " " + arguments);
        EXPECT_EQ(result.status, 0) << arguments << "\n" << result.err;
        EXPECT_EQ(result.out, "") << arguments;
        return ReadFile(folder + name);
    }
    std::string folder;
};

// Width and height from a BMP header; (0, 0) and a failure when there is no header (a picture
// that was never written must fail the test, not crash the binary).
std::pair<int, int> BmpSize(const std::string& bytes) {
    if (bytes.size() < 54) {
        ADD_FAILURE() << "no BMP header in " << bytes.size() << " bytes";
        return {0, 0};
    }
    auto number = [&bytes](size_t at) {
        return int(static_cast<unsigned char>(bytes[at])) | int(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               int(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               int(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    return {number(18), number(22)};
}

struct Rgb {
    int red, green, blue;
};
// A pixel of a 680-wide 24-bit BMP, x from the left, y from the bottom.
Rgb PixelOf(const std::string& bytes, int x, int y) {
    const size_t at = 54 + static_cast<size_t>(y) * 2040 + static_cast<size_t>(x) * 3;
    if (at + 2 >= bytes.size()) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is beyond a picture of " << bytes.size() << " bytes";
        return {-1, -1, -1};
    }
    return {static_cast<unsigned char>(bytes[at + 2]), static_cast<unsigned char>(bytes[at + 1]),
            static_cast<unsigned char>(bytes[at])};
}

TEST_F(ViewCliTest, BothModesWriteTheWindowAsBmp) {
    CommandOutput structure = Run("--site HIPK3:29740-30839 --annotation " + kExamples +
                                  "/CFLAR_HIPK3.gtf --type gtf --bmp s.bmp --zoom 2 --pan -1");
    ASSERT_EQ(structure.status, 0) << structure.err;
    CommandOutput position =
        Run("--site HIPK3:29740-30839 --mode pos --database " + kExamples + "/CFLAR_HIPK3.fa --bmp p.bmp");
    ASSERT_EQ(position.status, 0) << position.err;
    for (const char* name : {"s.bmp", "p.bmp"}) {
        std::string bytes = ReadFile(folder + name);
        ASSERT_GT(bytes.size(), 54u) << name;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        auto [width, height] = BmpSize(bytes);
        EXPECT_GE(width, 680);
        EXPECT_GE(height, 680);
    }
    EXPECT_EQ(structure.out + position.out, "");
}

struct SwitchCase {
    const char* arguments;
    bool sameAsDefault;  // the default picture has names and direction marks, nothing else
};

class ViewSwitchTest : public ViewCliTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ViewSwitchTest, EachSwitchChangesThePictureOrSaysWhatItAlreadyShows) {
    const SwitchCase& c = GetParam();
    // Zoomed out, so that the transcripts' names and 3' ends are in the window.
    const std::string plain = Picture("plain.bmp", "--zoom -6");
    const std::string switched = Picture("switched.bmp", std::string("--zoom -6 ") + c.arguments);
    ASSERT_EQ(switched.size(), plain.size());
    EXPECT_EQ(switched == plain, c.sameAsDefault) << c.arguments;
}

INSTANTIATE_TEST_SUITE_P(Switches, ViewSwitchTest,
                         ::testing::Values(SwitchCase{"--names --direction", true}, SwitchCase{"--no-names", false},
                                           SwitchCase{"--no-direction", false}, SwitchCase{"--axis-numbers", false},
                                           SwitchCase{"--background-lines", false},
                                           SwitchCase{"--single-colour", false}, SwitchCase{"--colour grey", false}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ViewCliTest, ColourSchemesAndSingleColourPaintTheSiteBandAndTheCodingParts) {
    // Above the axis at the window's middle only the site band shows: its fill is the scheme's.
    const Rgb blue = PixelOf(Picture("blue.bmp", ""), 340, 600);
    EXPECT_GT(blue.blue, blue.red + 40);
    const Rgb red = PixelOf(Picture("red.bmp", "--colour red"), 340, 600);
    EXPECT_GT(red.red, red.blue + 10);
    const Rgb greenBlue = PixelOf(Picture("gb.bmp", "--colour 'green & blue'"), 340, 600);
    EXPECT_GT(greenBlue.green, greenBlue.red + 10);
    // A single-colour band is the scheme's fill without its 0.02 darkening, as the form applies it.
    const Rgb flatRed = PixelOf(Picture("flat.bmp", "--colour red --single-colour"), 340, 600);
    EXPECT_GT(flatRed.red, red.red);
}

TEST_F(ViewCliTest, ZoomingOutStopsWhereTheWholeLocusFits) {
    const std::string plain = Picture("plain.bmp", "");
    const std::string out = Picture("out.bmp", "--zoom -3");
    const std::string furthest = Picture("furthest.bmp", "--zoom -228");
    const std::string past = Picture("past.bmp", "--zoom -60");
    EXPECT_NE(out, plain);
    EXPECT_NE(furthest, out);
    EXPECT_EQ(past, furthest) << "presses past the viewer's limit changed the picture";
    // Zoomed out, the band is narrower than the window's middle third.
    auto bandAt = [](const std::string& bmp, int x) {
        const Rgb pixel = PixelOf(bmp, x, 600);
        return pixel.blue > pixel.red + 40;
    };
    EXPECT_TRUE(bandAt(plain, 250));
    EXPECT_FALSE(bandAt(furthest, 250));
    EXPECT_TRUE(bandAt(furthest, 340));
}

struct RefusalCase {
    const char* arguments;
    const char* firstLine;  // of stderr; the usage follows
};

class ViewRefusalTest : public ViewCliTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ViewRefusalTest, AWrongValueIsNamedInPlainNumbersWithTheUsage) {
    const RefusalCase& c = GetParam();
    CommandOutput result = Run(kCflar + " --bmp s.bmp " + c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), std::string("Tallowby-Error: ") + c.firstLine);
    EXPECT_NE(result.err.find("Usage:"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder + "s.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ViewRefusalTest,
    ::testing::Values(RefusalCase{"--zoom -229", "--zoom: Value -229 not in range -228 to 25"},
                      RefusalCase{"--zoom 26", "--zoom: Value 26 not in range -228 to 25"},
                      RefusalCase{"--zoom 1.5", "--zoom: Value 1.5 not in range -228 to 25"},
                      RefusalCase{"--colour pink",
                                  "--colour: pink not in {blue,green & blue,green,yellow,red,purple,grey}"},
                      RefusalCase{"--mode circle", "--mode: circle not in {site,pos}"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ViewCliTest, RefusedInput) {
    CommandOutput missing = Run("--site HIPK3:1-2 --mode pos --database nothing.fa --bmp p.bmp");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Tallowby-Error: The input database file " + folder + "nothing.fa dosn't exists.\n");
    CommandOutput beyond =
        Run("--site HIPK3:1-200000 --mode pos --database " + kExamples + "/CFLAR_HIPK3.fa --bmp p.bmp --yes");
    EXPECT_EQ(beyond.status, 1);
    EXPECT_FALSE(fs::exists(folder + "p.bmp"));
}

// The pixels of a picture file as ImageMagick decodes them, and its size.
std::string DecodedPixels(const std::string& path) {
    CommandOutput pixels = RunShell("convert " + ShellQuote(path) + " -depth 8 rgb:- | md5sum");
    EXPECT_EQ(pixels.status, 0) << pixels.err;
    return pixels.out;
}

// --png writes the picture --bmp writes, pixel for pixel; either may stand alone, one is needed.
TEST_F(ViewCliTest, PngHoldsTheSamePixelsAsBmp) {
    CommandOutput both = Run(kCflar + " --bmp same.bmp --png same.png --zoom 2");
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(ReadFile(folder + "same.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(DecodedPixels(folder + "same.png"), DecodedPixels(folder + "same.bmp"));
    CommandOutput size = RunShell("identify -format %wx%h " + ShellQuote(folder + "same.png"));
    EXPECT_EQ(size.out, "680x680");
    CommandOutput alone = Run(kCflar + " --png alone.png --zoom 2");
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(ReadFile(folder + "alone.png"), ReadFile(folder + "same.png"));
    CommandOutput none = Run(kCflar);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--bmp"), std::string::npos) << none.err;
}

TEST_F(ViewCliTest, APictureThatCannotBeWrittenIsReportedAndLeavesNoPartialFile) {
    fs::create_directory(folder + "taken.bmp");
    CommandOutput blocked = Run(kCflar + " --bmp taken.bmp");
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.out, "");
    EXPECT_EQ(blocked.err.substr(blocked.err.find("Tallowby-Error")),
              "Tallowby-Error: Failed to write " + folder + "taken.bmp.\n");
    EXPECT_TRUE(fs::is_directory(folder + "taken.bmp"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"taken.bmp", "ws"})) << "a partial file was left behind";
}

}  // namespace
}  // namespace tallowby::test
