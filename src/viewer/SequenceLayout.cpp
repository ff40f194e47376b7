/*
 * Computes where, and in which colours, the sequence picture draws its rows and its pieces, with
 * one piece per BLAST hit holding a query span and a genome span. Colours come from the sequence
 * colour set: entry 0 for a circle's head and tail pieces, entry 1 for linear chains, and grey
 * where an entry is too short. CirclePieces cuts the last head hit and the last tail hit at the
 * junction. VariantMarksInPiece clips a hit's marks to whatever span its piece was given.
 */
#include "viewer/SequenceLayout.h"

#include <algorithm>
#include <cmath>

namespace tallowby {

namespace {
constexpr Rgb kFallbackGrey{0.5f, 0.5f, 0.5f};

// Colour `index` (from 0) of a sequence colour entry.
Rgb ColourOf(const SeqColourSet& set, size_t entry, size_t index) {
    // Each colour takes three floats, so colour index 2 needs at least nine values in its entry.
    if (entry >= set.size() || set[entry].size() < (index + 1) * 3) return kFallbackGrey;
    const float* rgb = set[entry].data() + index * 3;
    return {rgb[0], rgb[1], rgb[2]};
}

Rgb Lightened(const Rgb& colour) {
    return {LightenUnitComponent(colour.red), LightenUnitComponent(colour.green), LightenUnitComponent(colour.blue)};
}

// The piece a hit covers by its adjusted coordinates.
PieceSpan AdjustedSpan(const BlastHit& hit) {
    // Starts drop by one and ends stay, so a hit over 1..10 spans 0 to 10, a width of ten.
    return {hit.adjQStart - 1.0, static_cast<double>(hit.adjQEnd), hit.adjSStart - 1.0,
            static_cast<double>(hit.adjSEnd)};
}

bool Inside(const PieceSpan& piece, double queryFrom, double queryTo) {
    return queryFrom >= piece.queryFrom && queryTo <= piece.queryTo;
}
}  // namespace

PieceColours HeadColours(const SeqColourSet& set) { return {ColourOf(set, 0, 0), ColourOf(set, 0, 1)}; }
PieceColours TailColours(const SeqColourSet& set) { return {ColourOf(set, 0, 2), ColourOf(set, 0, 3)}; }
PieceColours LinearColours(const SeqColourSet& set) { return {ColourOf(set, 1, 0), ColourOf(set, 1, 1)}; }

float LightenUnitComponent(float component) {
    // Components below 175/255 gain a flat 0.15. Lighter ones are multiplied by 2 - sqrt(c), so
    // 0.81 becomes 0.81 * 1.1 = 0.891. Either way the result is capped at 1.
    if (component < 175.0f / 255.0f) return std::min(component + 0.15f, 1.0f);
    const float lighter = (2.0f - std::sqrt(component)) * component;
    return lighter < 1.0f ? lighter : 1.0f;
}

PieceColours LightenedOnce(const PieceColours& colours) { return {Lightened(colours.top), Lightened(colours.bottom)}; }

SequenceRows PlaceSequenceRows(size_t rowCount) {
    SequenceRows rows;
    if (rowCount == 0) return rows;  // the title stands where a single row's would
    // The rows share 0.6 of height below y = 0.8. With three rows the height is 0.2, the tops are
    // 0.6, 0.4 and 0.2, and the title stands at 0.84.
    rows.rowHeight = 0.6 / static_cast<double>(rowCount);
    rows.titleY = 0.8 + 0.2 * rows.rowHeight;
    double y = 0.8;
    for (size_t row = 0; row < rowCount; ++row) {
        y -= rows.rowHeight;
        rows.tops.push_back(y);
    }
    return rows;
}

QueryScale QueryScaleOf(int queryLength, int siteLength) {
    QueryScale scale;
    scale.length = std::max(0, queryLength);
    // The query takes 0.3 scene units per site length: a query of 500 against a site of 1000 is
    // 0.15 wide. A site length below 1 counts as 1, and a negative query length as 0.
    scale.width = scale.length * 0.3 / std::max(1, siteLength);
    return scale;
}

std::vector<SequencePiece> CirclePieces(const CircleChain& circle, int shift, const SiteRange& site,
                                        const SeqColourSet& colours) {
    std::vector<SequencePiece> pieces;
    // Without both junction pieces there is no junction to cut at: the hits are drawn as they lie.
    const bool junction = !circle.headHits.empty() && !circle.tailHits.empty();
    // The junction pieces' overlap on the query, in raw coordinates.
    const int overlap = junction ? circle.headHits.back().qend - circle.tailHits.back().qstart + 1 : 0;
    for (size_t k = 0; k < circle.headHits.size(); ++k) {
        const BlastHit& hit = circle.headHits[k];
        PieceSpan span = AdjustedSpan(hit);
        if (junction && k + 1 == circle.headHits.size()) {
            // With overlap 20, shift 0 and adjQEnd 120, the last head piece's query span ends at
            // 100, and its genome span is stretched to the site's end.
            span.queryTo = hit.adjQEnd - overlap + shift;
            span.genomeTo = site.end;
        }
        // Pieces point at hits inside the chain, so they are usable only while that chain lives
        // and its hits do not move.
        pieces.push_back({&hit, span, HeadColours(colours)});
    }
    for (size_t k = 0; k < circle.tailHits.size(); ++k) {
        const BlastHit& hit = circle.tailHits[k];
        PieceSpan span = AdjustedSpan(hit);
        if (junction && k + 1 == circle.tailHits.size()) {
            // The last tail piece moves by the same shift on the query, and its genome span starts
            // at the site's start.
            span.queryFrom = hit.adjQStart - 1 + shift;
            span.genomeFrom = site.start;
        }
        pieces.push_back({&hit, span, TailColours(colours)});
    }
    return pieces;
}

std::vector<SequencePiece> ChainPieces(const HitChain& chain, bool gradient, const SeqColourSet& colours) {
    std::vector<SequencePiece> pieces;
    PieceColours work = LinearColours(colours);
    for (size_t k = 0; k < chain.size(); ++k) {
        // With gradient, hit k is lightened k times, each step building on the one before. Without
        // it, every hit keeps the plain linear colours.
        if (gradient && k > 0) work = LightenedOnce(work);
        pieces.push_back({&chain[k], AdjustedSpan(chain[k]), work});
    }
    return pieces;
}

VariantMarkSpans VariantMarksInPiece(const BlastHit& hit, const PieceSpan& piece) {
    VariantMarkSpans marks;
    for (const VariantMark& mark : hit.subjectMismatches) {
        // A mismatch covers one genome base, sstart + offset - 1 up to one past it. It is kept
        // only when the whole base lies inside the piece's genome span, which the junction cut may
        // have narrowed.
        const double base = hit.sstart + mark.offset - 1.0;
        if (base >= piece.genomeFrom && base + 1 <= piece.genomeTo) marks.genomeMismatches.push_back({base, base + 1});
    }
    for (const VariantMark& mark : hit.queryMismatches) {
        const double base = hit.qstart + mark.offset - 1.0;
        if (Inside(piece, base, base + 1)) marks.queryMismatches.push_back({base, base + 1});
    }
    for (const VariantMark& mark : hit.subjectIndels) {
        // Genome gaps are clipped to the piece rather than dropped: a gap with text length 3 at
        // base 50 in a piece ending at 52 keeps 50..52. Nothing is kept once the clipping leaves
        // no width.
        const double from = std::max(piece.genomeFrom, hit.sstart + mark.offset - 1.0);
        const double to = std::min(piece.genomeTo, hit.sstart + mark.offset - 1.0 + mark.text.size());
        if (from < to) marks.genomeGaps.push_back({from, to});
    }
    for (const VariantMark& mark : hit.queryIndels) {
        const double at = hit.qstart + mark.offset - 1.0;
        // A query indel is a line at a single point, kept when that point lies within the piece's
        // query span, both ends included.
        if (Inside(piece, at, at)) marks.queryGapLines.push_back(at);
    }
    return marks;
}

}  // namespace tallowby
