/*
 * Writes the whole circos configuration text and the one-line text-track files that it names.
 * ScaleForGenome derives tick, label and bin spacing from the total genome length, and the caller
 * places the result in a CircosPicture. CircosConfText then composes the ideogram, tick,
 * histogram, text and image blocks from that picture. CircosLabels must be built from the same
 * picture: its file names come from the same LabelFile and kBinsFile that the text blocks point
 * circos at, and its count label uses the same max(1, largest) as the histogram's top.
 */
#include "tools/CircosConf.h"

#include "base/Text.h"
#include "tools/BinCounts.h"

#include <algorithm>
#include <cmath>

namespace tallowby {

namespace {
constexpr char kMade[] = "output/tools/circle_distribution/made_file/";
constexpr int kTicksRoundTheGenome = 300;
// Pixels and TextPixels return the size unchanged at this radius.
constexpr int kDesignedRadius = 1500;  // pixels at 300 dpi: the sizes below are chosen for it

// The 1-2-5 step nearest to `value` (at least 1).
long long NiceStep(double value) {
    // Values of 1 or less, including 0 and negative totals, give 1.
    if (value <= 1) return 1;
    // The candidates are 1, 2, 5 and 10 times this power, and the nearest is chosen by the
    // absolute log ratio, so nearness is geometric. For 3333.3 the power is 1000, and 5000 beats
    // 2000 (0.41 against 0.51), so the result is 5000.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    double best = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(std::log(factor * power / value)) < std::abs(std::log(best / value))) best = factor * power;
    return static_cast<long long>(std::llround(best));
}

// Pixel sizes scale with the picture, so that text keeps its size on paper at every resolution.
std::string Pixels(const CircosPicture& picture, int atDesignedRadius) {
    // At a radius of 3000 a 2-pixel line becomes 4p. At 750 it becomes 1p, and the max keeps any
    // size from rounding down to 0p.
    const long long scaled = std::llround(static_cast<double>(atDesignedRadius) * picture.radius / kDesignedRadius);
    return std::to_string(std::max(1LL, scaled)) + "p";
}

// Text sizes scale the same way, but circos draws rotated text of fewer pixels with its letters
// askew: small pictures get text a little larger than their scale.
constexpr int kSmallestText = 16;
std::string TextPixels(const CircosPicture& picture, int atDesignedRadius) {
    const long long scaled = std::llround(static_cast<double>(atDesignedRadius) * picture.radius / kDesignedRadius);
    // At a radius of 300 a 36-pixel label scales to 7 but is written as 16p. At 3000 it becomes
    // 72p.
    return std::to_string(std::max<long long>(kSmallestText, scaled)) + "p";
}

// Where the two histogram tracks stand, as fractions of the ideogram's inner radius.
struct Track {
    const char* name;
    const char* colour;  // of the columns
    const char* label;   // of the name, darker, legible over a column
    // The fractions are passed through Radius, which writes two decimals and an r suffix, so 0.64
    // becomes 0.64r.
    double r0, r1;
};
constexpr Track kGenes{"genes", "blue", "vdblue", 0.64, 0.96};
constexpr Track kCircles{"circRNAs", "red", "vdred", 0.24, 0.60};

std::string Radius(double fraction) { return Format("%.2fr", fraction); }

// The top of the scale is max(1, largest), so a table whose counts are all 0 still gets a nonzero
// range. CircosLabels writes the same value as the track's top label, so the label matches the
// scale. The axis spacing comes from CountGridStep.
std::string HistogramBlock(const CircosPicture& picture, const Track& track, const std::string& table, int largest) {
    return Format(
        "<plot>\n"
        "# %s per bin\n"
        "type = histogram\n"
        "file = %s%s\n"
        "r0 = %s\nr1 = %s\n"
        "min = 0\nmax = %d\n"
        "orientation = out\n"
        "fill_color = %s\ncolor = %s\nthickness = %s\n"
        "extend_bin = no\n"
        "<backgrounds>\n<background>\ncolor = vvlgrey\n</background>\n</backgrounds>\n"
        "<axes>\n<axis>\ncolor = lgrey\nthickness = %s\nspacing = %d\n</axis>\n</axes>\n"
        "</plot>\n",
        track.name, kMade, table.c_str(), Radius(track.r0).c_str(), Radius(track.r1).c_str(), std::max(1, largest),
        track.colour, track.colour, Pixels(picture, 2).c_str(), Pixels(picture, 2).c_str(), CountGridStep(largest));
}

std::string LabelFile(const Track& track, const char* what) { return std::string(track.name) + "_" + what + ".txt"; }

std::string TextBlock(const CircosPicture& picture, const std::string& file, double r0, const char* colour,
                      int size = 36) {
    // Each text track reaches from r0 to r0 + 0.5 of the inner radius. The size is a
    // designed-radius size passed through TextPixels, so it never falls below kSmallestText.
    return Format(
        "<plot>\ntype = text\nfile = %s%s\nr0 = %s\nr1 = %s\ncolor = %s\nlabel_font = bold\nlabel_size = %s\n"
        "</plot>\n",
        kMade, file.c_str(), Radius(r0).c_str(), Radius(r0 + 0.5).c_str(), colour, TextPixels(picture, size).c_str());
}

// Each track's scale and name stand at the start of the first chromosome, reading outward: 0 at
// the track's foot, the name, the largest count at its top.
std::string TrackLabelBlocks(const CircosPicture& picture, const Track& track) {
    // The three file names made here must match the ones CircosLabels writes, for example
    // genes_zero.txt, genes_name.txt and genes_most.txt.
    return TextBlock(picture, LabelFile(track, "zero"), track.r0 + 0.005, "black") +
           TextBlock(picture, LabelFile(track, "name"), track.r0 + 0.06, track.label, 32) +
           TextBlock(picture, LabelFile(track, "most"), track.r1 - 0.05, "black");
}

constexpr char kBinsFile[] = "bins.txt";

std::string TickBlocks(const CircosPicture& picture) {
    const GenomeScale& ticks = picture.scale;
    // The multiplier 1/unit turns positions in bases into the label unit, and %% leaves a literal
    // % in the text. With the example loci (unit 1000, one decimal) a label 2500 bases along reads
    // 2.5 kb.
    return Format(
        "show_ticks = yes\nshow_tick_labels = yes\n"
        "<ticks>\nradius = dims(ideogram,radius_outer)\ncolor = black\nthickness = %s\nlabel_offset = %s\n"
        "multiplier = %.10g\nformat = %%.%df\nsuffix = \" %s\"\n"
        "<tick>\nspacing = %lldu\nsize = %s\n</tick>\n"
        "<tick>\nspacing = %lldu\nsize = %s\nshow_label = yes\nlabel_size = %s\n</tick>\n"
        "</ticks>\n",
        Pixels(picture, 2).c_str(), Pixels(picture, 6).c_str(), 1.0 / static_cast<double>(ticks.unit), ticks.decimals,
        ticks.unitName.c_str(), ticks.tickSpacing, Pixels(picture, 14).c_str(), ticks.labelSpacing,
        Pixels(picture, 28).c_str(), TextPixels(picture, 36).c_str());
}

std::string IdeogramBlock(const CircosPicture& picture) {
    // The ideogram sits at 0.68 of the image radius, and its chromosome names stand 0.23r outside
    // its outer edge.
    return Format(
        "<ideogram>\n<spacing>\ndefault = 0.006r\n</spacing>\n"
        "radius = 0.68r\nthickness = %s\nfill = yes\nfill_color = grey\nstroke_color = dgrey\nstroke_thickness = %s\n"
        "show_label = yes\nlabel_font = bold\nlabel_radius = dims(ideogram,radius_outer) + 0.23r\nlabel_size = %s\n"
        "label_parallel = yes\n</ideogram>\n",
        Pixels(picture, 36).c_str(), Pixels(picture, 2).c_str(), TextPixels(picture, 52).c_str());
}
}  // namespace

GenomeScale ScaleForGenome(const ChromosomeLengthList& lengths) {
    long long total = 0;
    // Negative lengths count as 0, and the total is a long long so that whole genomes cannot
    // overflow it.
    for (const auto& pair : lengths) total += std::max(0, pair.second);
    GenomeScale ticks;
    // 160000 bases of loci give 533.3 per tick, so NiceStep chooses 500. Labels then fall every
    // 2500 bases, and bins are 50 bases.
    ticks.tickSpacing = NiceStep(static_cast<double>(total) / kTicksRoundTheGenome);
    ticks.labelSpacing = ticks.tickSpacing * 5;
    // Bins are a tenth of a tick, at least 1 base and at most kBinSize.
    ticks.binSize = static_cast<int>(std::clamp(ticks.tickSpacing / 10, 1LL, static_cast<long long>(kBinSize)));
    // The unit is chosen from the label step, not the genome size. A 2500-base step gives kb, and
    // because 2500 % 1000 is not 0 the labels get one decimal.
    if (ticks.labelSpacing >= 1000000)
        ticks.unit = 1000000, ticks.unitName = "Mb";
    else if (ticks.labelSpacing >= 1000)
        ticks.unit = 1000, ticks.unitName = "kb";
    else
        ticks.unit = 1, ticks.unitName = "bp";
    // Label steps are 1, 2.5 or 5 times a power of ten: one decimal is the most they need.
    ticks.decimals = ticks.labelSpacing % ticks.unit == 0 ? 0 : 1;
    return ticks;
}

std::string LengthText(long long bases) {
    const auto in = [bases](long long unit, const char* name) {
        // Whole multiples print without decimals ("1 Mb"). Other lengths get one decimal, so 2500
        // gives 2.5 kb and 1234 gives 1.2 kb.
        return bases % unit == 0 ? Format("%lld %s", bases / unit, name)
                                 : Format("%.1f %s", static_cast<double>(bases) / static_cast<double>(unit), name);
    };
    if (bases >= 1000000) return in(1000000, "Mb");
    if (bases >= 1000) return in(1000, "kb");
    return in(1, "bp");
}

int CircosRadiusForDpi(int dpi) { return dpi * 5; }

// For a largest count of 37, 37 / 4 = 9.25 rounds to the step 10, which puts grid lines at 10, 20
// and 30.
int CountGridStep(int largest) { return static_cast<int>(NiceStep(std::max(1, largest) / 4.0)); }

std::string CircosConfText(const CircosPicture& picture) {
    std::string text =
        "# The distribution picture, written by Tallowby for each drawing (edits here are replaced).\n"
        "# Outer track: genes per bin (blue); inner track: predicted circRNAs per bin (red).\n";
    text += Format("karyotype = %schrom_len.txt\nchromosomes_units = 1\nchromosomes_display_default = yes\n\n", kMade);
    text += IdeogramBlock(picture) + "\n" + TickBlocks(picture) + "\n<plots>\n";
    // The gene histogram is written before the circRNA one, the same order as the label blocks
    // that follow.
    text += HistogramBlock(picture, kGenes, picture.geneTable, picture.geneMax) +
            HistogramBlock(picture, kCircles, picture.circleTable, picture.circleMax);
    text += TrackLabelBlocks(picture, kGenes) + TrackLabelBlocks(picture, kCircles);
    text += TextBlock(picture, kBinsFile, 0.01, "black", 28);
    text += "</plots>\n\n";
    // SVG selects svg output and turns png off; every other format writes PNG.
    text += Format("<image>\n<<include image.conf>>\nradius* = %dp\npng* = %s\nsvg* = %s\n</image>\n\n", picture.radius,
                   picture.format == PictureFormat::Svg ? "no" : "yes",
                   picture.format == PictureFormat::Svg ? "yes" : "no");
    text += "<<include colors_fonts_patterns.conf>>\n<<include housekeeping.conf>>\n";
    return text;
}

std::vector<CircosLabel> CircosLabels(const CircosPicture& picture) {
    // circos splits a text track's line at blanks: the label's blanks are no-break spaces.
    const auto line = [&](const std::string& text) {
        std::string label;
        // Each blank byte becomes the two UTF-8 bytes of a no-break space; every other byte is
        // copied unchanged.
        for (char c : text) label += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
        // Each label spans bases 0 to 1 of the first chromosome, which puts it at the start of the
        // circle.
        return picture.firstChromosome + " 0 1 " + label + "\n";
    };
    std::vector<CircosLabel> labels;
    // The order of the tracks and of the zero, name and most files follows TrackLabelBlocks.
    for (const auto& [track, largest] : {std::pair{kGenes, picture.geneMax}, std::pair{kCircles, picture.circleMax}}) {
        labels.push_back({LabelFile(track, "zero"), line("0")});
        labels.push_back({LabelFile(track, "name"), line(track.name)});
        labels.push_back({LabelFile(track, "most"), line(std::to_string(std::max(1, largest)))});
    }
    // A bin size of 50 gives the legend "50 bp bins".
    labels.push_back({kBinsFile, line(LengthText(picture.scale.binSize) + " bins")});
    return labels;
}

}  // namespace tallowby
