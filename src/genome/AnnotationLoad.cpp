/*
 * Checks that an annotation file's extension fits its type, and loads one chromosome into an
 * AnnotationModel. File loads and in-memory text loads both go through ReadChromosomeFrom and
 * differ only in the scan they pass. That function clears the model, feeds each line of the
 * chromosome to an AnnotationChromosomeReader and finishes the model only when the chromosome was
 * Found. LoadAnnotation skips reading when loadedAnnotationPath and the chromosome already match,
 * and that field is set only after a complete read. Skipped lines are reported only for Found, and
 * ReportChromosomeCheck gives the final result.
 */
#include "genome/AnnotationLoad.h"

#include "base/Messages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "genome/AnnotationChromosomeReader.h"
#include "genome/AnnotationScan.h"
#include "genome/ReadProblems.h"

#include <functional>

namespace tallowby {

std::string AnnotationFileExtension(const std::string& path) {
    constexpr std::string_view kCompressed = ".gz";
    std::string extension = PathPart(path, 3);
    if (extension != kCompressed) return extension;
    // The ".gz" is cut off and the extension is asked for again, so "a.gff3.gz" gives ".gff3".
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
    // format stays null only for a type outside the three cases, which returns false without a
    // message.
    if (!format) return false;
    // Example: type Gtf with extension ".bed" passes ".bed" into the %s of the GTF message.
    ShowError(Format(format, extension.c_str()));
    return false;
}

namespace {

// Hands the chromosome's lines of one annotation (a file, or a text in memory) to onLine, with the
// chromosome's name in the given column.
using ChromosomeScan = std::function<ChromosomeSearchResult(int chromColumn, const ChromosomeLine& onLine)>;

ChromosomeSearchResult ReadChromosomeFrom(AnnotationModel& model, const ChromosomeScan& scan, const std::string& path,
                                          AnnotationType type, const std::string& chrom, SkippedLines& skipped,
                                          ExonIndexes indexes) {
    // The model is cleared first, so a reader that expects an empty model starts from one.
    model = AnnotationModel();
    // Skipped lines are collected locally and added to the caller's only on Found, so a failed
    // read adds none.
    SkippedLines found;
    AnnotationChromosomeReader reader(type, model, found, indexes);
    ChromosomeSearchResult search = scan(ChromosomeColumn(type), [&reader](std::string_view line, uint64_t lineNumber) {
        reader.AddLine(line, lineNumber);
    });
    if (search.outcome != SearchOutcome::Found) {
        model = AnnotationModel();  // nothing of a file that failed part-way is kept
        return search;
    }
    reader.Finish(chrom);
    // The path is set only after Finish, so LoadAnnotation's early return trusts only a complete
    // model.
    model.loadedAnnotationPath = path;
    skipped.Add(found);
    return search;
}

}  // namespace

ChromosomeSearchResult ReadAnnotationChromosome(AnnotationModel& model, const std::string& path, AnnotationType type,
                                                const std::string& chrom, SkippedLines& skipped, ExonIndexes indexes) {
    // Captures by reference, which holds because the scan is used only within this call.
    ChromosomeScan scan = [&](int chromColumn, const ChromosomeLine& onLine) {
        return ScanChromosomeLines(path, chromColumn, chrom, onLine);
    };
    return ReadChromosomeFrom(model, scan, path, type, chrom, skipped, indexes);
}

bool LoadAnnotation(AnnotationModel& model, const std::string& path, AnnotationType type, const std::string& chrom,
                    ChromosomePurpose purpose) {
    // Both the path and the chromosome must match. Example: a model of chr1 from a.gtf, asked for
    // chr2, reads again and replaces chr1.
    if (path == model.loadedAnnotationPath && model.genesByChrom.count(chrom)) return true;
    SkippedLines skipped;
    ChromosomeSearchResult search = ReadAnnotationChromosome(model, path, type, chrom, skipped);
    // Skipped lines are reported only when the chromosome was found.
    if (search.outcome == SearchOutcome::Found) ReportSkippedLines(skipped, path);
    return ReportChromosomeCheck(search, purpose, chrom, path);
}

bool LoadAnnotationText(AnnotationModel& model, std::string_view text, const std::string& name, AnnotationType type,
                        const std::string& chrom, ChromosomePurpose purpose) {
    ChromosomeScan scan = [&](int chromColumn, const ChromosomeLine& onLine) {
        return ScanTextChromosomeLines(text, chromColumn, chrom, onLine);
    };
    SkippedLines skipped;
    // Text loads always build the exon indexes.
    ChromosomeSearchResult search = ReadChromosomeFrom(model, scan, name, type, chrom, skipped, ExonIndexes::Build);
    if (search.outcome == SearchOutcome::Found) ReportSkippedLines(skipped, name);
    // The name is no file: a later load of a file so named must read it.
    model.loadedAnnotationPath.clear();
    return ReportChromosomeCheck(search, purpose, chrom, name);
}

}  // namespace tallowby
