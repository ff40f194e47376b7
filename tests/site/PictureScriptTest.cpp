// The R drawings as a paper needs them, from real Rscript runs on site folders laid out as the
// program writes them: each format (a PDF pdfinfo reads, an SVG rsvg-convert renders, a PNG of the
// size its resolution gives), titles in the genes' and genome browsers' terms, text legible at
// print size for 1 to 8 rings and 1 to 20 reads, the mature circle's layout, and segment colours
// chosen apart from the read pieces'.

#include "support/TestWorkspace.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kScripts = TALLOWBY_BIN_DIR "/R_script/Scripts/";
const std::string kSiteFixtures = TALLOWBY_TEST_DATA "/site/";

// Narrow rings, so that eight fit the circle, and the direction arrow on.
const char* const kNarrowCircleFormat = "Blue\n10_4\t3_2\nunclockwise\nshow_UTR\nshow_gene_direction\n3D\n";
// Thin read rings, so that twenty fit outside a gene radius of 0.5.
const char* const kThinSequenceFormat = "green_yellow\n1_0\nshow_mis\nshow_gap\n0.5\n";
const int kSiteLength = 5260;

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct PageWords {
    double width = 0, height = 0;
    std::vector<Word> words;
};

// pdftotext -bbox of every page of a PDF.
std::vector<PageWords> WordsOf(const std::string& pdf) {
    CommandOutput out = RunShell("pdftotext -bbox " + ShellQuote(pdf) + " -");
    EXPECT_EQ(out.status, 0) << out.err;
    std::vector<PageWords> pages;
    const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::istringstream lines(out.out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
        }
    }
    return pages;
}

bool Meet(const Word& a, const Word& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// What breaks legibility on a page: words under 6 pt, words that meet, words off the page.
std::string LegibilityFaults(const PageWords& page) {
    std::string faults;
    for (size_t i = 0; i < page.words.size(); ++i) {
        const Word& a = page.words[i];
        if (a.yMax - a.yMin < 6.0) faults += "small: " + a.text + "\n";
        if (a.xMin < 0 || a.yMin < 0 || a.xMax > page.width || a.yMax > page.height) faults += "off: " + a.text + "\n";
        for (size_t j = i + 1; j < page.words.size(); ++j)
            if (Meet(a, page.words[j])) faults += "meet: " + a.text + " / " + page.words[j].text + "\n";
    }
    return faults;
}

class PictureScriptTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        settings = workspace + "Setting/";
        site = workspace + "output/R_result/chr7_29740_35000";
        fs::create_directories(settings);
        fs::create_directories(site);
        WriteFile(settings + "circ_format.txt", kNarrowCircleFormat);
        WriteFile(settings + "seq_format.txt", kThinSequenceFormat);
    }

    void WritePicture(const std::string& text) { WriteFile(settings + "picture.txt", text); }

    // `rings` entries on the plus strand; the first joins four isoforms under a long name.
    void WriteRings(int rings) {
        std::string names, picture = "format\tpdf\n";
        for (int k = 1; k <= rings; ++k) {
            std::string entry = "HIPK3_ENST0000052597" + std::to_string(k);
            picture += "isoform\t" + entry + "\tHIPK3\t+\n";
            if (k == 1) {
                for (int more = 1; more <= 3; ++more) {
                    std::string isoform = "HIPK3_ENST0000030329" + std::to_string(more);
                    entry += "&" + isoform;
                    picture += "isoform\t" + isoform + "\tHIPK3\t+\n";
                }
            }
            names += (k > 1 ? "\t" : "") + entry;
            WriteFile(site + "/" + entry, "intron\t" + std::to_string(300 + 10 * k) + "\nCDS\t187\nintron\t" +
                                              std::to_string(4273 - 10 * k - 120) + "\nCDS\t120\nthree_prime_UTR\t" +
                                              "80\nintron\t420\n");
        }
        WriteFile(site + "/info.txt", std::to_string(rings) + "\n" + names + "\nchr7_29740_35000\n+\n");
        WritePicture(picture);
    }

    // `reads` reads across the junction: a head piece at the site's end, a tail piece at its start
    // with one mismatch.
    void WriteReads(int reads) {
        std::string site = std::to_string(reads) + "\n", query = site;
        for (int k = 1; k <= reads; ++k) {
            const std::string id = "SRR2923169.1029232" + std::to_string(k) + "_1";
            site += id + "\n+\n1\t1\n" + std::to_string(kSiteLength - 30) + "\t30\t0\n0\n0\n" + "0\t20\t" +
                    std::to_string(kSiteLength - 20) + "\n1\n5\t1\t" + std::to_string(kSiteLength - 6) + "\n0\n";
            query += id + "\n50\n+\n1\t1\n0\t30\n0\n0\n30\t20\n1\n35\t1\n0\n";
        }
        WriteFile(this->site + "/info_seqc.txt", site);
        WriteFile(this->site + "/info_seql.txt", query);
    }

    CommandOutput Run(const std::string& script, const std::vector<std::string>& arguments) {
        std::string command = "timeout 180 Rscript " + ShellQuote(kScripts + script);
        for (const std::string& argument : arguments) command += " " + ShellQuote(argument);
        return RunShell(command);
    }

    CommandOutput DrawSite(const std::string& script, const std::string& pdf) {
        return Run(script, {site, settings + "circ_format.txt", pdf});
    }

    CommandOutput DrawSequences(const std::string& script, const std::string& pdf) {
        return Run(script, {site, settings + "circ_format.txt", settings + "seq_format.txt", pdf});
    }

    // R code run on the scripts, to look at a layout or colour choice directly.
    CommandOutput Evaluate(const std::string& code) {
        return RunShell("timeout 120 Rscript -e " + ShellQuote("source('" + kScripts + "circle_common.R'); source('" +
                                                               kScripts + "sequence_common.R'); " + code));
    }

    std::string settings, site;
};

