#include "tools/CircleDistribution.h"

#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/AnnotationLoad.h"
#include "genome/ChromosomeNames.h"
#include "tools/ChromosomeLengths.h"
#include "tools/CircosCommandLine.h"
#include "tools/GeneDistribution.h"

#include <filesystem>
#include <map>
#include <set>

namespace tallowby {

namespace {
const char kFolder[] = "output/tools/circle_distribution/";

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
}  // namespace

std::string DistributionFile(const std::string& name) {
    return WorkspaceFile(kFolder + std::string("made_file/") + name);
}

std::string DistributionPictureName(const std::string& predictedPath) {
    const std::string name = PathPart(predictedPath, 2);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool ReadPredictedCircles(const std::string& path, PredictTool tool, BinCounts& circleCounts) {
    if (!CheckInput(path, "circle file", InputKind::Stream) || !CheckPredictedFileName(path, tool)) return false;
    circleCounts.clear();
    {
        StatusWhile status("reading reference file...");
        if (!CountPredictedCircles(path, tool, circleCounts)) return false;
    }
    if (circleCounts.empty()) {
        ShowError(Format("No circRNA was read from %s.", PrintableText(path).c_str()));
        return false;
    }
    return WriteBinFile(circleCounts, DistributionFile("circ_num.txt"));
}

bool WriteGeneDistribution(const std::string& path, AnnotationType type) {
    if (!CheckInput(path, "gene annotation file", InputKind::File) ||
        !CheckAnnotationFileType(type, AnnotationFileExtension(path)))
        return false;
    BinCounts geneCounts;
    {
        StatusWhile status("reading annotation file...");
        if (!CountGenes(path, type, geneCounts)) return false;
    }
    return WriteBinFile(geneCounts, DistributionFile("gene_distribution.txt"));
}

bool WriteKaryotype(ToolState& tools, ChromosomeLengthIndex& lengths, const DatabaseChoice& database) {
    if (!CheckInput(database.path, "database file", InputKind::File)) return false;
    {
        StatusWhile status("reading reference file...");
        if (!CollectChromosomeLengths(tools, lengths, database)) return false;
    }
    std::string text;
    for (const auto& [chrom, length] : tools.chromListCache.at(database.path))
        text += Format("chr - %s %s 0 %d grey\n", chrom.c_str(), chrom.c_str(), length);
    const std::string path = DistributionFile("chrom_len.txt");
    if (WriteWholeFile(path, text)) return true;
    ReportWriteFailure(path);
    return false;
}

bool CheckCirclesWithinChromosomes(const ChromosomeLengthList& database, const BinCounts& circleCounts,
                                   const std::string& predictedPath) {
    std::map<std::string, int> lengthOf(database.begin(), database.end());
    long long read = 0, within = 0, elsewhere = 0;
    for (const auto& [bin, count] : circleCounts) {
        read += count;
        auto length = lengthOf.find(bin.first);
        if (length == lengthOf.end())
            elsewhere += count;
        else if (static_cast<long long>(bin.second) * kBinSize < length->second)
            within += count;
    }
    // circRNAs on chromosomes the database lacks are the consistency question's to ask about.
    if (within > 0 || elsewhere > 0) return true;
    ShowError(Format("All %lld circRNAs read from %s lie beyond the ends of their chromosomes in the database.", read,
                     PrintableText(predictedPath).c_str()));
    return false;
}

bool CheckChromosomeConsistency(const ChromosomeLengthList& database, const BinCounts& circleCounts) {
    std::set<std::string> known;
    std::vector<std::string> names;
    for (const auto& [chrom, length] : database) {
        known.insert(chrom);
        names.push_back(chrom);
    }
    std::vector<std::string> missing;
    for (const auto& entry : circleCounts) {
        const std::string& chrom = entry.first.first;
        if (!known.count(chrom) && (missing.empty() || missing.back() != chrom)) missing.push_back(chrom);
    }
    if (missing.empty()) return true;
    return AskQuestion(
        Format("Following chrom in predicted circle file can't be found in database:\n%s\nThe database "
               "contains following chroms:\n%s\nThe database and predicted circle file may not "
               "coordinate with each other.\nIgnore?",
               NamesText(missing, "", " ").c_str(), NamesText(names, "", " ").c_str()));
}

std::optional<std::string> RunCircos(const ToolPathChoice& toolPaths, const std::string& predictedPath) {
    std::optional<std::string> program = ResolveCircos(toolPaths);
    if (!program) return std::nullopt;
    const std::string name = DistributionPictureName(predictedPath);
    const std::string pictures = WorkspaceFile(kFolder + std::string("png/"));
    const std::string picture = pictures + name + ".png";
    // circos draws under a part name (png/NAME.part-<process id>.png), which takes the picture's name
    // only after circos succeeded: a run stopped part-way never leaves a cut picture.
    const std::string partName = PathPart(PartName(pictures + name), 2);
    const std::string part = pictures + partName + ".png";
    std::optional<std::string> command = BuildCircosCommand(*program, partName);
    if (!command) return std::nullopt;
    // An older picture must not pass for this run's when circos fails before writing one.
    std::error_code error;
    std::filesystem::remove(picture, error);
    RemoveLeftoverParts(pictures + name, ".png");
    if (!RunCommand(*command)) {
        std::filesystem::remove(part, error);
        ReportRunFailure(*command);
        return std::nullopt;
    }
    if (!FileExists(part)) {
        ShowError(Format("circos finished but wrote no %s.", picture.c_str()));
        return std::nullopt;
    }
    if (!MoveIntoPlace(part, picture)) {
        ReportWriteFailure(picture);
        return std::nullopt;
    }
    OpenWithDefaultViewer(picture);
    return picture;
}

std::optional<DistributionFiles> DrawDistribution(ToolState& tools, ChromosomeLengthIndex& lengths,
                                                  const DistributionRequest& request) {
    BinCounts circleCounts;
    if (!ReadPredictedCircles(request.predictedPath, request.tool, circleCounts) ||
        !WriteGeneDistribution(request.annotationPath, request.annotationType) ||
        !WriteKaryotype(tools, lengths, request.database) ||
        !CheckCirclesWithinChromosomes(tools.chromListCache.at(request.database.path), circleCounts,
                                       request.predictedPath) ||
        !CheckChromosomeConsistency(tools.chromListCache.at(request.database.path), circleCounts))
        return std::nullopt;
    std::optional<std::string> picture = RunCircos(request.toolPaths, request.predictedPath);
    if (!picture) return std::nullopt;
    return DistributionFiles{DistributionFile("circ_num.txt"), DistributionFile("gene_distribution.txt"),
                             DistributionFile("chrom_len.txt"), *picture};
}

std::string DistributionHelpText() {
    return Format("The result will be output under %soutput/tools/circle_distribution/png.\n\n",
                  WorkspacePath().c_str()) +
           "The outer white columns and inner black columns represent the distribution of protein-coding genes  and "
           "the density distribution of circRNAs.";
}

}  // namespace tallowby
