#pragma once
// Every chromosome of an annotation file built into a gene model, one chromosome at a time, in one
// read of the file: for a batch that needs many chromosomes and must not hold them all at once.
//
// Each wanted chromosome is built once its block of lines ends (the next line names another
// chromosome, or the file ends) and handed to use; the pass holds one model at a time. A chromosome
// whose lines stand in several blocks is handed over at the end of its first block from those lines
// alone, and once more after the pass, whole (read from the byte ranges the pass learnt), with
// `again` set: whatever was made from the first model must be replaced. Malformed lines of the
// models finally handed over are counted in skipped, each line once.
//
// Use: AnnotationPass pass = ForEachAnnotationChromosome(path, AnnotationType::Gtf, ExonIndexes::Skip, wanted,
//          [&](const std::string& chrom, const AnnotationModel& model, bool again) { ...; return true; },
//          skipped);

#include "genome/AnnotationChromosomeReader.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationScan.h"
#include "genome/AnnotationType.h"
#include "genome/ReadProblems.h"

#include <functional>
#include <string>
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

// False stops the pass. The model is the callee's to keep (it may move it away): the pass builds
// the next chromosome into a model of its own.
using ChromosomeModelUse = std::function<bool(const std::string& chrom, AnnotationModel& model, bool again)>;

[[nodiscard]] AnnotationPass ForEachAnnotationChromosome(const std::string& path, AnnotationType type,
                                                         ExonIndexes indexes, const WantedChromosome& wanted,
                                                         const ChromosomeModelUse& use, SkippedLines& skipped);

}  // namespace tallowby
