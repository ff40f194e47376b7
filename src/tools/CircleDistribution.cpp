/*
 * Draws a circos picture of circRNA and gene density over the karyotype of a reference database.
 * DrawDistribution runs these steps in order and stops at the first failure: it counts predicted
 * circles into bins (and by start), counts genes, writes the karyotype from the cached chromosome
 * lengths, checks the circles against the chromosomes, writes circos.conf with its tables, and
 * runs circos. WriteKaryotype fills tools.chromListCache, and the later steps read it with at(),
 * so it must run before them. Each table is written whole under made_file/. The picture is drawn
 * under a part name and moved into place only after circos succeeds.
 */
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
#include "tools/CircosConf.h"
#include "tools/GeneDistribution.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace tallowby {

namespace {
// Relative to the workspace: the tables go under made_file/, circos.conf sits at its root, and the
// pictures go under png/.
const char kFolder[] = "output/tools/circle_distribution/";

// The largest count of a bin circos draws: bins on chromosomes of the database, starting within them.
// (A scale set by a bin circos leaves out would flatten every column it draws.)
int LargestDrawnCount(const ChromosomeLengthMap& lengthOf, const BinCounts& counts, int binSize) {
    // Only bins that circos draws count. For example, with binSize 1000000, bin (chr1, 3) starts
    // at 3000000 and is skipped when chr1 is 2500000 long. It is also skipped when chr1 is not in
    // lengthOf.
    int largest = 0;
    for (const auto& [bin, count] : counts) {
        auto length = lengthOf.find(bin.first);
        // Widening to long long keeps a large bin index times binSize from overflowing int.
        if (length != lengthOf.end() && static_cast<long long>(bin.second) * binSize < length->second)
            largest = std::max(largest, count);
    }
    return largest;
}

bool WriteOrReport(const std::string& path, const std::string& text) {
    if (WriteWholeFile(path, text)) return true;
    ReportWriteFailure(path);
    return false;
}

// The error_code overload makes a missing or unreadable path give false instead of throwing.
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
    // rfind takes the last dot: "sample.circ.txt" gives "sample.circ". A name with no dot, or with
    // its only dot first (".hidden"), is kept whole.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool ReadPredictedCircles(const std::string& path, PredictTool tool, BinCounts& circleCounts, PositionCounts* starts) {
    if (!CheckInput(path, "circle file", InputKind::Stream) || !CheckPredictedFileName(path, tool)) return false;
    // Cleared so that counts from an earlier call are not added to.
    circleCounts.clear();
    {
        StatusWhile status("reading reference file...");
        if (!CountPredictedCircles(path, tool, circleCounts, starts)) return false;
    }
    // Nothing counted means circ_num.txt is not written and the drawing stops here, not at an
    // empty picture.
    if (circleCounts.empty()) {
        ShowError(Format("No circRNA was read from %s.", PrintableText(path).c_str()));
        return false;
    }
    return WriteBinFile(circleCounts, DistributionFile("circ_num.txt"));
}

bool WriteGeneDistribution(const std::string& path, AnnotationType type, BinCounts& geneCounts) {
    if (!CheckInput(path, "gene annotation file", InputKind::File) ||
        !CheckAnnotationFileType(type, AnnotationFileExtension(path)))
        return false;
    // Cleared so that a reused map holds only this annotation's genes.
    geneCounts.clear();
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
        // This fills the cache entry that DrawDistribution later reads with at().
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
    // Built from a list whose names CollectChromosomeLengths has already checked for uniqueness,
    // so no pair is dropped.
    std::map<std::string, int> lengthOf(database.begin(), database.end());
    long long read = 0, within = 0, elsewhere = 0;
    // Counts on unknown chromosomes go to elsewhere, and bins starting past a known chromosome's
    // end go nowhere. For example, 12 circles all in bins past the end of chr1 give read 12,
    // within 0 and elsewhere 0, which is an error.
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
    // Only the last name added is compared, so a chromosome is listed once as long as its bins are
    // adjacent in circleCounts.
    for (const auto& entry : circleCounts) {
        const std::string& chrom = entry.first.first;
        if (!known.count(chrom) && (missing.empty() || missing.back() != chrom)) missing.push_back(chrom);
    }
    if (missing.empty()) return true;
    // The answer to the question decides whether drawing goes on; with no missing chromosomes
    // nothing is asked.
    return AskQuestion(
        Format("Following chrom in predicted circle file can't be found in database:\n%s\nThe database "
               "contains following chroms:\n%s\nThe database and predicted circle file may not "
               "coordinate with each other.\nIgnore?",
               NamesText(missing, "", " ").c_str(), NamesText(names, "", " ").c_str()));
}

PictureFormat DistributionPictureFormat(const PictureChoice& choice) {
    // PDF, or any other choice that is not SVG, is drawn as PNG.
    return choice.format == PictureFormat::Svg ? PictureFormat::Svg : PictureFormat::Png;
}

namespace {
// The finer tables of a genome smaller than a human one, named in `conf` with their largest counts.
bool WriteFinerTables(const DistributionRequest& request, const ChromosomeLengthMap& lengthOf,
                      const PositionCounts& circleStarts, CircosPicture& conf) {
    // A bin size other than kBinSize, chosen by ScaleForGenome for this genome.
    const int binSize = conf.scale.binSize;
    BinCounts drawnGenes;
    {
        StatusWhile status("reading annotation file...");
        // The annotation is read a second time, now binned at the finer size.
        if (!CountGenes(request.annotationPath, request.annotationType, drawnGenes, {binSize, false, &lengthOf}))
            return false;
    }
    // The circles are re-binned from the starts already read, so the predicted file is not read
    // again.
    const BinCounts drawnCircles = BinPositions(circleStarts, binSize);
    conf.geneTable = "gene_drawn.txt";
    conf.circleTable = "circ_drawn.txt";
    conf.geneMax = LargestDrawnCount(lengthOf, drawnGenes, binSize);
    conf.circleMax = LargestDrawnCount(lengthOf, drawnCircles, binSize);
    // The && stops at the first failed write, so the circle table is not written when the gene
    // table fails.
    return WriteOrReport(DistributionFile(conf.geneTable), DrawnBinText(drawnGenes, binSize, lengthOf)) &&
           WriteOrReport(DistributionFile(conf.circleTable), DrawnBinText(drawnCircles, binSize, lengthOf));
}
}  // namespace

