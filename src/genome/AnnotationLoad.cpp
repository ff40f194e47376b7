#include "genome/AnnotationLoad.h"

#include "base/Messages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "genome/AnnotationReaders.h"
#include "genome/AnnotationScan.h"
#include "genome/GeneModelBuild.h"
#include "genome/ReadProblems.h"

#include <functional>

namespace tallowby {

namespace {

constexpr int kChromColumnGffGtf = 0;
constexpr int kChromColumnRefFlat = 2;

// Hands the chromosome's lines of one annotation (a file, or a text in memory) to onLine, with the
// chromosome's name in the given column.
using ChromosomeScan = std::function<ChromosomeSearchResult(int chromColumn, const ChromosomeLine& onLine)>;

ChromosomeSearchResult LoadGff3Chromosome(AnnotationModel& model, const ChromosomeScan& scan, SkippedLines& skipped) {
    // Parents are resolved against the whole chromosome, so its lines are kept until all are seen.
    std::string text;
    std::vector<uint64_t> lineNumbers;
    ChromosomeSearchResult search = scan(kChromColumnGffGtf, [&](std::string_view line, uint64_t lineNumber) {
        text.append(line);
        text += '\n';
        lineNumbers.push_back(lineNumber);
    });
    if (search.outcome != SearchOutcome::Found) return search;
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        size_t feed = text.find('\n', at);
        lines.emplace_back(text.data() + at, feed - at);
        at = feed + 1;
    }
    Gff3Chromosome chromosome;
    chromosome.LearnIds(lines, model);
    AnnotationLine fields;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!ReadGff3Line(lines[i], model, chromosome, fields)) skipped.Add(lineNumbers[i]);
    FinishGff3Transcripts(model, chromosome.ExonsByTranscript());
    BuildGff3Model(model);
    SortGenesByStart(model);
    return search;
}

ChromosomeSearchResult LoadGtfChromosome(AnnotationModel& model, const ChromosomeScan& scan, const std::string& chrom,
                                         SkippedLines& skipped) {
    AnnotationLine fields;
    GtfChromosome chromosome;
    ChromosomeSearchResult search = scan(kChromColumnGffGtf, [&](std::string_view line, uint64_t lineNumber) {
        if (!ReadGtfLine(line, model, chromosome, fields)) skipped.Add(lineNumber);
    });
    if (search.outcome != SearchOutcome::Found) return search;
    BuildGtfExonIndex(model);
    JoinGtfStopCodons(model, chromosome.StopCodons());
    BuildGtfModel(model, chrom);
    return search;
}

ChromosomeSearchResult LoadRefFlatChromosome(AnnotationModel& model, const ChromosomeScan& scan,
                                             const std::string& chrom, SkippedLines& skipped) {
    AnnotationLine fields;
    ChromosomeSearchResult search = scan(kChromColumnRefFlat, [&](std::string_view line, uint64_t lineNumber) {
        if (!ReadRefFlatLine(line, model, fields)) skipped.Add(lineNumber);
    });
    if (search.outcome != SearchOutcome::Found) return search;
    BuildRefFlatModel(model, chrom);
    return search;
}

}  // namespace

std::string AnnotationFileExtension(const std::string& path) {
    constexpr std::string_view kCompressed = ".gz";
    std::string extension = PathPart(path, 3);
    if (extension != kCompressed) return extension;
    return PathPart(path.substr(0, path.size() - kCompressed.size()), 3);
}

bool CheckAnnotationFileType(AnnotationType type, const std::string& extension) {
    const char* format = nullptr;
    switch (type) {
        case AnnotationType::Gff3:
            if (extension == ".gff3") return true;
            format =
                "The gff3 annotation file should be *.gff3. Your input annotation file is *%s, please check the file "
                "type.";
            break;
        case AnnotationType::Gtf:
            if (extension == ".gtf") return true;
            format =
                "The gtf annotation file should be *.gtf. Your input annotation file is *%s, please check the file "
                "type.";
            break;
        case AnnotationType::RefFlat:
            if (extension == ".txt") return true;
            format =
                "The refFlat annotation file should be *.txt. Your input annotation file is *%s, please check the file "
                "type.";
            break;
    }
    if (!format) return false;
    ShowError(Format(format, extension.c_str()));
    return false;
}

namespace {

// LoadAnnotation's work once it is known where the lines come from: path names the annotation in
// messages.
bool LoadAnnotationFrom(AnnotationModel& model, const ChromosomeScan& scan, const std::string& path,
                        AnnotationType type, const std::string& chrom, ChromosomePurpose purpose) {
    model = AnnotationModel();
    SkippedLines skipped;
    ChromosomeSearchResult search;
    switch (type) {
        case AnnotationType::Gff3:
            search = LoadGff3Chromosome(model, scan, skipped);
            break;
        case AnnotationType::Gtf:
            search = LoadGtfChromosome(model, scan, chrom, skipped);
            break;
        case AnnotationType::RefFlat:
            search = LoadRefFlatChromosome(model, scan, chrom, skipped);
            break;
    }
    if (search.outcome == SearchOutcome::Found) {
        model.loadedAnnotationPath = path;
        ReportSkippedLines(skipped, path);
    } else {
        model = AnnotationModel();  // nothing of a file that failed part-way is kept
    }
    return ReportChromosomeCheck(search, purpose, chrom, path);
}

}  // namespace

bool LoadAnnotation(AnnotationModel& model, const std::string& path, AnnotationType type, const std::string& chrom,
                    ChromosomePurpose purpose) {
    if (path == model.loadedAnnotationPath && model.genesByChrom.count(chrom)) return true;
    ChromosomeScan scan = [&](int chromColumn, const ChromosomeLine& onLine) {
        return ScanChromosomeLines(path, chromColumn, chrom, onLine);
    };
    return LoadAnnotationFrom(model, scan, path, type, chrom, purpose);
}

bool LoadAnnotationText(AnnotationModel& model, std::string_view text, const std::string& name, AnnotationType type,
                        const std::string& chrom, ChromosomePurpose purpose) {
    ChromosomeScan scan = [&](int chromColumn, const ChromosomeLine& onLine) {
        return ScanTextChromosomeLines(text, chromColumn, chrom, onLine);
    };
    bool loaded = LoadAnnotationFrom(model, scan, name, type, chrom, purpose);
    // The name is no file: a later load of a file so named must read it.
    model.loadedAnnotationPath.clear();
    return loaded;
}

}  // namespace tallowby
