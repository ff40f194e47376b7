// The circle scripts 3D.R and 2D.R run with the real Rscript on site folders laid out as the info
// writer lays them out (info.txt, one structure file per entry or no_gene): the PDF must exist,
// pdfinfo must read it and its text must name the site and the entries. Bad inputs end with one
// error line, a non-zero status and no PDF.

#include "support/TestWorkspace.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kScripts = TALLOWBY_BIN_DIR "/R_script/Scripts/";
const std::string kFixtures = TALLOWBY_TEST_DATA "/site/";

class CircleScriptTest : public WorkspaceTest {
protected:
    // Copies a fixture site folder into the workspace's result folder and returns its path.
    std::string SiteFolder(const std::string& fixture) {
        fs::path from = kFixtures + fixture;
        fs::path site = *fs::directory_iterator(from);
        std::string to = workspace + "output/R_result/" + site.filename().string();
        fs::create_directories(to);
        fs::copy(site, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return to;
    }

    CommandOutput RunScript(const std::string& script, const std::string& folder, const std::string& format,
                            const std::string& pdf, const std::string& infoName = "") {
        std::string command = "timeout 120 Rscript " + ShellQuote(kScripts + script) + " " + ShellQuote(folder) + " " +
                              ShellQuote(format) + " " + ShellQuote(pdf);
        if (!infoName.empty()) command += " " + ShellQuote(infoName);
        return RunShell(command);
    }
};

struct DrawCase {
    const char* fixture;
    const char* script;
    const char* format;
    std::vector<std::string> texts;  // what the PDF's text must contain
};

class CircleScriptDraws : public CircleScriptTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CircleScriptDraws, WritesAOnePagePdfThatNamesSiteAndEntries) {
    const DrawCase& c = GetParam();
    std::string folder = SiteFolder(c.fixture);
    std::string pdf = folder + "/circle.pdf";
    CommandOutput run = RunScript(c.script, folder, kFixtures + c.format, pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(fs::exists(pdf));

    CommandOutput info = RunShell("pdfinfo " + ShellQuote(pdf));
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    CommandOutput text = RunShell("pdftotext " + ShellQuote(pdf) + " -");
    for (const std::string& expected : c.texts)
        EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " not in:\n" << text.out;
}

INSTANTIATE_TEST_SUITE_P(
    Sites, CircleScriptDraws,
    ::testing::Values(
        DrawCase{"one_entry", "3D.R", "circ_format_default.txt", {"chr1:1,001-2,200 (+)", "NM_000101", "CDS 500"}},
        DrawCase{"one_entry",
                 "2D.R",
                 "circ_format_clockwise.txt",
                 {"chr1:1,001-2,200", "five_prime_UTR (drawn as intron)", "direction of transcription (+ strand)"}},
        DrawCase{"three_entries",
                 "3D.R",
                 "circ_format_default.txt",
                 {"chr2:5,001-6,000", "both strands", "ENST0001 + 1 more", "ENST0001, ENST0002", "ENST0003", "ENST0004",
                  "3 circles"}},
        DrawCase{"three_entries", "2D.R", "circ_format_clockwise.txt", {"ENST0004", "no direction arrow", "clockwise"}},
        DrawCase{"no_gene", "3D.R", "circ_format_default.txt", {"chr3:101-700", "no annotated gene", "intergenic 600"}},
        DrawCase{"no_gene", "2D.R", "circ_format_clockwise.txt", {"chr3:101-700", "no annotated gene"}}));

TEST_F(CircleScriptTest, ReadsANamedInfoFileWithBlankLinesAndNoStrand) {
    std::string folder = SiteFolder("three_entries");
    WriteFile(folder + "/custom_info", "\n2\n\nENST0003\tENST0004\nchr2_5000_6000\n");
    std::string pdf = folder + "/circle.pdf";
    CommandOutput run = RunScript("2D.R", folder, kFixtures + "circ_format_default.txt", pdf, "custom_info");
    ASSERT_EQ(run.status, 0) << run.err;
    CommandOutput text = RunShell("pdftotext " + ShellQuote(pdf) + " -");
    EXPECT_NE(text.out.find("2 circles"), std::string::npos) << text.out;
}

// In a PPM picture of one ring drawn in the Blue table's flat colours: the mean x of the intron
// colour's pixels, and the ring's middle (halfway between the leftmost and rightmost pixel of any
// segment colour).
struct RingPlaces {
    double intronX = 0, middleX = 0;
    long intronPixels = 0;
};

RingPlaces PlacesOnTheRing(const std::string& ppm) {
    std::istringstream in(ppm);
    std::string magic;
    int width = 0, height = 0, maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    auto is = [](const unsigned char* p, int r, int g, int b) { return p[0] == r && p[1] == g && p[2] == b; };
    RingPlaces places;
    int left = width, right = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char pixel[3] = {};
            in.read(reinterpret_cast<char*>(pixel), 3);
            const bool intron = is(pixel, 79, 148, 205);
            if (intron) {
                places.intronX += x;
                ++places.intronPixels;
            }
            if (intron || is(pixel, 0, 0, 255) || is(pixel, 0, 238, 238)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    if (places.intronPixels) places.intronX /= static_cast<double>(places.intronPixels);
    places.middleX = (left + right) / 2.0;
    return places;
}

// Line 3 of the format lays the segments clockwise or anticlockwise from the junction at the top.
// NM_000101's intron spans a third of its circle just past the bottom: right of the ring's middle
// clockwise, left of it anticlockwise.
TEST_F(CircleScriptTest, TheDirectionLaysTheSegmentsClockwiseOrAnticlockwise) {
    std::string folder = SiteFolder("one_entry");
    for (const char* direction : {"clockwise", "unclockwise"}) {
        std::string format = workspace + direction + ".txt";
        WriteFile(format, std::string("Blue\n10_4\t5_5\n") + direction + "\nshow_UTR\nno_gene_direction\n2D\n");
        std::string pdf = folder + "/" + direction + ".pdf";
        CommandOutput run = RunScript("2D.R", folder, format, pdf);
        ASSERT_EQ(run.status, 0) << run.err;
        // Only the circle's panel (6.9 inches): the legend to its right holds the same colours.
        CommandOutput picture = RunShell("pdftoppm -r 40 -W 276 " + ShellQuote(pdf));
        ASSERT_EQ(picture.status, 0) << picture.err;
        RingPlaces places = PlacesOnTheRing(picture.out);
        ASSERT_GT(places.intronPixels, 100) << direction;
        if (std::string(direction) == "clockwise")
            EXPECT_GT(places.intronX, places.middleX + 5) << direction;
        else
            EXPECT_LT(places.intronX, places.middleX - 5) << direction;
        CommandOutput text = RunShell("pdftotext " + ShellQuote(pdf) + " -");
        EXPECT_NE(text.out.find(std::string("genomic order ") + (*direction == 'c' ? "clockwise" : "anticlockwise")),
                  std::string::npos)
            << text.out;
    }
}

// The shaded rings are drawn through cell_rects, which works out the polygons of many rectangles
// at once: it must draw exactly what circlize's circos.rect draws (the same points, the same
// order), in either direction of the x axis, for gradient bands, full-ring seams, thin slivers and
// rectangles on several tracks. Compared as uncompressed PDFs, without their dates.
TEST_F(CircleScriptTest, CellRectsDrawWhatCircosRectDraws) {
    const std::string script = workspace + "rects.R";
    WriteFile(script, "source('" + kScripts + R"(circle_common.R')
suppressPackageStartupMessages(library(circlize))
draw <- function(path, rects, clockwise) {
  pdf(path, compress = FALSE)
  circos.par(xaxis.clock.wise = clockwise)
  start_circle()
  tops <- seq(1, by = -1 / 40, length.out = 40)
  circos.track(ylim = c(0, 1), track.height = 0.3, bg.border = NA, panel.fun = function(x, y) {
    rects(rep(0.1, 40), pmax(0, tops - 1.5 / 40), rep(0.6, 40), tops, col = rainbow(40), border = NA)
    rects(c(0, 0.25, 0.5, 0.999), c(0, 0.2, 0.5, 0), c(0.25, 0.5, 0.999, 1), c(1, 0.9, 0.75, 1),
          col = c("red", "green", "blue", "grey"), border = "white", lwd = 0.8)
  })
  circos.track(ylim = c(0, 1), track.height = 0.1, bg.border = NA, panel.fun = function(x, y) {
    rects(0, 0, 1, 1, col = NA, border = "black")
    rects(0.3, 0.1, 0.3001, 0.9, col = "orange", border = NA)
  })
  circos.clear()
  invisible(dev.off())
}
args <- commandArgs(trailingOnly = TRUE)
for (clockwise in c(TRUE, FALSE)) {
  draw(paste0(args[1], clockwise), circos.rect, clockwise)
  draw(paste0(args[2], clockwise), cell_rects, clockwise)
}
)");
    const std::string byCircos = workspace + "circos-", byCell = workspace + "cell-";
    CommandOutput run =
        RunShell("timeout 120 Rscript " + ShellQuote(script) + " " + ShellQuote(byCircos) + " " + ShellQuote(byCell));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* clockwise : {"TRUE", "FALSE"}) {
        auto withoutDates = [](const std::string& path) {
            return RunShell("grep -av 'Date (' " + ShellQuote(path)).out;
        };
        const std::string expected = withoutDates(byCircos + clockwise);
        ASSERT_GT(expected.size(), 100000u) << clockwise;
        EXPECT_TRUE(withoutDates(byCell + clockwise) == expected) << "cell_rects drew other polygons, " << clockwise;
    }
}

// circle_pages.R draws one page per listed site. A site whose drawing stops part-way (here its
// panel) keeps its page: what was drawn is painted over and the page says why, and the next
// sites follow on their own pages.
TEST_F(CircleScriptTest, PagesGoOnAfterADrawingThatStopsPartWay) {
    const std::string scripts = workspace + "scripts/";
    fs::create_directories(scripts);
    for (const char* part : {"circle_common.R", "picture_output.R", "legend_panel.R"})
        fs::copy_file(kScripts + part, scripts + part);
    std::string pages = ReadFile(kScripts + "circle_pages.R");
    const std::string main = "tryCatch(run_circle_pages()";
    ASSERT_NE(pages.find(main), std::string::npos);
    pages.insert(pages.find(main), R"(failing <- TRUE
draw_legend_once <- draw_legend
draw_legend <- function(...) { if (failing) { failing <<- FALSE; stop("the panel failed") }; draw_legend_once(...) }
)");
    WriteFile(scripts + "circle_pages.R", pages);
    const std::string list = workspace + "pages/pages.txt";
    fs::create_directories(workspace + "pages");
    fs::copy(SiteFolder("one_entry"), workspace + "pages/a");
    fs::copy(SiteFolder("three_entries"), workspace + "pages/b");
    WriteFile(list, "draw\ta\tchr1_1000_2200\ndraw\tb\tchr2_5000_6000\nnote\tchr3_1_2\tnot drawn here\n");
    const std::string pdf = workspace + "pages.pdf";
    CommandOutput run =
        RunShell("timeout 120 Rscript " + ShellQuote(scripts + "circle_pages.R") + " 2D " + ShellQuote(list) + " " +
                 ShellQuote(kFixtures + "circ_format_default.txt") + " " + ShellQuote(pdf));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "page\t1\tfailed\tthe panel failed\npage\t2\tdrawn\npage\t3\tnoted\n");
    EXPECT_NE(RunShell("pdfinfo " + ShellQuote(pdf)).out.find("Pages:           3\n"), std::string::npos);
    const std::string first = RunShell("pdftotext -f 1 -l 1 " + ShellQuote(pdf) + " -").out;
    EXPECT_NE(first.find("could not be drawn: the panel failed"), std::string::npos) << first;
    EXPECT_EQ(first.find("circle,"), std::string::npos) << first;  // no title of a drawn page
    // Its ring (the Blue table's CDS colour) was painted over; the second page has its rings.
    auto ringPixels = [&pdf](int page) {
        const std::string n = std::to_string(page);
        const std::string ppm = RunShell("pdftoppm -r 30 -f " + n + " -l " + n + " " + ShellQuote(pdf)).out;
        size_t pixels = 0;  // after the header's three lines: P6, the size, the largest value
        for (int line = 0; line < 3; ++line) pixels = ppm.find('\n', pixels) + 1;
        long count = 0;
        for (size_t i = pixels; i + 2 < ppm.size(); i += 3) count += ppm.compare(i, 3, "\x00\x00\xff", 3) == 0;
        return count;
    };
    EXPECT_EQ(ringPixels(1), 0);
    EXPECT_GT(ringPixels(2), 100);
}

