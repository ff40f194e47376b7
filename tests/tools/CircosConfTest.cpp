// The distribution picture's configuration: ticks and bins that follow the genome's size, count
// scales that follow the counts, and the image in the chosen format and resolution.

#include "tools/CircosConf.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// GRCh38's primary chromosomes as the karyotype of the distribution tool lists them.
const ChromosomeLengthList kHuman = {
    {"1", 248956422},  {"2", 242193529},  {"3", 198295559},  {"4", 190214555},  {"5", 181538259},
    {"6", 170805979},  {"7", 159345973},  {"8", 145138636},  {"9", 138394717},  {"10", 133797422},
    {"11", 135086622}, {"12", 133275309}, {"13", 114364328}, {"14", 107043718}, {"15", 101991189},
    {"16", 90338345},  {"17", 83257441},  {"18", 80373285},  {"19", 58617616},  {"20", 64444167},
    {"21", 46709983},  {"22", 50818468},  {"X", 156040895},  {"Y", 57227415},   {"MT", 16569}};

struct ScaleCase {
    const char* genome;
    ChromosomeLengthList lengths;
    long long tickSpacing, labelSpacing;
    const char* unitName;
    int decimals, binSize;
    const char* tickConf;  // the labelled tick's lines of the configuration
};

class GenomeScales : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(GenomeScales, FollowTheGenomesSize) {
    const ScaleCase& c = GetParam();
    const GenomeScale scale = ScaleForGenome(c.lengths);
    EXPECT_EQ(scale.tickSpacing, c.tickSpacing);
    EXPECT_EQ(scale.labelSpacing, c.labelSpacing);
    EXPECT_EQ(scale.unitName, c.unitName);
    EXPECT_EQ(scale.decimals, c.decimals);
    EXPECT_EQ(scale.binSize, c.binSize);
    CircosPicture picture;
    picture.scale = scale;
    EXPECT_NE(CircosConfText(picture).find(c.tickConf), std::string::npos) << CircosConfText(picture);
}

INSTANTIATE_TEST_SUITE_P(
    Genomes, GenomeScales,
    ::testing::Values(ScaleCase{"human", kHuman, 10000000, 50000000, "Mb", 0, 1000000,
                                "multiplier = 1e-06\nformat = %.0f\nsuffix = \" Mb\"\n<tick>\nspacing = 10000000u\n"},
                      // The examples: CFLAR and HIPK3, 60 and 100 kb.
                      ScaleCase{"two loci",
                                {{"CFLAR", 60582}, {"HIPK3", 100351}},
                                500,
                                2500,
                                "kb",
                                1,
                                50,
                                "multiplier = 0.001\nformat = %.1f\nsuffix = \" kb\"\n<tick>\nspacing = 500u\n"},
                      ScaleCase{"one megabase", {{"9", 1000000}}, 5000, 25000, "kb", 0, 500, "spacing = 25000u\n"},
                      ScaleCase{"a tiny contig", {{"c", 1000}}, 5, 25, "bp", 0, 1, "spacing = 25u\n"},
                      ScaleCase{"nothing", {}, 1, 5, "bp", 0, 1, "spacing = 1u\n"}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
        std::string name = info.param.genome;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(CountScales, GridLinesAndTopFollowTheLargestCount) {
    EXPECT_EQ(CountGridStep(0), 1);
    EXPECT_EQ(CountGridStep(1), 1);
    EXPECT_EQ(CountGridStep(37), 10);
    EXPECT_EQ(CountGridStep(100), 20);
    CircosPicture picture;
    picture.geneMax = 37;
    picture.circleMax = 0;  // nothing drawn still gives a scale of 0 to 1, never 0 to 0
    const std::string conf = CircosConfText(picture);
    EXPECT_NE(conf.find("file = output/tools/circle_distribution/made_file/gene_distribution.txt\nr0 = 0.64r\n"
                        "r1 = 0.96r\nmin = 0\nmax = 37\n"),
              std::string::npos);
    EXPECT_NE(conf.find("spacing = 10\n</axis>"), std::string::npos);
    EXPECT_NE(conf.find("made_file/circ_num.txt\nr0 = 0.24r\nr1 = 0.60r\nmin = 0\nmax = 1\n"), std::string::npos);
}

TEST(CircosImages, FormatAndResolutionChooseTheFileAndItsSize) {
    CircosPicture picture;
    picture.radius = CircosRadiusForDpi(300);
    EXPECT_NE(CircosConfText(picture).find("radius* = 1500p\npng* = yes\nsvg* = no\n"), std::string::npos);
    picture.format = PictureFormat::Svg;
    picture.radius = CircosRadiusForDpi(100);
    const std::string conf = CircosConfText(picture);
    EXPECT_NE(conf.find("radius* = 500p\npng* = no\nsvg* = yes\n"), std::string::npos);
    // Text keeps its size on paper: a third of the pixels at a third of the resolution, but never
    // fewer than 16, where circos draws rotated letters askew.
    EXPECT_NE(conf.find("label_size = 17p\nlabel_parallel = yes\n</ideogram>"), std::string::npos) << conf;
    EXPECT_NE(conf.find("show_label = yes\nlabel_size = 16p\n</tick>"), std::string::npos) << conf;
}

TEST(CircosLabelsText, NameEachTrackItsScaleAndTheBinsAtTheFirstChromosome) {
    CircosPicture picture;
    picture.firstChromosome = "chr1";
    picture.geneMax = 12;
    picture.circleMax = 3;
    std::vector<std::string> lines;
    for (const CircosLabel& label : CircosLabels(picture)) {
        EXPECT_NE(CircosConfText(picture).find("made_file/" + label.file + "\n"), std::string::npos) << label.file;
        lines.push_back(label.line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"chr1 0 1 0\n", "chr1 0 1 genes\n", "chr1 0 1 12\n", "chr1 0 1 0\n",
                                               "chr1 0 1 circRNAs\n", "chr1 0 1 3\n",
                                               // circos would cut a label at its blanks: they are no-break spaces
                                               "chr1 0 1 1\xC2\xA0Mb\xC2\xA0"
                                               "bins\n"}));
}

TEST(LengthTexts, WriteTheUnitThatFits) {
    EXPECT_EQ(LengthText(1000000), "1 Mb");
    EXPECT_EQ(LengthText(50), "50 bp");
    EXPECT_EQ(LengthText(2500), "2.5 kb");
}

}  // namespace
}  // namespace tallowby::test
