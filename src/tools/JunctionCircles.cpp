/*
 * Describes a predicted junction against an annotation model: which transcript structures it
 * spans, how each lays out as a circle, its resolved strand, type, gene names, boundary matches
 * and motif. ChromosomeCircles is built once per chromosome and collects sorted exon starts and
 * ends plus an isoform-to-gene map; Of then runs once per junction. Each structure text is cut
 * into segments by SegmentsOf and turned into blocks and lengths by LayOut. The names in
 * geneOfIsoform_ point into the model, so the model must outlive the ChromosomeCircles built over
 * it.
 */
#include "tools/JunctionCircles.h"

#include "base/Text.h"
#include "site/GeneSearch.h"
#include "site/SiteInfo.h"
#include "site/SitePipeline.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace tallowby {

namespace {

struct Segment {
    bool piece = false;  // a CDS or UTR piece; else an intron or intergenic stretch
    int length = 0;
};

// The lines of a structure text ("CDS\t120\nintron\t300\n...").
std::vector<Segment> SegmentsOf(const std::string& structure) {
    // A line without a TAB adds no segment; a length that does not parse stays 0.
    std::vector<Segment> segments;
    for (size_t at = 0; at < structure.size();) {
        size_t feed = structure.find('\n', at);
        if (feed == std::string::npos) feed = structure.size();
        std::string_view line(structure.data() + at, feed - at);
        size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            std::string_view kind = line.substr(0, tab);
            int length = 0;
            std::from_chars(line.data() + tab + 1, line.data() + line.size(), length);
            segments.push_back({kind != "intron" && kind != "intergenic", length});
        }
        at = feed + 1;
    }
    return segments;
}

// Lengths, blocks and the exonic flag of an entry from its segments.
void LayOut(const std::vector<Segment>& segments, JunctionEntry& entry) {
    // With no piece at all, first and last are meaningless, and the firstPiece check below keeps
    // every segment from counting as inner.
    auto firstPiece = std::find_if(segments.begin(), segments.end(), [](const Segment& s) { return s.piece; });
    auto lastPiece = std::find_if(segments.rbegin(), segments.rend(), [](const Segment& s) { return s.piece; });
    const size_t first = static_cast<size_t>(firstPiece - segments.begin());
    const size_t last = segments.size() - 1 - static_cast<size_t>(lastPiece - segments.rbegin());
    // Example: CDS 120, intron 300, CDS 80 gives blocks {0,120} and {420,80}, spliced 200, length
    // 500, exonic. A leading intron of 50 before a CDS of 100 joins it in one block {0,150} and is
    // not exonic.
    int offset = 0;
    bool open = false;  // the last block goes on
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        // An intron between two pieces is spliced out; every other segment stays in the circle.
        const bool inner = !segment.piece && firstPiece != segments.end() && i > first && i < last;
        if (inner) {
            open = false;
        } else if (open) {
            // A flanking intron or intergenic stretch joins the block it touches rather than
            // starting a new one.
            entry.blocks.back().length += segment.length;
        } else {
            entry.blocks.push_back({offset, segment.length});
            open = true;
        }
        offset += segment.length;
        if (!inner) entry.spliced += segment.length;
    }
    entry.length = offset;
    // Exonic only when both ends of the structure are pieces, whatever lies between.
    entry.exonic = !segments.empty() && segments.front().piece && segments.back().piece;
}

// The vector must be sorted ascending, as the constructor leaves exonStarts_ and exonEnds_.
bool Contains(const std::vector<int>& sorted, int position) {
    return std::binary_search(sorted.begin(), sorted.end(), position);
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
    // Reached only for a value outside the enumerators.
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
    // Length is the whole span of the segments, so an entry only has lines when its structure
    // covers exactly start..end and not every isoform lies on the other strand.
    return !entry.otherStrand && entry.length == circles.junction.end - circles.junction.start;
}

std::string CircleId(const JunctionCircles& circles) {
    const PredictedJunction& junction = circles.junction;
    std::string id;
    // Start is written 1-based with the resolved strand: start 99, end 200 on + gives
    // chr1:100-200:+.
    AppendPieces(id, junction.chrom, ':', junction.start + 1, '-', junction.end, ':', circles.strand);
    return id;
}

std::string JunctionMotif(const std::string& sequence, const PredictedJunction& junction) {
    // A junction running past the sequence gets an empty motif rather than a read beyond its end.
    if (static_cast<size_t>(junction.end) > sequence.size()) return "";
    std::string motif = SplicePairs(sequence, junction.start, junction.end);
    for (char& c : motif) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return motif;
}

JunctionCircles UnannotatedJunction(const PredictedJunction& junction, const std::string* sequence) {
    JunctionCircles circles;
    circles.junction = junction;
    // No annotation to consult, so the strand stays as the prediction gave it, '.' included.
    circles.strand = junction.strand;
    circles.type = JunctionType::Unannotated;
    if (sequence) circles.motif = JunctionMotif(*sequence, junction);
    return circles;
}

