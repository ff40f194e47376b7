#pragma once
// The circRNA table of a whole prediction file: every junction's isoform circles (as `site` computes
// them for the same site), written as circles.tsv, circles.bed (BED12), circles.gtf and, with a
// database, circles.fa (CircleTableLines.h describes the four). One use case for the CLI's
// `circles` and the form: plain values in, files and a summary out, no question asked (a table of
// thousands of junctions runs unattended), no junction's trouble stopping the others.
//
// Junctions are taken chromosome by chromosome in one pass over the annotation (each chromosome
// built once); junctions on chromosomes the annotation lacks stay in the table as "unannotated".
// The four files are written whole or not at all: a failed or cancelled run leaves none of them
// (the files of an earlier run stay as they were).
//
// Use: CircleTableRequest request{predicted, std::nullopt, gtf, AnnotationType::Gtf};
//      CircleTableRun run = MakeCircleTable(request, {report, &cancelled});
//      if (run.outcome == TableOutcome::Written) show(run.files.table, CircleTableSummaryText(run.summary));

#include "genome/AnnotationType.h"
#include "genome/DatabaseFormat.h"
#include "tools/PredictedCircles.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tallowby {

struct CircleTableRequest {
    std::string predictedPath;
    std::optional<PredictTool> tool;  // nothing: recognised from the file
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    std::optional<DatabaseChoice> database;  // the splice motifs and circles.fa
    std::string outputFolder;                // "": output/circles/NAME/ of the workspace (NAME: the
                                             // predicted file's name without its extension)
    double minReads = 0;                     // above 0, junctions with fewer reads, or none given, are left out
};

// How the run tells its progress and learns that it is to stop. Both may be left empty.
struct CircleTableProgress {
    std::function<void(size_t done, size_t total)> report;  // junctions done of all, now and then
    const std::atomic<bool>* cancel = nullptr;              // set (by another thread) to stop
};

struct CircleTableFiles {
    std::string folder;  // where they stand, ending with '/'
    std::string table, bed, gtf;
    std::string fasta;  // "" without a database
};

struct CircleTableSummary {
    PredictTool tool = PredictTool::Bed;
    size_t junctions = 0;  // rows of the table
    size_t skipped = 0;    // lines skipped (comments, malformed, linear) and junctions under the minimum
    size_t exonic = 0, intronic = 0, intergenic = 0, unannotated = 0;
    size_t circles = 0;  // entries of every junction
};

enum class TableOutcome {
    Written,    // the files are in place
    Failed,     // a check, a read or a write failed, after its message
    Cancelled,  // the cancel flag was set
};

struct CircleTableRun {
    TableOutcome outcome = TableOutcome::Failed;
    CircleTableFiles files;
    CircleTableSummary summary;
};

[[nodiscard]] CircleTableRun MakeCircleTable(const CircleTableRequest& request,
                                             const CircleTableProgress& progress = {});

// "Read N junctions (M skipped): X exonic, Y intronic, Z intergenic[, W unannotated]; K circles."
[[nodiscard]] std::string CircleTableSummaryText(const CircleTableSummary& summary);

// The folder a request writes into, ending with '/'.
[[nodiscard]] std::string CircleTableFolder(const CircleTableRequest& request);

}  // namespace tallowby
