/*
 * Works out, for one predicted junction, the circles its isoforms form and how each is described.
 * Of finds the overlapping genes through the GeneIndex and the site structures of those genes. It
 * then reads each entry's structure text into segments, lays them out as blocks and derives
 * strand, genes, type, boundaries and motif. ChromosomeCircles holds a transcript-to-gene table
 * built once per chromosome, so each junction's lookup only searches and sorts what that junction
 * overlaps. Unannotated chromosomes skip all of this through UnannotatedJunction.
 */
#include "site/JunctionCircles.h"

#include "base/Text.h"
#include "site/GeneSearch.h"
#include "site/SiteInfo.h"
#include "site/SitePipeline.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace tallowby {

namespace {

struct Segment {
    bool piece = false;  // a CDS or UTR piece; else an intron or intergenic stretch
    int length = 0;
};

// The lines of a structure text ("CDS\t120\nintron\t300\n..."), into segments.
void SegmentsInto(const std::string& structure, std::vector<Segment>& segments) {
    // The buffer is reused across entries, so it is cleared first.
    segments.clear();
    for (size_t at = 0; at < structure.size();) {
        size_t feed = structure.find('\n', at);
        // A last line without a trailing LF is still read. Lines without a TAB are skipped.
        if (feed == std::string::npos) feed = structure.size();
        std::string_view line(structure.data() + at, feed - at);
        size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            std::string_view kind = line.substr(0, tab);
            int length = 0;
            // from_chars reads only the leading digits. On failure the length stays 0, and the
            // segment is still added.
            std::from_chars(line.data() + tab + 1, line.data() + line.size(), length);
            // Any kind other than "intron" and "intergenic" counts as a piece.
            segments.push_back({kind != "intron" && kind != "intergenic", length});
        }
        at = feed + 1;
    }
}

// Lengths, blocks and the exonic flag of an entry from its segments.
void LayOut(const std::vector<Segment>& segments, JunctionEntry& entry) {
    // When there is no piece, first and last are not meaningful, but inner tests firstPiece before
    // using them.
    auto firstPiece = std::find_if(segments.begin(), segments.end(), [](const Segment& s) { return s.piece; });
    auto lastPiece = std::find_if(segments.rbegin(), segments.rend(), [](const Segment& s) { return s.piece; });
    const size_t first = static_cast<size_t>(firstPiece - segments.begin());
    const size_t last = segments.size() - 1 - static_cast<size_t>(lastPiece - segments.rbegin());
    int offset = 0;
    bool open = false;  // the last block goes on
    // Worked case: intron 50, CDS 100, intron 30, UTR 40, intergenic 20 gives blocks {0,150} and
    // {180,60}, length 240, spliced 210 and exonic false. Only the middle intron lies strictly
    // between the first and last piece.
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        // An intron between two pieces is spliced out; every other segment stays in the circle.
        const bool inner = !segment.piece && firstPiece != segments.end() && i > first && i < last;
        if (inner) {
            // An inner intron closes the current block, so the next segment opens a new block at
            // its own offset.
            open = false;
        } else if (open) {
            entry.blocks.back().length += segment.length;
        } else {
            entry.blocks.push_back({offset, segment.length});
            open = true;
        }
        offset += segment.length;
        if (!inner) entry.spliced += segment.length;
    }
    entry.length = offset;
    // Empty segments give false.
    entry.exonic = !segments.empty() && segments.front().piece && segments.back().piece;
}

}  // namespace

const char* JunctionTypeName(JunctionType type) {
    switch (type) {
        case JunctionType::Exon:
            return "exon";
        case JunctionType::Intron:
            return "intron";
        case JunctionType::Intergenic:
            return "intergenic";
        case JunctionType::Unannotated:
            return "unannotated";
    }
    // Reached only for a value outside the enum.
    return "";
}

const char* BoundaryMatchName(BoundaryMatch match) {
    switch (match) {
        case BoundaryMatch::Both:
            return "both";
        case BoundaryMatch::Start:
            return "start";
        case BoundaryMatch::End:
            return "end";
        case BoundaryMatch::None:
            return "none";
    }
    return "";
}

bool HasCircleLines(const JunctionCircles& circles, const JunctionEntry& entry) {
    // length sums every segment. When pieces overlap, it no longer equals end minus start.
    return !entry.otherStrand && entry.length == circles.junction.end - circles.junction.start;
}

std::string CircRnaId(const JunctionCircles& circles) {
    const PredictedJunction& junction = circles.junction;
    std::string id;
    // start + 1 turns the 0-based start into 1-based; end is already 1-based. For example, start
    // 99 and end 200 on chr1 '+' give "chr1:100-200:+".
    AppendPieces(id, junction.chrom, ':', junction.start + 1, '-', junction.end, ':', circles.strand);
    return id;
}