ChromosomeCircles::ChromosomeCircles(const AnnotationModel& model, AnnotationType type, const std::string& chrom)
    : model_(model), type_(type), genes_(GenesOf(model, chrom)) {
    // try_emplace keeps the first gene met when a transcript name appears under two genes.
    for (const auto& [gene, transcripts] : model.transcriptsByGene)
        for (const FeatureSpan& transcript : transcripts)
            geneOfIsoform_.try_emplace(model.NameOfId(transcript.id),
                                       GeneNames{&model.NameOfId(gene), &model.GeneNameOf(gene)});
    // An exon is a run of touching pieces: where one ends and the next begins there is no boundary.
    std::vector<StructurePart> walk;
    for (const auto& [id, parts] : model.partsByTranscript) {
        // The copy is sorted, not the model's parts; the vector is reused to avoid reallocating
        // per transcript.
        walk = parts;
        auto byStart = [](const StructurePart& a, const StructurePart& b) { return a.start < b.start; };
        if (!std::is_sorted(walk.begin(), walk.end(), byStart)) std::sort(walk.begin(), walk.end(), byStart);
        for (size_t i = 0; i < walk.size(); ++i) {
            // Touching pieces (previous end equal to this start) make no new start or end, since
            // the test is strict.
            if (i == 0 || walk[i - 1].end < walk[i].start) exonStarts_.push_back(walk[i].start);
            if (i + 1 == walk.size() || walk[i].end < walk[i + 1].start) exonEnds_.push_back(walk[i].end);
        }
    }
    // Positions from every transcript are pooled, then sorted and made unique so BoundariesOf can
    // binary-search them.
    for (std::vector<int>* positions : {&exonStarts_, &exonEnds_}) {
        std::sort(positions->begin(), positions->end());
        positions->erase(std::unique(positions->begin(), positions->end()), positions->end());
    }
}

ChromosomeCircles::GeneNames ChromosomeCircles::GeneOf(const std::string& isoform) const {
    auto found = geneOfIsoform_.find(isoform);
    return found == geneOfIsoform_.end() ? GeneNames{} : found->second;
}

BoundaryMatch ChromosomeCircles::BoundariesOf(const PredictedJunction& junction) const {
    const bool start = Contains(exonStarts_, junction.start), end = Contains(exonEnds_, junction.end);
    return start && end ? BoundaryMatch::Both
           : start      ? BoundaryMatch::Start
           : end        ? BoundaryMatch::End
                        : BoundaryMatch::None;
}

JunctionCircles ChromosomeCircles::Of(const PredictedJunction& junction, const std::string* sequence) const {
    JunctionCircles circles;
    circles.junction = junction;
    const std::vector<FeatureSpan> genes = genes_.Overlapping(junction.start, junction.end);
    const SiteStructures found =
        FindSiteStructuresOfGenes(model_, type_, {junction.chrom, junction.start, junction.end}, genes);
    std::set<bool> strands;
    for (const auto& [isoform, plus] : found.strandByIsoform) strands.insert(plus);
    // A '.' junction takes the strand of its isoforms only when all of them agree; mixed or absent
    // strands stay '.'.
    circles.strand = junction.strand != '.' ? junction.strand
                     : strands.size() == 1  ? (*strands.begin() ? '+' : '-')
                                            : '.';
    std::set<std::string> geneNames;
    for (const auto& [name, structure] : found.structureByEntry) {
        JunctionEntry entry;
        entry.name = name;
        const std::vector<std::string> isoforms = SplitText(name, '&');
        entry.firstIsoform = isoforms.front();
        entry.isoforms = static_cast<int>(isoforms.size());
        LayOut(SegmentsOf(structure), entry);
        // Stays true only when the circle has a strand and every isoform lies on the opposite one;
        // an isoform with no recorded strand counts as plus.
        bool allOther = circles.strand != '.';
        for (const std::string& isoform : isoforms) {
            auto strand = found.strandByIsoform.find(isoform);
            const bool plus = strand == found.strandByIsoform.end() || strand->second;
            allOther = allOther && plus != (circles.strand == '+');
            const GeneNames gene = GeneOf(isoform);
            // A set, so the gene names end up sorted and each listed once.
            if (gene.name) geneNames.insert(*gene.name);
        }
        entry.otherStrand = allOther;
        const GeneNames gene = GeneOf(entry.firstIsoform);
        // The entry's gene comes from its first isoform alone.
        if (gene.id) {
            entry.geneId = *gene.id;
            entry.geneName = *gene.name;
        }
        circles.isoforms += entry.isoforms;
        // One exonic entry makes the whole junction exon type.
        if (entry.exonic) circles.type = JunctionType::Exon;
        circles.entries.push_back(std::move(entry));
    }
    // Not exonic: intergenic when no gene overlaps, else intron.
    if (circles.type != JunctionType::Exon)
        circles.type = genes.empty() ? JunctionType::Intergenic : JunctionType::Intron;
    circles.genes.assign(geneNames.begin(), geneNames.end());
    circles.boundaries = BoundariesOf(junction);
    if (sequence) circles.motif = JunctionMotif(*sequence, junction);
    return circles;
}

}  // namespace tallowby
