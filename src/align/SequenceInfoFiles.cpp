/*
 * Writes info_seqc.txt and info_seql.txt into the site folder and builds the chooser's text about
 * the chosen queries. Every writer first filters with DrawableCircles, so counts and blocks cover
 * only circles with both head and tail pieces. Each circle's pieces are then walked in query order
 * through ForEachPieceInQueryOrder. The site file turns each piece into before/length/after counts
 * of site bases, and the query file into start/length on the query. Both files follow each piece
 * with its mark blocks.
 */
#include "align/SequenceInfoFiles.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "site/CircleInfo.h"

#include <filesystem>
#include <system_error>

namespace tallowby {

namespace {

const char* StrandText(const BlastHit& hit) { return hit.plusStrand ? "+" : "-"; }

// The pieces of a circle in query order: the head pieces, then the tail pieces from the junction
// piece back. `isJunction` tells the two pieces that meet at the back-splice junction.
template <typename Visit>
void ForEachPieceInQueryOrder(const CircleChain& circle, Visit visit) {
    const size_t heads = circle.headHits.size();
    // The junction flag falls on the last head hit.
    for (size_t k = 0; k < heads; ++k) visit(circle.headHits[k], true, k + 1 == heads);
    const size_t tails = circle.tailHits.size();
    // k counts down from tails-1 to 0, so with three tails the indices are 2, 1, 0 and only index
    // 2, the first visited, is the junction piece.
    for (size_t k = tails; k-- > 0;) visit(circle.tailHits[k], false, k + 1 == tails);
}

std::string PieceCounts(const CircleChain& circle) {
    return Format("%zu\t%zu\n", circle.headHits.size(), circle.tailHits.size());
}

// "before<TAB>length<TAB>after" of a span of site bases.
std::string SiteSegment(int before, int length, int after) { return Format("%d\t%d\t%d\n", before, length, after); }

std::string SitePieceLine(const BlastHit& hit, bool head, bool junction, const SiteKey& site) {
    // The head junction piece runs from its start to the site's end: with site 100..250 and
    // adjSStart 201 it writes 100, 50, 0, summing to the site length 150.
    if (junction && head) return SiteSegment(hit.adjSStart - site.start - 1, site.end - hit.adjSStart + 1, 0);
    // The tail junction piece starts at the site's start: with adjSEnd 140 on site 100..250 it
    // writes 0, 40, 110.
    if (junction) return SiteSegment(0, hit.adjSEnd - site.start, site.end - hit.adjSEnd);
    // The three counts always add up to end - start, since (s-start-1)+(e-s+1)+(end-e) =
    // end-start.
    return SiteSegment(hit.adjSStart - site.start - 1, hit.adjSEnd - hit.adjSStart + 1, site.end - hit.adjSEnd);
}

std::string SiteMarkBlocks(const BlastHit& hit, const SiteKey& site) {
    // Mark offsets count from the unadjusted sstart; each mismatch is a one-base span.
    std::string text = Format("%zu\n", hit.subjectMismatches.size());
    for (const VariantMark& mark : hit.subjectMismatches) {
        const int at = hit.sstart + mark.offset;
        text += SiteSegment(at - site.start - 1, 1, site.end - at);
    }
    text += Format("%zu\n", hit.subjectIndels.size());
    for (const VariantMark& mark : hit.subjectIndels) {
        const int at = hit.sstart + mark.offset;
        const int length = static_cast<int>(mark.text.size());
        // The after count shrinks by the indel's length so the three counts still add up to the
        // site length.
        text += SiteSegment(at - site.start - 1, length, site.end - at - length + 1);
    }
    return text;
}

std::string QueryMarkBlocks(const BlastHit& hit) {
    std::string text;
    // The mismatch block comes first, then the indel block, each led by its count.
    for (const std::vector<VariantMark>* marks : {&hit.queryMismatches, &hit.queryIndels}) {
        text += Format("%zu\n", marks->size());
        // A gap run is told by where it stands on the query alone.
        for (const VariantMark& mark : *marks) text += Format("%d\t1\n", hit.qstart + mark.offset - 1);
    }
    return text;
}

}  // namespace

bool HasJunctionPieces(const CircleChain& circle) { return !circle.headHits.empty() && !circle.tailHits.empty(); }

// The pointers point into `circles` and are valid only while that vector is unchanged; input order
// is kept.
std::vector<const CircleChain*> DrawableCircles(const std::vector<CircleChain>& circles) {
    std::vector<const CircleChain*> drawable;
    for (const CircleChain& circle : circles)
        if (HasJunctionPieces(circle)) drawable.push_back(&circle);
    return drawable;
}

bool WriteIntoSiteFolder(const SiteKey& site, const std::string& name, const std::string& text) {
    const std::string folder = SequenceSiteFolder(site);
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the write that follows then fails and is
    // reported.
    std::filesystem::create_directories(folder, ignored);
    const std::string path = folder + "/" + name;
    if (WriteWholeFile(path, text)) return true;
    ReportWriteFailure(path);
    return false;
}

std::string SequenceSiteFolder(const SiteKey& site) { return SiteFolder(SiteRange{site.chrom, site.start, site.end}); }

std::string BuildChosenQueryText(const std::vector<CircleChain>& circles) {
    auto pieceLines = [](const HitChain& hits) {
        std::string text;
        int number = 1;
        // Pieces are listed from the last hit to the first and numbered from 1; the start is
        // printed as sstart-1 while the end stays as given.
        for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit, ++number)
            text += Format("Part %d: length %d,start %d, end %d, mismatch %d, gapopen %d\r\n", number, hit->length,
                           hit->sstart - 1, hit->send, hit->mismatch, hit->gapopen);
        return text;
    };
    std::string text;
    for (const CircleChain* circle : DrawableCircles(circles)) {
        const BlastHit& first = circle->headHits.front();
        // Lines end in CR LF.
        text += Format("Chosen query ID: %s  (%s)\r\nCircle sequence 5' site:\r\n", first.qseqid.c_str(),
                       StrandText(first));
        text += pieceLines(circle->tailHits);
        text += "Circle sequence 3' site:\r\n";
        text += pieceLines(circle->headHits);
        text += "\r\n";
    }
    return text;
}