bool WriteCircosFiles(const DistributionRequest& request, const ChromosomeLengthList& database,
                      const PositionCounts& circleStarts, const BinCounts& circleCounts, const BinCounts& geneCounts) {
    const ChromosomeLengthMap lengthOf(database.begin(), database.end());
    CircosPicture conf;
    conf.scale = ScaleForGenome(database);
    conf.format = DistributionPictureFormat(request.picture);
    conf.radius = CircosRadiusForDpi(request.picture.dpi);
    // An empty database leaves the first chromosome empty.
    conf.firstChromosome = database.empty() ? std::string() : database.front().first;
    // Only a bin size that differs from the 1 Mb tables needs the finer tables. Otherwise the
    // tables already written by the earlier steps are drawn directly.
    if (conf.scale.binSize != kBinSize) {
        if (!WriteFinerTables(request, lengthOf, circleStarts, conf)) return false;
    } else {
        conf.geneMax = LargestDrawnCount(lengthOf, geneCounts, kBinSize);
        conf.circleMax = LargestDrawnCount(lengthOf, circleCounts, kBinSize);
        // Finer tables of an earlier, smaller genome must not pass for this drawing's.
        std::error_code error;
        // Errors are ignored: a file that is not there is already the wanted state.
        std::filesystem::remove(DistributionFile("gene_drawn.txt"), error);
        std::filesystem::remove(DistributionFile("circ_drawn.txt"), error);
    }
    // Each text track is written before circos.conf, which names them, and the first failed write
    // stops the drawing.
    for (const CircosLabel& label : CircosLabels(conf))
        if (!WriteOrReport(DistributionFile(label.file), label.line)) return false;
    return WriteOrReport(WorkspaceFile(kFolder + std::string("circos.conf")), CircosConfText(conf));
}

std::optional<std::string> RunCircos(const ToolPathChoice& toolPaths, const std::string& predictedPath,
                                     PictureFormat format) {
    std::optional<std::string> program = ResolveCircos(toolPaths);
    // With no circos program nothing is removed or run.
    if (!program) return std::nullopt;
    const std::string name = DistributionPictureName(predictedPath);
    const std::string pictures = WorkspaceFile(kFolder + std::string("png/"));
    const std::string extension = "." + std::string(PictureFormatName(format));
    const std::string picture = pictures + name + extension;
    // circos draws under a part name (png/NAME.part-<process id>.png), which takes the picture's name
    // only after circos succeeded: a run stopped part-way never leaves a cut picture.
    const std::string partName = PathPart(PartName(pictures + name), 2);
    const std::string part = pictures + partName + extension;
    std::optional<std::string> command = BuildCircosCommand(*program, partName);
    if (!command) return std::nullopt;
    // An older picture must not pass for this run's when circos fails before writing one.
    std::error_code error;
    std::filesystem::remove(picture, error);
    // Part files left by earlier runs of the same name are removed, so only this run's part can be
    // moved into place.
    RemoveLeftoverParts(pictures + name, extension);
    if (!RunCommand(*command)) {
        // The partial output of a failed run is removed, so it cannot be taken up later.
        std::filesystem::remove(part, error);
        ReportRunFailure(*command);
        return std::nullopt;
    }
    // circos can exit with success without writing the picture, which is checked here before the
    // move.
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
    BinCounts circleCounts, geneCounts;
    PositionCounts circleStarts;
    // The || chain runs the steps left to right and stops at the first false. The at() calls
    // therefore run only after WriteKaryotype has cached the database.
    if (!ReadPredictedCircles(request.predictedPath, request.tool, circleCounts, &circleStarts) ||
        !WriteGeneDistribution(request.annotationPath, request.annotationType, geneCounts) ||
        !WriteKaryotype(tools, lengths, request.database) ||
        !CheckCirclesWithinChromosomes(tools.chromListCache.at(request.database.path), circleCounts,
                                       request.predictedPath) ||
        !CheckChromosomeConsistency(tools.chromListCache.at(request.database.path), circleCounts) ||
        !WriteCircosFiles(request, tools.chromListCache.at(request.database.path), circleStarts, circleCounts,
                          geneCounts))
        return std::nullopt;
    std::optional<std::string> picture =
        RunCircos(request.toolPaths, request.predictedPath, DistributionPictureFormat(request.picture));
    if (!picture) return std::nullopt;
    // The three 1 Mb tables and the picture; the finer tables written for a small genome are not
    // listed.
    return DistributionFiles{DistributionFile("circ_num.txt"), DistributionFile("gene_distribution.txt"),
                             DistributionFile("chrom_len.txt"), *picture};
}

// The path comes from the workspace, so the text matches where RunCircos writes the pictures.
std::string DistributionHelpText() {
    return Format("The result will be output under %soutput/tools/circle_distribution/png.\n\n",
                  WorkspacePath().c_str()) +
           "The outer blue columns and inner red columns represent the distribution of genes and the density "
           "distribution of circRNAs; each track's name stands between its count scale (0 at its foot, its largest "
           "bin at its top), and the centre gives the bin size.";
}

}  // namespace tallowby
