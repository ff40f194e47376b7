#include "genome/GeneModelBuild.h"

#include <algorithm>
#include <climits>
#include <map>

namespace tallowby {

namespace {

struct ExonUse {
    int start, end;
    bool strand;
    bool free = true;
};

// A stable sort for the few pieces of one transcript, mostly in order already: unlike
// std::stable_sort it asks for no buffer, and a model sorts the pieces of every transcript.
template <typename Item, typename Before>
void SortFewStably(std::vector<Item>& items, Before before) {
    for (size_t i = 1; i < items.size(); ++i) {
        Item item = items[i];
        size_t j = i;
        for (; j > 0 && before(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

// A transcript's exons once each by their bounds, in bound order (an exon listed twice keeps its
// first line's strand). A transcript has few exons: a sorted vector beats a tree of them. Filled
// again for each transcript, it keeps its room.
class ExonSet {
public:
    void Fill(const std::vector<StructurePart>& parts) {
        exons_.clear();
        for (const StructurePart& part : parts)
            if (part.type == kTypeExon) exons_.push_back({part.start, part.end, part.strand});
        SortFewStably(exons_, Before);
        exons_.erase(std::unique(exons_.begin(), exons_.end(),
                                 [](const ExonUse& a, const ExonUse& b) { return !Before(a, b) && !Before(b, a); }),
                     exons_.end());
    }
    ExonUse* Find(int start, int end) {
        const ExonUse key{start, end, true};
        auto found = std::lower_bound(exons_.begin(), exons_.end(), key, Before);
        return found != exons_.end() && found->start == start && found->end == end ? &*found : nullptr;
    }
    std::vector<ExonUse>& All() { return exons_; }

private:
    static bool Before(const ExonUse& a, const ExonUse& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    }
    std::vector<ExonUse> exons_;
};

// One CDS piece against the exons: an exon of exactly its bounds takes it whole; otherwise each
// overlapping exon that holds it at one or both ends gives the UTR pieces beside it.
void PlaceCds(const StructurePart& cds, ExonSet& exons, std::vector<StructurePart>& result) {
    ExonUse* exact = exons.Find(cds.start, cds.end);
    if (exact && exact->free) {
        result.push_back(cds);
        exact->free = false;
        return;
    }
    for (ExonUse& exon : exons.All()) {
        int xs = exon.start, xe = exon.end;
        if (!(xs <= cds.end && cds.start <= xe)) continue;
        auto utr = [&](int from, int to) { result.push_back({from, to, kTypeUtr, exon.strand}); };
        if (xs == cds.start && cds.end < xe) {
            result.push_back(cds);
            utr(cds.end, xe);
        } else if (xs < cds.start && xe == cds.end) {
            utr(xs, cds.start);
            result.push_back(cds);
        } else if (xs < cds.start && cds.end < xe) {
            utr(xs, cds.start);
            result.push_back(cds);
            utr(cds.end, xe);
        } else {
            continue;
        }
        exon.free = false;
    }
}

using PositionRefs = std::vector<std::pair<int, ExonRef>>;

// Fills an empty boundary index from (position, exon) pairs: positions in order, each position's
// exons in the order they were listed. Built in order, the index takes each position in one step.
void FillIndex(std::map<int, std::vector<ExonRef>>& index, PositionRefs& refs) {
    std::stable_sort(refs.begin(), refs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < refs.size();) {
        size_t j = i;
        while (j < refs.size() && refs[j].first == refs[i].first) ++j;
        std::vector<ExonRef>& exons = index.try_emplace(index.end(), refs[i].first)->second;
        for (size_t k = i; k < j; ++k) exons.push_back(refs[k].second);
        i = j;
    }
}

}  // namespace

namespace {

// DeriveCdsAndUtrParts into result, with the exon set's room reused from transcript to transcript.
void DeriveInto(const std::vector<StructurePart>& parts, ExonSet& exons, std::vector<StructurePart>& result) {
    exons.Fill(parts);
    result.clear();
    for (const StructurePart& part : parts)
        if (part.type == kTypeCds) PlaceCds(part, exons, result);
    for (const StructurePart& part : parts) {
        if (part.type != kTypeExon) continue;
        ExonUse& exon = *exons.Find(part.start, part.end);
        if (!exon.free) continue;
        result.push_back({part.start, part.end, kTypeUtr, part.strand});
        exon.free = false;  // an exon listed twice becomes one piece
    }
    SortFewStably(result, [](const StructurePart& a, const StructurePart& b) { return a.start < b.start; });
}

}  // namespace

std::vector<StructurePart> DeriveCdsAndUtrParts(const std::vector<StructurePart>& parts) {
    ExonSet exons;
    std::vector<StructurePart> result;
    DeriveInto(parts, exons, result);
    return result;
}

void BuildGtfExonIndex(AnnotationModel& model) {
    PositionRefs starts, ends;
    for (const auto& entry : model.partsByTranscript) {
        const int id = entry.first;  // named, not bound: the lambda below captures it
        const std::vector<StructurePart>& parts = entry.second;
        if (parts.empty()) continue;
        int number = 1;
        auto index = [&](const StructurePart& part) {
            if (part.type != kTypeExon) return;
            starts.push_back({part.start, {id, number}});
            ends.push_back({part.end, {id, number}});
            ++number;
        };
        if (parts.front().strand)
            std::for_each(parts.begin(), parts.end(), index);
        else
            std::for_each(parts.rbegin(), parts.rend(), index);
    }
    FillIndex(model.exonStartIndex, starts);
    FillIndex(model.exonEndIndex, ends);
}

void JoinGtfStopCodons(AnnotationModel& model, const std::map<int, std::vector<StructurePart>>& stopCodons) {
    std::vector<size_t> cdsByStart;  // indexes of the transcript's CDS pieces, by start
    for (const auto& [id, codons] : stopCodons) {
        std::vector<StructurePart>& parts = model.partsByTranscript[id];
        cdsByStart.clear();
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].type == kTypeCds) cdsByStart.push_back(i);
        auto byStart = [&](size_t a, size_t b) { return parts[a].start < parts[b].start; };
        std::sort(cdsByStart.begin(), cdsByStart.end(), byStart);
        for (const StructurePart& codon : codons) {
            // The last CDS piece starting at or before the codon's end is the only one it can touch.
            auto after = std::upper_bound(cdsByStart.begin(), cdsByStart.end(), codon.end,
                                          [&](int end, size_t i) { return end < parts[i].start; });
            if (after == cdsByStart.begin() || parts[*std::prev(after)].end < codon.start) {
                parts.push_back(codon);
                continue;
            }
            StructurePart& touched = parts[*std::prev(after)];
            touched.start = std::min(touched.start, codon.start);
            touched.end = std::max(touched.end, codon.end);
        }
    }
}

void BuildGtfModel(AnnotationModel& model, const std::string& chrom) {
    // A chromosome has tens of thousands of transcripts: their pieces are derived in reused room
    // and copied back into the room they were read into, which mostly holds them.
    ExonSet exons;
    std::vector<StructurePart> derived;
    for (auto& [id, parts] : model.partsByTranscript) {
        DeriveInto(parts, exons, derived);
        parts.assign(derived.begin(), derived.end());
        if (parts.empty()) continue;
        model.transcriptsByGene[model.GeneOfTranscript(id)].push_back(
            {parts.front().start, parts.back().end, id, parts.front().strand});
    }
    BuildGeneSpans(model, chrom);
}

void BuildRefFlatModel(AnnotationModel& model, const std::string& chrom) {
    for (auto& [id, parts] : model.partsByTranscript) {
        if (parts.empty()) continue;
        // A transcript named on several lines (one name at two loci of the chromosome) has its pieces
        // in line order: they are put in genomic order, as the other formats have them, and its span
        // runs from the first start to the furthest end.
        std::stable_sort(parts.begin(), parts.end(),
                         [](const StructurePart& a, const StructurePart& b) { return a.start < b.start; });
        int end = parts.front().end;
        for (const StructurePart& part : parts) end = std::max(end, part.end);
        model.transcriptsByGene[model.GeneOfTranscript(id)].push_back(
            {parts.front().start, end, id, parts.front().strand});
    }
    BuildGeneSpans(model, chrom);
}

void BuildGeneSpans(AnnotationModel& model, const std::string& chrom) {
    for (const auto& [geneId, transcripts] : model.transcriptsByGene) {
        if (transcripts.empty()) continue;
        int start = INT_MAX, end = 0;
        for (const FeatureSpan& transcript : transcripts) {
            start = std::min(start, transcript.start);
            end = std::max(end, transcript.end);
        }
        model.genesByChrom[chrom].push_back({start, end, geneId, transcripts.front().strand});
    }
    SortGenesByStart(model);
}

void SortGenesByStart(AnnotationModel& model) {
    for (auto& [chrom, genes] : model.genesByChrom)
        std::stable_sort(genes.begin(), genes.end(),
                         [](const FeatureSpan& a, const FeatureSpan& b) { return a.start < b.start; });
}

}  // namespace tallowby