TEST_F(PictureScriptTest, EachFormatIsWrittenBesideThePdfName) {
    WriteRings(2);
    const std::string pdf = site + "/circle.pdf";
    WritePicture("format\tsvg\n");
    CommandOutput svg = DrawSite("2D.R", pdf);
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_FALSE(fs::exists(pdf));
    CommandOutput rendered =
        RunShell("rsvg-convert -o " + ShellQuote(workspace + "svg.png") + " " + ShellQuote(site + "/circle.svg"));
    EXPECT_EQ(rendered.status, 0) << rendered.err;

    WritePicture("format\tpng\ndpi\t100\n");
    CommandOutput png = DrawSite("2D.R", pdf);
    ASSERT_EQ(png.status, 0) << png.err;
    CommandOutput size = RunShell("file " + ShellQuote(site + "/circle.png"));
    EXPECT_NE(size.out.find("PNG image data, 1100 x 720"), std::string::npos) << size.out;

    fs::remove(settings + "picture.txt");  // no settings: the designed PDF
    CommandOutput plain = DrawSite("2D.R", pdf);
    ASSERT_EQ(plain.status, 0) << plain.err;
    CommandOutput info = RunShell("pdfinfo " + ShellQuote(pdf));
    EXPECT_EQ(info.status, 0) << info.err;
    for (const std::string& leftover : {site + "/circle.svg.part", site + "/circle.png.part"})
        EXPECT_FALSE(fs::exists(leftover));
}

