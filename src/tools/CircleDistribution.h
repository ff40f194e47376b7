#pragma once
// The distribution tool: predicted circRNAs and annotated genes counted per 1 Mb bin, the
// karyotype of the reference database, and the circos picture of all three, drawn with the
// workspace's output/tools/circle_distribution/circos.conf, which each drawing writes anew to fit
// its genome, its counts and its picture format.
//
// Use: std::optional<DistributionFiles> files = DrawDistribution(session.tools, session.chromosomeLengths, request);

#include "base/ToolPaths.h"
#include "formats/PictureFormat.h"
#include "genome/AnnotationType.h"
#include "genome/ChromosomeLengthIndex.h"
#include "genome/DatabaseFormat.h"
#include "tools/BinCounts.h"
#include "tools/PredictedCircles.h"
#include "tools/ToolState.h"

#include <optional>
#include <string>

namespace tallowby {

struct DistributionRequest {
    std::string predictedPath;
    PredictTool tool = PredictTool::FindCirc;
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    DatabaseChoice database;
    ToolPathChoice toolPaths;
    PictureChoice picture;  // PNG (also for PDF, which circos cannot write) or SVG; dpi sizes the PNG
};

// What a drawing wrote: the three tables under made_file/ and the picture (absolute paths).
struct DistributionFiles {
    std::string circles, genes, karyotype, picture;
};

// The tables and the picture of the distribution folder of the workspace.
[[nodiscard]] std::string DistributionFile(const std::string& name);  // made_file/<name>
// The picture's name: the predicted file's name without its extension.
[[nodiscard]] std::string DistributionPictureName(const std::string& predictedPath);

// Checks the predicted file ("circle file") and its name, counts its circRNAs and writes
// circ_num.txt. False after a message (or a cancelled question), and when no circRNA was read.
// With `starts`, the circRNAs are also counted by their start, for the finer bins of a small genome.
[[nodiscard]] bool ReadPredictedCircles(const std::string& path, PredictTool tool, BinCounts& circleCounts,
                                        PositionCounts* starts = nullptr);

// Checks the annotation ("gene annotation file") and its type, counts its genes into geneCounts and
// writes gene_distribution.txt.
[[nodiscard]] bool WriteGeneDistribution(const std::string& path, AnnotationType type, BinCounts& geneCounts);

// Checks the database ("database file"), collects its chromosome lengths (CollectChromosomeLengths)
// and writes chrom_len.txt, one "chr - NAME NAME 0 LENGTH grey" line per chromosome.
[[nodiscard]] bool WriteKaryotype(ToolState& tools, ChromosomeLengthIndex& lengths, const DatabaseChoice& database);

// An error when every circRNA lies on a chromosome of the database but beyond its end: circos
// would draw an empty picture.
[[nodiscard]] bool CheckCirclesWithinChromosomes(const ChromosomeLengthList& database, const BinCounts& circleCounts,
                                                 const std::string& predictedPath);

// Asks whether to go on when circRNAs lie on chromosomes the database lacks.
[[nodiscard]] bool CheckChromosomeConsistency(const ChromosomeLengthList& database, const BinCounts& circleCounts);

// The format circos writes for a choice: SVG when chosen, else PNG.
[[nodiscard]] PictureFormat DistributionPictureFormat(const PictureChoice& choice);

// What circos draws for this genome and these counts: the 1 Mb tables themselves for a genome of
// human size; for a smaller one, tables of finer bins (made_file/circ_drawn.txt and
// gene_drawn.txt, from the circRNAs' starts and a second reading of the annotation), so that one
// bin draws as one column, not the whole ring. Then circos.conf and the text tracks it names.
// False after a message ("Failed to write %s.", or a failed reading).
[[nodiscard]] bool WriteCircosFiles(const DistributionRequest& request, const ChromosomeLengthList& database,
                                    const PositionCounts& circleStarts, const BinCounts& circleCounts,
                                    const BinCounts& geneCounts);

// Runs circos on the tables (an older picture of the name is removed first) and opens the picture
// (png/NAME.png, or png/NAME.svg). Its absolute path; nothing after a message.
[[nodiscard]] std::optional<std::string> RunCircos(const ToolPathChoice& toolPaths, const std::string& predictedPath,
                                                   PictureFormat format = PictureFormat::Png);

// Draw: the five steps above in order, stopping at the first that fails, then the configuration
// and circos.
[[nodiscard]] std::optional<DistributionFiles> DrawDistribution(ToolState& tools, ChromosomeLengthIndex& lengths,
                                                                const DistributionRequest& request);

// The Help button's text.
[[nodiscard]] std::string DistributionHelpText();

}  // namespace tallowby