std::string QueryPieceLines(const CircleChain& circle, int shift) {
    if (!HasJunctionPieces(circle)) return {};
    // The query bases both junction pieces claim, from the unadjusted coordinates.
    const int overlap = circle.headHits.back().qend - circle.tailHits.back().qstart + 1;
    std::string text;
    ForEachPieceInQueryOrder(circle, [&](const BlastHit& hit, bool head, bool junction) {
        int start = hit.adjQStart - 1;
        int length = hit.adjQEnd - hit.adjQStart + 1;
        // With that overlap, shift 2 and the adjusted coordinates equal to the unadjusted ones,
        // the head junction piece 1..60 writes start 0, length 56. The tail junction piece from 55
        // then writes start 56, so the two pieces meet without overlap.
        if (junction && head) length += shift - overlap;
        if (junction && !head) {
            start += shift;
            length -= shift;
        }
        text += Format("%d\t%d\n", start, length);
        text += QueryMarkBlocks(hit);
    });
    return text;
}

std::string SequenceSiteFileText(const QueryCircleDrawing& drawing) {
    const std::vector<const CircleChain*> circles = DrawableCircles(drawing.circles);
    std::string text = Format("%zu\n", circles.size());
    for (const CircleChain* circle : circles) {
        const BlastHit& first = circle->headHits.front();
        // Each block: query id, strand, then the head and tail counts before the piece lines.
        text += first.qseqid + "\n" + StrandText(first) + "\n" + PieceCounts(*circle);
        ForEachPieceInQueryOrder(*circle, [&](const BlastHit& hit, bool head, bool junction) {
            text += SitePieceLine(hit, head, junction, drawing.site);
            text += SiteMarkBlocks(hit, drawing.site);
        });
    }
    return text;
}

std::string SequenceQueryFileText(const QueryCircleDrawing& drawing) {
    const std::vector<const CircleChain*> circles = DrawableCircles(drawing.circles);
    std::string text = Format("%zu\n", circles.size());
    for (const CircleChain* circle : circles) {
        const BlastHit& first = circle->headHits.front();
        // The length is 0 when the query's sequence was not stored.
        text += Format("%s\n%d\n%s\n", first.qseqid.c_str(), drawing.LengthOf(first.qseqid), StrandText(first));
        text += PieceCounts(*circle);
        text += QueryPieceLines(*circle, drawing.ShiftOf(first.qseqid));
    }
    return text;
}

bool WriteSequenceSiteFile(const QueryCircleDrawing& drawing) {
    return WriteIntoSiteFolder(drawing.site, "info_seqc.txt", SequenceSiteFileText(drawing));
}

bool WriteSequenceQueryFile(const QueryCircleDrawing& drawing) {
    return WriteIntoSiteFolder(drawing.site, "info_seql.txt", SequenceQueryFileText(drawing));
}

}  // namespace tallowby
