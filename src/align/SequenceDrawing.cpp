/*
 * Builds the value a drawing of chosen queries reads from the search results. CircleDrawingOf and
 * ChainDrawingOf keep the chosen circles or chains as given. They copy from SequenceResults only
 * the sequences of the queries those name and, for circles, each query's junction shift at this
 * site. The accessors answer 0 for a query absent from these maps, so the writers never look into
 * the full results.
 */
#include "align/SequenceDrawing.h"

namespace tallowby {

namespace {

int LengthIn(const std::map<std::string, std::string>& sequences, const std::string& queryId) {
    auto found = sequences.find(queryId);
    // A query with no stored sequence has length 0.
    return found == sequences.end() ? 0 : static_cast<int>(found->second.size());
}

void CopySequence(const SequenceResults& results, const std::string& queryId,
                  std::map<std::string, std::string>& sequences) {
    auto found = results.querySequences.find(queryId);
    // A query the results lack gets no entry, so LengthOf later answers 0 for it.
    if (found != results.querySequences.end()) sequences[queryId] = found->second;
}

}  // namespace

int QueryCircleDrawing::ShiftOf(const std::string& queryId) const {
    auto found = shifts.find(queryId);
    return found == shifts.end() ? 0 : found->second;
}

int QueryCircleDrawing::LengthOf(const std::string& queryId) const { return LengthIn(sequences, queryId); }

int QueryChainDrawing::LengthOf(const std::string& queryId) const { return LengthIn(sequences, queryId); }

QueryCircleDrawing CircleDrawingOf(const SequenceResults& results, const SiteKey& site,
                                   std::vector<CircleChain> circles) {
    QueryCircleDrawing drawing{site, std::move(circles), {}, {}};
    for (const CircleChain& circle : drawing.circles) {
        // A circle without head hits stays in the list but adds no sequence or shift.
        if (circle.headHits.empty()) continue;
        const std::string& id = circle.headHits[0].qseqid;
        CopySequence(results, id, drawing.sequences);
        // Shifts are keyed by site and query, so a shift the same query got at another site is not
        // taken.
        auto shift = results.junctionShifts.find({site, id});
        if (shift != results.junctionShifts.end()) drawing.shifts[id] = shift->second;
    }
    return drawing;
}

QueryChainDrawing ChainDrawingOf(const SequenceResults& results, const SiteKey& site, std::vector<HitChain> chains) {
    QueryChainDrawing drawing{site, std::move(chains), {}};
    for (const HitChain& chain : drawing.chains)
        if (!chain.empty()) CopySequence(results, chain[0].qseqid, drawing.sequences);
    return drawing;
}

}  // namespace tallowby