TEST_F(PictureScriptTest, TitleNamesGeneLocusStrandAndSplicedLength) {
    WriteRings(1);
    const std::string pdf = site + "/circle.pdf";
    CommandOutput run = DrawSite("2D.R", pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    CommandOutput text = RunShell("pdftotext -raw " + ShellQuote(pdf) + " -");
    // The 0-based start of the folder's name is the 1-based 29,741 researchers write; the circle
    // of 5,260 bases holds 387 bases of exon.
    EXPECT_NE(text.out.find("HIPK3 chr7:29,741-35,000 (+) 387 nt spliced"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("HIPK3_ENST00000525971 + 3 more"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("HIPK3_ENST00000303293"), std::string::npos) << text.out;  // whole in the legend
}

struct LegibleCase {
    const char* script;
    int rings;
    int reads;  // -1: a drawing without reads
};

class PicturesLegible : public PictureScriptTest, public ::testing::WithParamInterface<LegibleCase> {};

TEST_P(PicturesLegible, NoWordUnderSixPointsAndNoTwoWordsMeet) {
    const LegibleCase& c = GetParam();
    WriteRings(c.rings);
    const std::string pdf = site + "/picture.pdf";
    CommandOutput run;
    if (c.reads < 0) {
        run = DrawSite(c.script, pdf);
    } else {
        WriteReads(c.reads);
        run = DrawSequences(c.script, pdf);
    }
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<PageWords> pages = WordsOf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].words.size(), 20u);
    EXPECT_EQ(LegibilityFaults(pages[0]), "");
}

INSTANTIATE_TEST_SUITE_P(RingsAndReads, PicturesLegible,
                         ::testing::Values(LegibleCase{"3D.R", 1, -1}, LegibleCase{"2D.R", 8, -1},
                                           LegibleCase{"2D_seq.R", 1, 1}, LegibleCase{"2D_seq.R", 2, 8},
                                           LegibleCase{"3D_seq.R", 5, 20}, LegibleCase{"2D_seq.R", 8, 20}));

TEST_F(PictureScriptTest, MatureCircleGivesTheExonsTheRingAndTheInnerIntronsAGap) {
    // The CFLAR circle: 187 bases of exon in three pieces, 4,271 of intron between them.
    CommandOutput run = Evaluate(
        "s <- data.frame(kind = c('CDS', 'intron', 'CDS', 'intron', 'CDS'), length = c(55, 2000, 82, 2271, 50)); "
        "exonic <- s$kind == 'CDS'; "
        "cat(sum(segment_shares(s, FALSE)[exonic]), sum(segment_shares(s, TRUE)[exonic]), "
        "max(segment_shares(s, TRUE)[!exonic]), '\\n')");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream shares(run.out);
    double designed = 0, mature = 0, gap = 1;
    shares >> designed >> mature >> gap;
    EXPECT_LT(designed, 0.05);
    EXPECT_GT(mature, 0.95);
    EXPECT_GT(gap, 0.0);
    EXPECT_LT(gap, 0.02);
}

TEST_F(PictureScriptTest, MatureKeepsOuterIntronsAtTheirLength) {
    CommandOutput run = Evaluate(
        "s <- data.frame(kind = c('intron', 'CDS', 'intron', 'CDS', 'intron'), length = c(100, 100, 5000, 100, 100)); "
        "cat(inner_introns(s), '\\n')");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "FALSE FALSE TRUE FALSE FALSE \n");
}

TEST_F(PictureScriptTest, SegmentColoursStandApartFromTheReadPieces) {
    // With the sequence colours "Blue" the read pieces take the Blue set's own shades: the segments
    // must take another set; with green and yellow pieces the circle format's Blue stays.
    CommandOutput run = Evaluate(
        "for (name in c('Blue', 'green_yellow')) { pieces <- piece_colours_of(list(colours = "
        "seq_piece_colours(name))); "
        "chosen <- segment_palette_avoiding('Blue', pieces); g <- colour_groups(chosen); "
        "cat(name, chosen, round(min(colour_distance(c(g$cds[['colour']], g$utr[['colour']], g$intron[['colour']]), "
        "pieces))), '\\n') }");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string name, chosen;
    double distance = 0;
    lines >> name >> chosen >> distance;
    EXPECT_EQ(name, "Blue");
    EXPECT_NE(chosen, "Blue");
    EXPECT_GE(distance, 30);
    lines >> name >> chosen >> distance;
    EXPECT_EQ(name, "green_yellow");
    EXPECT_EQ(chosen, "Blue");
}

}  // namespace
}  // namespace tallowby::test
