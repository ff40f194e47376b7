#pragma once
// The circos configuration of the distribution picture, made for each drawing: its tick marks and
// bins follow the size of the genome drawn, its count scales the largest counts, and its image the
// chosen file format and resolution. circos runs with the workspace as its working folder, so the
// files it names are relative to the workspace.
//
// Use: std::string conf = CircosConfText(CircosPicture{ScaleForGenome(lengths), ...});

#include "formats/PictureFormat.h"
#include "genome/ChromosomeValues.h"

#include <string>
#include <vector>

namespace tallowby {

// How a genome is drawn round the circle: a small tick every `tickSpacing` bases, a longer one
// with its position written every `labelSpacing` bases in `unitName` (`unit` bases each), and the
// histograms in bins of `binSize` bases.
struct GenomeScale {
    long long tickSpacing = 0, labelSpacing = 0, unit = 1;
    std::string unitName;
    int decimals = 0;  // 2.5 kb needs one
    int binSize = 1000000;
};

// About 300 small ticks round the whole genome, on a 1-2-5 step, labels every fifth, and ten bins
// to a tick, never more than the tables' 1 Mb: a human genome gets ticks every 10 Mb, labels every
// 50 Mb and the tables' 1 Mb bins; the two example loci (60 and 100 kb) ticks every 500 bases,
// labels every 2.5 kb and 50-base bins.
[[nodiscard]] GenomeScale ScaleForGenome(const ChromosomeLengthList& lengths);

// The picture's radius in pixels: the circle is drawn 10 inches across, so 300 dpi gives the
// 3000-pixel picture.
[[nodiscard]] int CircosRadiusForDpi(int dpi);

// What a configuration is made from. The tables are file names under made_file/.
struct CircosPicture {
    GenomeScale scale;
    PictureFormat format = PictureFormat::Png;  // PNG or SVG: circos writes no PDF
    int radius = 1500;                          // pixels
    std::string geneTable = "gene_distribution.txt", circleTable = "circ_num.txt";
    int geneMax = 0, circleMax = 0;  // the largest count of a drawn bin in each table
    std::string firstChromosome;     // where the track names and count scales stand
};

// The whole configuration file.
[[nodiscard]] std::string CircosConfText(const CircosPicture& picture);

// The text tracks the configuration names under made_file/: each file's name and its one line.
struct CircosLabel {
    std::string file, line;
};
[[nodiscard]] std::vector<CircosLabel> CircosLabels(const CircosPicture& picture);

// A count scale's grid step: about four lines between 0 and the largest count, on a 1-2-5 step.
[[nodiscard]] int CountGridStep(int largest);

// "1 Mb", "50 bp", "2.5 kb": a length as the legend writes it.
[[nodiscard]] std::string LengthText(long long bases);

}  // namespace tallowby
