/*
 * Builds one sample's table from the read evidence of a sequence search. CountReadEvidence yields
 * each site with its counts. For each site, the chromosome's annotation is read only when the
 * chromosome differs from the previous site's, and the ChromosomeCircles made from it gives
 * SiteCircles the site's id, genes and boundaries. AppendLine then writes the tab-separated line.
 * The reuse of model and circles across sites means sites of one chromosome must come together, or
 * that chromosome is read again at each switch. WriteSampleTable writes the finished text in one
 * go.
 */
#include "align/SampleTable.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "genome/AnnotationLoad.h"
#include "site/JunctionCircles.h"

#include <memory>

namespace tallowby {

// Thirteen columns, in the order AppendLine writes them.
const char* const kSampleTableHeader =
    "circ_id\tchrom\tstart\tend\tstrand\tgene\tbsj\tfsj\tratio\tambiguous\tboundaries\tmotif\tshift\n";

namespace {

// The strand a canonical splice motif reads on; '.' for any other.
char MotifStrand(const std::string& motif) {
    // Any other motif, including the empty one of a site without a junction, gives '.'.
    if (motif == "AG/GT") return '+';
    if (motif == "AC/CT") return '-';
    return '.';
}

// The circRNA table's view of a site: its id, genes and boundaries. circles: the chromosome's
// isoform circles, nullptr when the annotation lacks the chromosome.
JunctionCircles SiteCircles(const SiteKey& site, const std::string& motif, const ChromosomeCircles* circles) {
    const PredictedJunction junction{site.chrom, site.start, site.end, MotifStrand(motif)};
    // Without the chromosome's circles, the site is described as an unannotated junction.
    JunctionCircles found = circles ? circles->Of(junction, nullptr) : UnannotatedJunction(junction, nullptr);
    // With no strand from the motif, the strand of the transcripts' exon boundaries is used
    // instead.
    if (junction.strand == '.') found.strand = found.boundaryStrand;
    found.motif = motif;
    return found;
}

void AppendLine(std::string& text, const JunctionCircles& circles, const SiteEvidence& evidence) {
    const PredictedJunction& junction = circles.junction;
    AppendPieces(text, CircRnaId(circles), '\t', junction.chrom, '\t', junction.start, '\t', junction.end, '\t',
                 circles.strand, '\t');
    if (circles.genes.empty()) text += '.';
    // Genes are joined with commas, with no separator before the first.
    for (size_t i = 0; i < circles.genes.size(); ++i) AppendPieces(text, i ? "," : "", circles.genes[i]);
    const std::optional<double> ratio = JunctionRatio(evidence);
    AppendPieces(text, '\t', evidence.bsj, '\t', evidence.fsj, '\t', ratio ? Format("%.4f", *ratio) : "NA", '\t',
                 evidence.ambiguous, '\t', BoundaryMatchName(circles.boundaries), '\t',
                 circles.motif.empty() ? "." : circles.motif, '\t');
    if (evidence.shift)
        AppendPieces(text, *evidence.shift);
    else
        text += "NA";
    text += '\n';
}

}  // namespace

std::optional<std::string> SampleTableText(const SequenceResults& results, const SampleAnnotation& annotation) {
    std::string text = kSampleTableHeader;
    AnnotationModel model;
    std::unique_ptr<ChromosomeCircles> circles;
    // Starts empty, so the first site always triggers a read.
    std::optional<std::string> loaded;  // the chromosome model and circles hold
    for (const auto& [site, evidence] : CountReadEvidence(results)) {
        if (loaded != site.chrom) {
            // Cleared before the read, so a chromosome that is not found leaves no circles rather
            // than the previous chromosome's.
            circles.reset();
            // The search has told about the file's malformed lines already.
            SkippedLines told;
            const ChromosomeSearchResult read =
                ReadAnnotationChromosome(model, annotation.path, annotation.type, site.chrom, told, ExonIndexes::Skip);
            // A read failure drops the whole table. A chromosome merely absent from the file gives
            // unannotated lines instead.
            if (read.outcome == SearchOutcome::ReadFailed) return std::nullopt;
            if (read.outcome == SearchOutcome::Found)
                circles = std::make_unique<ChromosomeCircles>(model, annotation.type, site.chrom);
            // Set even when the chromosome was not found, so an absent chromosome is searched once
            // per run of its sites.
            loaded = site.chrom;
        }
        auto placed = results.siteJunctions.find(site);
        // A site without a placed junction gets an empty motif, which prints as '.' and leaves the
        // strand to the boundaries.
        const std::string motif = placed == results.siteJunctions.end() ? "" : placed->second.motif;
        AppendLine(text, SiteCircles(site, motif, circles.get()), evidence);
    }
    return text;
}

bool WriteSampleTable(const SequenceResults& results, const SampleAnnotation& annotation, const std::string& path) {
    std::optional<std::string> text = SampleTableText(results, annotation);
    if (!text) return false;
    if (WriteWholeFile(path, *text)) return true;
    ReportWriteFailure(path);
    return false;
}

}  // namespace tallowby