struct BadCase {
    const char* name;
    const char* file;  // relative to the site folder ("" for none), replaced with `text`
    const char* text;
    const char* format;   // format text; "" for the default fixture
    const char* message;  // the start of the one error line
};

class CircleScriptRefuses : public CircleScriptTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(CircleScriptRefuses, WithOneErrorLineAndNoPdf) {
    const BadCase& c = GetParam();
    std::string folder = SiteFolder("three_entries");
    if (*c.file) WriteFile(folder + "/" + c.file, c.text);
    std::string format = kFixtures + "circ_format_default.txt";
    if (*c.format) {
        format = workspace + "circ_format.txt";
        WriteFile(format, c.format);
    }
    std::string pdf = folder + "/circle.pdf";
    if (std::string(c.name) == "missing_folder") folder += "_gone";
    if (std::string(c.name) == "unwritable_pdf") pdf = folder + "/no/such/folder/circle.pdf";

    CommandOutput run = RunScript("3D.R", folder, format, pdf);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err.rfind(std::string("Error: ") + c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(fs::exists(pdf));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CircleScriptRefuses,
    ::testing::Values(
        BadCase{"missing_entry_file", "info.txt", "1\nENST0009\nchr2_5000_6000\n+\n", "", "The structure file"},
        BadCase{"count_mismatch", "info.txt", "2\nENST0003\nchr2_5000_6000\n+\n", "", "line 1 of"},
        BadCase{"no_entry", "info.txt", "1\n\nchr2_5000_6000\n0\n", "", "the info file"},
        BadCase{"bad_segment", "ENST0003", "CDS 150\n\n", "", "line \"CDS 150\""},
        BadCase{"empty_structure", "ENST0003", "\n", "", "the structure file"},
        BadCase{"unknown_colour", "", "", "Cyan\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n\n",
                "unknown colour"},
        BadCase{"bad_widths", "", "", "Blue\n10_4\t5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n\n", "line 2 of"},
        BadCase{"bad_direction", "", "", "Blue\n10_4\t5_5\nleft\nshow_UTR\nno_gene_direction\n3D\n\n", "line 3 of"},
        BadCase{"rings_too_wide", "", "", "Blue\n10_4\t10_10\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n\n",
                "3 rings"},
        BadCase{"missing_folder", "", "", "", "the site folder"},
        BadCase{"unwritable_pdf", "", "", "", "cannot write the PDF"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowby::test
