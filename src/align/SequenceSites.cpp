/*
 * Runs the search steps after blastn on one SequenceResults in a fixed order: clear the sites,
 * read the hits, chain them, read the annotation's chromosome names, place the circle junctions,
 * mark variants and keep the best result per query. Each step reads what the earlier ones stored,
 * so the order matters. A failed read or placement returns false at once, leaving the results
 * partly rebuilt. The notes about reads and sites not treated in full are gathered last and said
 * once.
 */
#include "align/SequenceSites.h"

#include "align/BestPerQuery.h"
#include "align/HitParsing.h"
#include "align/JunctionClassifier.h"
#include "align/VariantMarks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "genome/AnnotationChromosomes.h"

namespace tallowby {

namespace {

// The sites, circle or linear, on chromosomes that are not among `annotated`.
size_t UnannotatedSites(const SequenceResults& results, const std::set<std::string>& annotated) {
    size_t count = 0;
    for (const auto& [key, ids] : results.circleSites)
        if (!ids.empty() && !annotated.count(key.chrom)) ++count;
    for (const auto& [key, chains] : results.linearSites)
        if (!chains.empty() && !annotated.count(key.chrom)) ++count;
    return count;
}

// What the search tells the user about the reads and sites it could not treat in full, one sentence
// each, on one status line.
std::string SearchNotes(const ChainTally& tally, size_t unannotated, const SequenceSiteInputs& inputs) {
    std::vector<std::string> notes;
    // Each note is worded in the singular for one and the plural for more.
    if (tally.cutShort == 1)
        notes.push_back(
            "1 read had too many hits on one chromosome to try every combination; only its best hits "
            "were chained.");
    else if (tally.cutShort > 1)
        notes.push_back(
            Format("%zu reads had too many hits on one chromosome to try every combination; only their "
                   "best hits were chained.",
                   tally.cutShort));
    if (tally.beyondReach > 0)
        notes.push_back(Format("%zu %s pieces farther apart than %d bases; %s", tally.beyondReach,
                               tally.beyondReach == 1 ? "read has" : "reads have", inputs.reach,
                               inputs.reachHint.c_str()));
    if (unannotated == 1)
        notes.push_back("1 site lies on a chromosome the annotation lacks: placed on splice motifs only.");
    else if (unannotated > 1)
        notes.push_back(
            Format("%zu sites lie on chromosomes the annotation lacks: placed on splice motifs only.", unannotated));
    std::string text;
    // The notes are joined by single spaces into one status line.
    for (const std::string& note : notes) text += (text.empty() ? "" : " ") + note;
    return text;
}

}  // namespace

bool FindSequenceSites(SequenceResults& results, const std::string& hitsPath, const SequenceSiteInputs& inputs,
                       AnnotationModel& model, ReferenceHandle& reference, ChromosomeLengthIndex& lengths,
                       std::string* notes) {
    // Clearing first means a failed read leaves no sites of an earlier search behind.
    results.ClearSites();
    std::optional<HitGroups> hits = ReadBlastHits(hitsPath, results.querySequences);
    if (!hits) return false;
    results.hitsByQueryChrom = std::move(*hits);
    const ChainTally tally = ChainHits(results, {inputs.blastOverlapAdjust, inputs.reach, RevisitRule::Skip});
    std::set<std::string> annotated;
    // The annotation is read only when there is a site to place; otherwise every site counts as
    // unannotated, of which there are none.
    if (!results.circles.empty() || !results.linearSites.empty()) {
        std::optional<std::set<std::string>> names =
            AnnotationChromosomeNames(inputs.annotationPath, inputs.annotationType);
        if (!names) return false;
        annotated = std::move(*names);
    }
    if (!PlaceCircleJunctions(results, inputs, annotated, model, reference, lengths)) return false;
    // MarkVariants keeps only marks inside each hit's adjusted spans, as they stand after
    // placement.
    MarkAllVariants(results);
    KeepBestPerQuery(results);
    // Unannotated sites are counted on the sites as they stand after KeepBestPerQuery.
    const std::string said = SearchNotes(tally, UnannotatedSites(results, annotated), inputs);
    // When notes is given it is always overwritten, even with an empty text, and the status line
    // is left alone.
    if (notes)
        *notes = said;
    else if (!said.empty())
        SetStatusText(said);
    return true;
}

}  // namespace tallowby
