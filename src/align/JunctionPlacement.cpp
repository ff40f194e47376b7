/*
 * Places each circle's back-splice junction and files it under a genomic site.
 * PlaceCircleJunctions walks results.circles in order. On each new chromosome it loads that
 * chromosome's annotation, or an empty model, and also its reference unless the junction windows
 * were all read up front. For each circle it then splits the overlaps, derives the unshifted
 * junction from the last head and tail pieces, picks a shift from the splice analysis and records
 * the site, its motif and the shift.
 */
#include "align/JunctionPlacement.h"

#include "align/OverlapAdjust.h"
#include "genome/AnnotationLoad.h"
#include "genome/ReferenceReading.h"
#include "site/JunctionCircles.h"
#include "site/SpliceShift.h"

#include <algorithm>

namespace tallowby {

namespace {

// The unshifted junction: the tail's last piece gives its start and the head's last piece gives
// its end, with the shared query bases counted on the tail's side.
struct Junction {
    int start;    // 0-based
    int end;      // 1-based
    int overlap;  // query bases the two junction pieces share
};

Junction JunctionOf(const CircleChain& circle) {
    const BlastHit& hL = circle.headHits.back();
    const BlastHit& tL = circle.tailHits.back();
    // Example: the head piece ends at query 110 and the tail piece starts at 101, so overlap is
    // 10. With hL.send 5060 and tL.sstart 1001, the junction is start 1000, end 5050.
    int overlap = hL.qend - tL.qstart + 1;
    return {tL.sstart - 1, hL.send - overlap, overlap};
}

// A shift that keeps the junction inside both junction pieces.
bool KeepsInside(const CircleChain& circle, int overlap, int shift) {
    const BlastHit& hL = circle.headHits.back();
    const BlastHit& tL = circle.tailHits.back();
    // After the move, the start must not pass the tail piece's genomic end, and the end must not
    // fall before the head piece's genomic start.
    return tL.sstart + shift <= tL.send && hL.sstart <= hL.send - overlap + shift;
}

bool PreloadedMode(const SequenceResults& results, const SequenceSiteInputs& inputs) {
    return inputs.database.format == DatabaseFormat::SingleFasta && CircleChromosomes(results).size() >= 2;
}

std::map<std::string, std::vector<std::string>> ReadJunctionWindows(const SequenceResults& results,
                                                                    const SequenceSiteInputs& inputs,
                                                                    ReferenceHandle& reference) {
    WindowRequests requests;
    // Windows are requested in the order the circles iterate, and PlaceCircleJunctions counts row
    // in that same order to find each circle's window.
    for (const auto& [id, circle] : results.circles) {
        Junction junction = JunctionOf(circle);
        requests[id.chrom].emplace_back(junction.start, junction.end);
    }
    return ExtractSequenceWindows(reference, inputs.database.path, requests, requests.size()).byChrom;
}

// The motif of the junction moved by shift, read from its window (which starts kJunctionWindowMargin bases
// before the unmoved start and reaches as far past its end: more than any shift moves it).
std::string WindowMotif(const std::string* window, const Junction& junction, int shift) {
    if (!window) return "";
    // Where the moved junction starts inside the window; the motif span keeps the junction's
    // length.
    const int start = kJunctionWindowMargin + shift;
    return JunctionMotif(*window, {"", start, start + junction.end - junction.start});
}

}  // namespace

int JunctionShift(const CircleChain& circle, const SpliceShiftResult& analysis) {
    int overlap = JunctionOf(circle).overlap;
    int motif = analysis.motifShift;
    // A candidate that would leave either piece vetoes the shift altogether, even when the other
    // candidate fits.
    bool bad = !KeepsInside(circle, overlap, motif) ||
               (analysis.bothBoundaries && !KeepsInside(circle, overlap, analysis.bothShift));
    if (bad) return 0;
    if (motif != 0) return motif;
    return analysis.bothBoundaries ? analysis.bothShift : 0;
}

bool PlaceCircleJunctions(SequenceResults& results, const SequenceSiteInputs& inputs,
                          const std::set<std::string>& annotated, AnnotationModel& model, ReferenceHandle& reference,
                          ChromosomeLengthIndex& lengths) {
    const bool preloaded = PreloadedMode(results, inputs);
    std::map<std::string, std::vector<std::string>> windows;
    if (preloaded) {
        windows = ReadJunctionWindows(results, inputs, reference);
        if (windows.empty()) return false;
    }
    std::string loaded;
    size_t row = 0;  // the circle's place on its chromosome, as the windows were requested
    for (auto& [id, circle] : results.circles) {
        if (id.chrom != loaded) {
            // With no model of the chromosome, no position counts as an exon boundary.
            if (!annotated.count(id.chrom))
                model = AnnotationModel();
            else if (!LoadAnnotation(model, inputs.annotationPath, inputs.annotationType, id.chrom,
                                     ChromosomePurpose::Sequence))
                return false;
            if (!preloaded && !LoadReferenceChromosome(reference, lengths, inputs.database, id.chrom)) return false;
            loaded = id.chrom;
            row = 0;
        }
        // The split uses the model just set for this chromosome, so only this chromosome's exon
        // boundaries can count.
        AdjustCircleOverlaps(circle, model, inputs.blastOverlapAdjust);
        Junction junction = JunctionOf(circle);
        SpliceShiftResult analysis;
        const BoundaryIndexes boundaries{model.exonStartIndex, model.exonEndIndex};
        const std::string* window = nullptr;
        if (preloaded) {
            const std::vector<std::string>& chromWindows = windows[id.chrom];
            // When a chromosome has fewer windows than circles, the later circles get no window
            // and an empty motif.
            window = row < chromWindows.size() ? &chromWindows[row] : nullptr;
            analysis = AnalyseSpliceShiftInWindow(junction.start, junction.end, window ? *window : "x", boundaries);
        } else {
            analysis = AnalyseSpliceShift(model, reference.sequence, junction.start, junction.end, id.chrom);
        }
        ++row;
        int shift = JunctionShift(circle, analysis);
        SiteKey key{id.chrom, junction.start + shift, junction.end + shift};
        // Several circles can reach one site; only the first sets its motif and stretches, and the
        // later ones are just listed under it.
        if (!results.siteJunctions.count(key)) {
            SiteJunction& placed = results.siteJunctions[key];
            placed.motif = preloaded ? WindowMotif(window, junction, shift)
                                     : JunctionMotif(reference.sequence, {id.chrom, key.start, key.end});
            // The stretch was measured from the unshifted junction.
            placed.before = std::max(0, analysis.sameCircleForward + shift);
            // Example: forward 3, backward 1 and shift 2 give before 5 and after 0, since 1 − 2 is
            // clamped to 0.
            placed.after = std::max(0, analysis.sameCircleBackward - shift);
        }
        results.circleSites[key].push_back(id);
        results.junctionShifts[{key, circle.headHits.back().qseqid}] = shift;
    }
    return true;
}

}  // namespace tallowby
