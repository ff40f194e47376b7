// tallowby-cli express: the expression picture of circHIPK3's site from real coverage and
// back-splice counts, and the refusals.

#include "support/CliRun.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kExpression = TALLOWBY_TEST_DATA "/expression/";
const std::string kGtf = " --annotation " + ShellQuote(TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf") + " --type gtf";
const std::string kFiles = " --linear " + ShellQuote(kExpression + "HIPK3_linear_coverage_29000_31600.txt") +
                           " --fusion " + ShellQuote(kExpression + "backsplice_counts.txt");

class ExpressCliTest : public CliTestBase {};

// Pixels of a 680 x 680 BMP of about the colour (components 0..255).
int CountColour(const std::string& bmp, int red, int green, int blue) {
    int count = 0;
    for (size_t at = 54; at + 2 < bmp.size(); at += 3) {
        const int b = static_cast<unsigned char>(bmp[at]), g = static_cast<unsigned char>(bmp[at + 1]),
                  r = static_cast<unsigned char>(bmp[at + 2]);
        count += std::abs(r - red) < 8 && std::abs(g - green) < 8 && std::abs(b - blue) < 8 ? 1 : 0;
    }
    return count;
}

TEST_F(ExpressCliTest, DrawsCoverageAndBackSpliceReadsOverTheGenes) {
    CommandOutput result = RunCli(
        "--workspace ws express --site HIPK3:29740-30839 --bmp 'circ HIPK3.bmp' --zoom 4 --pan -3" + kGtf + kFiles);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "status: reading annotation file...\n");
    const std::string bmp = ReadFile(folder + "circ HIPK3.bmp");
    ASSERT_EQ(bmp.size(), 54u + 680u * 680u * 3u);
    EXPECT_GT(CountColour(bmp, 51, 51, 255), 50) << "no back-splice bar";
    // The axis ticks share the coverage bars' grey: the picture without coverage has them alone.
    const std::string fusionOnly = " --fusion " + ShellQuote(kExpression + "backsplice_counts.txt");
    ASSERT_EQ(
        RunCli("--workspace ws express --site HIPK3:29740-30839 --bmp f.bmp --zoom 4 --pan -3" + kGtf + fusionOnly)
            .status,
        0);
    EXPECT_GT(CountColour(bmp, 128, 128, 128), CountColour(ReadFile(folder + "f.bmp"), 128, 128, 128) + 500)
        << "no coverage bars";
}

// --png writes the expression picture's pixels as PNG, with or without the BMP beside it.
TEST_F(ExpressCliTest, PngHoldsTheBmpsPixels) {
    const std::string picture = "--workspace ws express --site HIPK3:29740-30839 --zoom 4 --pan -3" + kGtf + kFiles;
    ASSERT_EQ(RunCli(picture + " --bmp e.bmp").status, 0);
    CommandOutput png = RunCli(picture + " --png e.png");
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(png.out, "");
    const auto pixels = [this](const std::string& name) {
        return RunShell("convert " + ShellQuote(folder + name) + " -depth 8 rgb:- | md5sum").out;
    };
    EXPECT_EQ(pixels("e.png"), pixels("e.bmp"));
    EXPECT_EQ(RunShell("identify -format %m:%wx%h " + ShellQuote(folder + "e.png")).out, "PNG:680x680");
}

// The real coverage, one line every ten bases, as the same coverage written out for every base and
// as bedGraph spans of ten: both files hold the same values, so they draw the same picture.
TEST_F(ExpressCliTest, ABedGraphDrawsAsTheSameValuesWrittenForEveryBase) {
    std::string everyBase, bedGraph;
    std::istringstream coverage(ReadFile(kExpression + "HIPK3_linear_coverage_29000_31600.txt"));
    std::string chrom;
    int position = 0, value = 0;
    while (coverage >> chrom >> position >> value) {
        for (int p = position; p < position + 10; ++p)
            everyBase += chrom + "\t" + std::to_string(p) + "\t" + std::to_string(value) + ".5\n";
        bedGraph += chrom + "\t" + std::to_string(position - 1) + "\t" + std::to_string(position + 9) + "\t" +
                    std::to_string(value) + ".5\n";
    }
    ASSERT_GT(bedGraph.size(), 1000u);
    WriteFile(folder + "every.txt", everyBase);
    WriteFile(folder + "spans.bedGraph", bedGraph);
    for (const char* name : {"every", "spans"}) {
        const std::string file = std::string(name) == "every" ? "every.txt" : "spans.bedGraph";
        CommandOutput result = RunCli("--workspace ws express --site HIPK3:29740-30839 --bmp " + std::string(name) +
                                      ".bmp --zoom 4 --pan -3" + kGtf + " --linear " + ShellQuote(folder + file));
        ASSERT_EQ(result.status, 0) << result.err;
    }
    const std::string every = ReadFile(folder + "every.bmp");
    ASSERT_EQ(every.size(), 54u + 680u * 680u * 3u);
    EXPECT_GT(CountColour(every, 128, 128, 128), 2000) << "no coverage bars";
    // One rectangle per span instead of ten abutting ones may round a blended pixel one level apart.
    const std::string spans = ReadFile(folder + "spans.bmp");
    ASSERT_EQ(spans.size(), every.size());
    int differing = 0;
    for (size_t at = 54; at < every.size(); ++at)
        differing += std::abs(static_cast<unsigned char>(every[at]) - static_cast<unsigned char>(spans[at])) > 2;
    EXPECT_EQ(differing, 0) << "the bedGraph draws other bars";
}

TEST_F(ExpressCliTest, RefusalsExitOne) {
    CommandOutput none = RunCli("--workspace ws express --site HIPK3:29740-30839 --bmp x.bmp" + kGtf);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Tallowby-Message: Please input at least one file, linear file or fusion file.\n");
    CommandOutput far = RunCli("--workspace ws express --site HIPK3:100-10101 --bmp x.bmp" + kGtf + kFiles);
    EXPECT_EQ(far.status, 1);
    EXPECT_EQ(far.err,
              "Tallowby-Message: The distance between your start site(100) and end site(10101) is 10001.\n"
              "Are you sure?\n-> Cancel\n");
    EXPECT_FALSE(fs::exists(folder + "x.bmp"));
    CommandOutput accepted = RunCli("--workspace ws --yes express --site HIPK3:100-10101 --bmp x.bmp" + kGtf + kFiles);
    EXPECT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_TRUE(fs::exists(folder + "x.bmp"));
}

}  // namespace
}  // namespace tallowby::test
