// tallowby-cli chrom-length without --chrom: the chromosome length tool's table and chart.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kHg19Sub = TALLOWBY_TEST_DATA "/genome/reference/hg19sub.fa";

class ChromLengthCliTest : public CliTestBase {};

TEST_F(ChromLengthCliTest, PrintsTheTableAndWhereItIs) {
    // A folder and name with blanks, quotes and non-ASCII letters.
    const std::string database = folder + "my \"genome\" é/g 1.fa";
    fs::create_directories(fs::path(database).parent_path());
    fs::copy_file(kHg19Sub, database);
    CommandOutput result = RunCli("--workspace ws chrom-len --database " + ShellQuote(database));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string table = folder + "ws/output/tools/chrom_len/chrom_len.txt";
    const std::string text = "Database:" + database + "\nchrom\tlength\nchr1\t40000\nchr2\t10000\nchr3\t45000\n";
    EXPECT_EQ(result.out, text + "table\t" + table + "\n");
    EXPECT_EQ(ReadFile(table), text);
    EXPECT_EQ(result.err, "status: Reading reference file...\n");
}

TEST_F(ChromLengthCliTest, BmpWritesTheChartBesideTheTable) {
    CommandOutput result =
        RunCli("--workspace ws chrom-length --database " + ShellQuote(kHg19Sub) + " --bmp chart.bmp");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("table\t"), std::string::npos);
    const std::string bmp = ReadFile(folder + "chart.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // chr3, the longest, reaches x = 0.5: its bar crosses the middle column of pixels at y = 0.6.
    const int width = 680, row = static_cast<int>((0.6 + 2.5) / 3.5 * 680);
    const size_t at = 54 + static_cast<size_t>(row) * width * 3 + static_cast<size_t>(width / 2) * 3;
    const int blue = static_cast<unsigned char>(bmp[at]), red = static_cast<unsigned char>(bmp[at + 2]);
    EXPECT_GT(blue, red + 60) << "no bar at the middle of chr3's row";
}

// The PNG is the chart for a paper: the window's bars with each chromosome's length written above
// its bar; the BMP stays the window as it is.
TEST_F(ChromLengthCliTest, PngWritesTheChartWithTheLengths) {
    CommandOutput result =
        RunCli("--workspace ws chrom-length --database " + ShellQuote(kHg19Sub) + " --bmp chart.bmp --png chart.png");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto pixels = [this](const std::string& name) {
        return RunShell("convert " + ShellQuote(folder + name) + " -depth 8 rgb:- | md5sum").out;
    };
    EXPECT_NE(pixels("chart.png"), pixels("chart.bmp"));
    // Above the start of chr1's bar (x = -0.5, y = 0.8 on the tall projection) the label's dark
    // pixels stand where the BMP is white.
    const std::string crop = " -crop 60x12+170+" + std::to_string(static_cast<int>((1 - 0.8) / 3.5 * 680) - 14) +
                             " -threshold 50% -format %[fx:mean] info:";
    EXPECT_EQ(RunShell("convert " + ShellQuote(folder + "chart.bmp") + crop).out, "1");
    EXPECT_LT(std::stod(RunShell("convert " + ShellQuote(folder + "chart.png") + crop).out), 0.9);
}

TEST_F(ChromLengthCliTest, WrongCommandLinesAndRefusedDatabases) {
    CommandOutput both =
        RunCli("--workspace ws chrom-length --database " + ShellQuote(kHg19Sub) + " --chrom chr1 --bmp x.bmp");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_FALSE(fs::exists(folder + "x.bmp"));
    CommandOutput missing = RunCli("--workspace ws chrom-length --database none.fa");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Tallowby-Error: The input database file " + folder + "none.fa dosn't exists.\n");
    EXPECT_FALSE(fs::exists(folder + "ws/output/tools/chrom_len/chrom_len.txt"));
}

}  // namespace
}  // namespace tallowby::test
