#pragma once
// Every chromosome of an annotation file read into a gene model, one chromosome at a time, in one
// read of the file: for a batch that needs many chromosomes and must not hold them all at once.
//
// Each wanted chromosome is handed to use once its block of lines ends (the next line names another
// chromosome, or the file ends), with its lines read but its model not yet built: the user builds
// it (PassChromosome::Build) where it likes, for instance on another thread while the pass reads
// the next chromosome. The pass reads one chromosome at a time. A chromosome whose lines stand in
// several blocks is handed over at the end of its first block from those lines alone, and once more
// after the pass, whole (read from the byte ranges the pass learnt), with `again` set: whatever was
// made from the first one must be replaced, its malformed lines included.
//
// Use: AnnotationPass pass = ForEachAnnotationChromosome(path, AnnotationType::Gtf, ExonIndexes::Skip, wanted,
//          [&](std::unique_ptr<PassChromosome> chromosome, bool again) {
//              const AnnotationModel& model = chromosome->Build(); ...; return true;
//          });

#include "genome/AnnotationChromosomeReader.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationScan.h"
#include "genome/AnnotationType.h"
#include "genome/ReadProblems.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

enum class PassOutcome {
    Done,        // every wanted chromosome of the file was handed over
    ReadFailed,  // the file could not be read whole (reported): nothing made from it may be used
    Stopped,     // use returned false
};

struct AnnotationPass {
    PassOutcome outcome = PassOutcome::Done;
    std::vector<std::string> names;  // every chromosome the file names, in order of first appearance
};

// One chromosome's lines, read into a model that Build finishes. The building steps allocate most
// of what the model holds, so a model is best let go on the thread that built it.
class PassChromosome {
public:
    PassChromosome(std::string chrom, AnnotationType type, ExonIndexes indexes, std::string path);
    PassChromosome(const PassChromosome&) = delete;
    PassChromosome& operator=(const PassChromosome&) = delete;

    [[nodiscard]] const std::string& Chrom() const { return chrom_; }
    void AddLine(std::string_view line, uint64_t lineNumber) { reader_.AddLine(line, lineNumber); }
    // The chromosome's model, built on the first call.
    AnnotationModel& Build();
    // The malformed lines, each once; whole after Build (GFF3 lines are read by the build).
    [[nodiscard]] const SkippedLines& Skipped() const { return skipped_; }

private:
    std::string chrom_;
    std::string path_;
    AnnotationModel model_;
    SkippedLines skipped_;
    AnnotationChromosomeReader reader_;
    bool built_ = false;
};

// False stops the pass. The chromosome is the callee's to keep.
using ChromosomeUse = std::function<bool(std::unique_ptr<PassChromosome> chromosome, bool again)>;

[[nodiscard]] AnnotationPass ForEachAnnotationChromosome(const std::string& path, AnnotationType type,
                                                         ExonIndexes indexes, const WantedChromosome& wanted,
                                                         const ChromosomeUse& use);

}  // namespace tallowby
