/*
 * Works out transcript-track geometry without drawing. ComputeTrackSizes turns a zoom scale and a
 * site length into a row height, a row gap and a name font. ComputeTranscriptRows uses those sizes
 * to place each transcript's row, name, part boxes and direction mark in scene units. There the
 * site's midpoint is x 0 and its full length spans one unit. DirectionHeadLength picks a stroke
 * length from the site length in fixed steps.
 */
#include "viewer/TrackLayout.h"

#include <algorithm>
#include <cmath>

namespace tallowby {

namespace {
// Boxes keep their full height up to `full` bases and shrink to half by `half` bases.
double HeightFactor(int length, double full) { return std::clamp(std::sqrt(full / length), 0.5, 1.0); }

int NameFont(float s, int length) {
    if (s > 1.5f) return 18;
    if (s > 1.25f) return 17;
    if (s > 1.0f) return 15;
    // Below scale 1 the font is 12 when the zoom is tiny or the site is long for it. For example,
    // s 0.5 with 20000 bases gives 0.5 * 800 / 20000 = 0.02, under 0.03, so 12.
    return s < 0.03f || s * 800.0 / length < 0.03 ? 12 : 14;
}
}  // namespace

TrackSizes ComputeTrackSizes(float scale, int siteLength, bool siteMode) {
    TrackSizes sizes;
    // Row heights and gaps are divided by s^0.75; at s 16 that is 8, so a row is 0.09 / 8 times
    // the height factor.
    const double shrink = std::pow(static_cast<double>(scale), 0.75);
    // The Site mode keeps full height up to 5000 bases and the other modes up to 1000.
    sizes.heightFactor = HeightFactor(std::max(1, siteLength), siteMode ? 5000.0 : 1000.0);
    sizes.rowHeight = 0.09 / shrink * sizes.heightFactor;
    sizes.gap = 0.18 / shrink;
    sizes.nameFont = NameFont(scale, std::max(1, siteLength));
    return sizes;
}

double DirectionHeadLength(int siteLength) {
    if (siteLength > 10000) return 0.0175;
    if (siteLength > 5000) return 0.02;
    if (siteLength > 2000) return 0.03;
    if (siteLength > 1000) return 0.05;
    if (siteLength > 300) return 0.06;
    return 0.065;
}

std::vector<TranscriptRow> ComputeTranscriptRows(const SiteLocus& locus, const TrackInput& input,
                                                 const TrackSizes& sizes) {
    const double mid = (static_cast<double>(input.siteStart) + input.siteEnd) / 2.0;
    const double length = std::max(1, input.siteEnd - input.siteStart);
    // Example: a site of 1000 .. 2000 has mid 1500 and length 1000, so position 1500 maps to 0 and
    // 2000 to 0.5.
    auto x = [&](int position) { return (position - mid) / length; };
    const double rowPitch = sizes.rowHeight + sizes.gap;
    const double depth = input.siteMode ? input.scale : std::pow(static_cast<double>(input.scale), 7.0 / 8.0);

    std::vector<TranscriptRow> rows;
    for (const LocusGene& gene : locus.genes) {
        // Each gene starts one pitch above the first row, so its first decrement puts the first
        // transcript at -0.3 / depth.
        double top = -0.3 / depth + rowPitch;
        for (const LocusTranscript& transcript : gene.transcripts) {
            TranscriptRow row;
            top -= rowPitch;
            row.top = top;
            row.name = transcript.name;
            row.plusStrand = transcript.plusStrand;
            const std::vector<StructurePart>& parts = transcript.parts;
            row.hasParts = !parts.empty();
            if (row.hasParts) {
                row.nameX = x(parts.front().start);
                row.nameY = top + 0.2 * rowPitch;
            }
            for (const StructurePart& part : parts) row.parts.push_back({x(part.start), x(part.end), part.type});
            if (input.showDirection && row.hasParts)
                row.marks.push_back(row.plusStrand ? DirectionMark{row.parts.back().xe, true}
                                                   : DirectionMark{row.parts.front().xs, false});
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace tallowby