std::string JunctionMotif(const std::string& sequence, const PredictedJunction& junction) {
    // Only the end is checked against the sequence's size.
    if (static_cast<size_t>(junction.end) > sequence.size()) return "";
    // Soft-masked (lower-case) bases are read as the motif they are; "none" stays as it is.
    std::string motif = SplicePairs(sequence, junction.start, junction.end);
    const size_t slash = motif.find('/');
    // Each character is tested by the half of the motif it lies in, split at '/'. A half that
    // reads "none" stays as it is, and every other half is upper-cased: "ag/gt" becomes "AG/GT",
    // and "none/gt" becomes "none/GT". With no '/', the whole motif is one half.
    for (size_t i = 0; i < motif.size(); ++i)
        if (motif.compare(i < slash ? 0 : slash + 1, 4, "none") != 0)
            motif[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(motif[i])));
    return motif;
}

JunctionCircles UnannotatedJunction(const PredictedJunction& junction, const std::string* sequence) {
    JunctionCircles circles;
    circles.junction = junction;
    circles.strand = junction.strand;
    circles.type = JunctionType::Unannotated;
    // Without a sequence the motif stays "", and entries and genes stay empty.
    if (sequence) circles.motif = JunctionMotif(*sequence, junction);
    return circles;
}

ChromosomeCircles::ChromosomeCircles(const AnnotationModel& model, AnnotationType type, const std::string& chrom)
    : model_(model), type_(type), genes_(GenesOf(model, chrom)), geneOfId_(model.idNames.size(), -1) {
    for (const auto& [gene, transcripts] : model.transcriptsByGene)
        for (const FeatureSpan& transcript : transcripts) {
            const size_t id = static_cast<size_t>(transcript.id);
            // When several genes list a transcript, the first one met keeps it. Ids at or beyond
            // the table's size are ignored.
            if (id < geneOfId_.size() && geneOfId_[id] < 0) geneOfId_[id] = gene;
        }
}

namespace {

struct BoundaryFinding {
    BoundaryMatch match = BoundaryMatch::None;
    char strand = '.';
};

// Whether some transcript has an exon (a run of touching pieces) that starts at start, and one that
// ends at end, and the strand of the transcripts that have either, when they agree. A transcript
// with such an exon overlaps the junction, so its gene is among those the junction's search found:
// no index of the whole chromosome is needed.
BoundaryFinding BoundariesAmong(const AnnotationModel& model, const std::vector<FeatureSpan>& transcripts, int start,
                                int end) {
    // Results from different transcripts combine: a start from one and an end from another give
    // Both.
    bool startFound = false, endFound = false, anyPlus = false, anyMinus = false;
    for (const FeatureSpan& transcript : transcripts) {
        auto found = model.partsByTranscript.find(transcript.id);
        if (found == model.partsByTranscript.end()) continue;
        const std::vector<StructurePart>& parts = found->second;
        auto endsAt = [&](int position) {
            return std::any_of(parts.begin(), parts.end(), [&](const StructurePart& p) { return p.end == position; });
        };
        auto startsAt = [&](int position) {
            return std::any_of(parts.begin(), parts.end(), [&](const StructurePart& p) { return p.start == position; });
        };
        // A part starting at start counts only when no part of the same transcript ends there, so
        // a joint inside a run of touching pieces is not taken as an exon's start. The same holds
        // for the end below.
        const bool startHere = startsAt(start) && !endsAt(start);
        const bool endHere = endsAt(end) && !startsAt(end);
        if (startHere || endHere) (transcript.strand ? anyPlus : anyMinus) = true;
        startFound = startFound || startHere;
        endFound = endFound || endHere;
    }
    BoundaryFinding finding;
    finding.match = startFound && endFound ? BoundaryMatch::Both
                    : startFound           ? BoundaryMatch::Start
                    : endFound             ? BoundaryMatch::End
                                           : BoundaryMatch::None;
    // A strand is given only when exactly one of plus and minus was seen. Both or neither give
    // '.'.
    if (anyPlus != anyMinus) finding.strand = anyPlus ? '+' : '-';
    return finding;
}

}  // namespace

