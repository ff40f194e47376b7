#pragma once
// The distribution tool: predicted circRNAs and annotated genes counted per 1 Mb bin, the
// karyotype of the reference database, and the circos picture of all three, drawn with the
// workspace's output/tools/circle_distribution/circos.conf.
//
// Use: std::optional<DistributionFiles> files = DrawDistribution(session.tools, session.chromosomeLengths, request);

#include "base/ToolPaths.h"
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
[[nodiscard]] bool ReadPredictedCircles(const std::string& path, PredictTool tool, BinCounts& circleCounts);

// Checks the annotation ("gene annotation file") and its type, counts its genes and writes
// gene_distribution.txt.
[[nodiscard]] bool WriteGeneDistribution(const std::string& path, AnnotationType type);

// Checks the database ("database file"), collects its chromosome lengths (CollectChromosomeLengths)
// and writes chrom_len.txt, one "chr - NAME NAME 0 LENGTH grey" line per chromosome.
[[nodiscard]] bool WriteKaryotype(ToolState& tools, ChromosomeLengthIndex& lengths, const DatabaseChoice& database);

// An error when every circRNA lies on a chromosome of the database but beyond its end: circos
// would draw an empty picture.
[[nodiscard]] bool CheckCirclesWithinChromosomes(const ChromosomeLengthList& database, const BinCounts& circleCounts,
                                                 const std::string& predictedPath);

// Asks whether to go on when circRNAs lie on chromosomes the database lacks.
[[nodiscard]] bool CheckChromosomeConsistency(const ChromosomeLengthList& database, const BinCounts& circleCounts);

// Runs circos on the tables (an older picture of the name is removed first) and opens the picture.
// Its absolute path; nothing after a message.
[[nodiscard]] std::optional<std::string> RunCircos(const ToolPathChoice& toolPaths, const std::string& predictedPath);

// Draw: the five steps above in order, stopping at the first that fails.
[[nodiscard]] std::optional<DistributionFiles> DrawDistribution(ToolState& tools, ChromosomeLengthIndex& lengths,
                                                                const DistributionRequest& request);

// The Help button's text.
[[nodiscard]] std::string DistributionHelpText();

}  // namespace tallowby