JunctionCircles ChromosomeCircles::Of(const PredictedJunction& junction, const std::string* sequence) const {
    JunctionCircles circles;
    circles.junction = junction;
    // Same genes and order as OverlappingGenes, found through the prefix reach.
    const std::vector<FeatureSpan> genes = genes_.Overlapping(junction.start, junction.end);
    const SiteStructures found =
        FindSiteStructuresOfGenes(model_, type_, {junction.chrom, junction.start, junction.end}, genes);
    bool anyPlus = false, anyMinus = false;
    // The isoforms' strands by name (the map's order), to look them up by a view of a name.
    std::vector<std::pair<std::string_view, bool>> strandOf;
    strandOf.reserve(found.strandByIsoform.size());
    // The map is walked in name order, so strandOf comes out sorted and can be searched with
    // lower_bound.
    for (const auto& [isoform, plus] : found.strandByIsoform) {
        (plus ? anyPlus : anyMinus) = true;
        strandOf.emplace_back(isoform, plus);
    }
    // Example: a prediction of '.' with isoforms only on '-' gives '-'; with isoforms on both
    // strands it gives '.'.
    circles.strand = junction.strand != '.' ? junction.strand : anyPlus != anyMinus ? (anyPlus ? '+' : '-') : '.';
    // The overlapping transcripts' names and genes, to look the entries' isoforms up in.
    std::vector<std::pair<std::string_view, int>> geneOfName;
    geneOfName.reserve(found.overlapTranscripts.size());
    for (const FeatureSpan& transcript : found.overlapTranscripts) {
        const size_t id = static_cast<size_t>(transcript.id);
        geneOfName.emplace_back(model_.NameOfId(transcript.id), id < geneOfId_.size() ? geneOfId_[id] : -1);
    }
    // Sorting by name, then gene, lets lower_bound with INT_MIN find a name's first pair. When a
    // name repeats, this is its smallest gene id.
    std::sort(geneOfName.begin(), geneOfName.end());
    auto geneOf = [&geneOfName](std::string_view isoform) {
        auto found = std::lower_bound(geneOfName.begin(), geneOfName.end(), std::make_pair(isoform, INT_MIN));
        return found != geneOfName.end() && found->first == isoform ? found->second : -1;
    };
    std::vector<int> entryGenes;
    std::vector<Segment> segments;
    circles.entries.reserve(found.structureByEntry.size());
    for (const auto& [name, structure] : found.structureByEntry) {
        JunctionEntry entry;
        entry.name = name;
        SegmentsInto(structure, segments);
        LayOut(segments, entry);
        // allOther starts false when the junction's strand is unknown, so such an entry is never
        // marked otherStrand.
        bool allOther = circles.strand != '.';
        // The isoforms: the names between the "&"s of the entry's name.
        for (size_t at = 0; at <= name.size();) {
            const size_t amp = std::min(name.find('&', at), name.size());
            const std::string_view isoform(name.data() + at, amp - at);
            if (entry.isoforms++ == 0) entry.firstIsoform.assign(isoform);
            auto strand = std::lower_bound(strandOf.begin(), strandOf.end(), std::make_pair(isoform, false));
            // An isoform missing from strandOf counts as plus.
            const bool plus = strand == strandOf.end() || strand->first != isoform || strand->second;
            // allOther stays true only while every isoform's strand differs from the junction's.
            allOther = allOther && plus != (circles.strand == '+');
            const int gene = geneOf(isoform);
            // Every isoform's gene feeds circles.genes, but only the first isoform's gene names
            // the entry below.
            if (gene >= 0) entryGenes.push_back(gene);
            at = amp + 1;
        }
        entry.otherStrand = allOther;
        const int gene = geneOf(entry.firstIsoform);
        if (gene >= 0) {
            entry.geneId = model_.NameOfId(gene);
            entry.geneName = model_.GeneNameOf(gene);
        }
        circles.isoforms += entry.isoforms;
        // A single exonic entry is enough to make the junction Exon.
        if (entry.exonic) circles.type = JunctionType::Exon;
        circles.entries.push_back(std::move(entry));
    }
    if (circles.type != JunctionType::Exon)
        circles.type = genes.empty() ? JunctionType::Intergenic : JunctionType::Intron;
    std::sort(entryGenes.begin(), entryGenes.end());
    entryGenes.erase(std::unique(entryGenes.begin(), entryGenes.end()), entryGenes.end());
    for (int gene : entryGenes) circles.genes.push_back(model_.GeneNameOf(gene));
    std::sort(circles.genes.begin(), circles.genes.end());
    // Gene ids are deduplicated above, but different ids can share a name, so the names are
    // deduplicated again.
    circles.genes.erase(std::unique(circles.genes.begin(), circles.genes.end()), circles.genes.end());
    // Boundaries are searched only among transcripts that overlap the junction. A transcript with
    // an exon at either end necessarily overlaps it.
    const BoundaryFinding boundaries = BoundariesAmong(model_, found.overlapTranscripts, junction.start, junction.end);
    circles.boundaries = boundaries.match;
    circles.boundaryStrand = boundaries.strand;
    if (sequence) circles.motif = JunctionMotif(*sequence, junction);
    return circles;
}

}  // namespace tallowby
