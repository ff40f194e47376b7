// The circle that back-splicing between a site's ends forms from each overlapping isoform: the
// isoform's parts clipped to the site, the introns between them and, where the site reaches past
// the transcript, intergenic stretches.

#include "base/Text.h"
#include "site/GeneSearch.h"
#include "site/SitePipeline.h"

#include <algorithm>

namespace tallowby {

namespace {

bool Overlaps(const StructurePart& part, int start, int end) { return start < part.end && part.start < end; }

// The structure text of one transcript, or "" when the site misses its parts outside any gap.
// clipped is scratch room, reused from transcript to transcript.
std::string StructureText(const AnnotationModel& model, const std::vector<StructurePart>& parts, int start, int end,
                          std::vector<StructurePart>& overlapping, std::vector<StructurePart>& clipped) {
    clipped.clear();
    if (parts.empty()) return {};
    bool leading = Overlaps(parts.front(), start, end) && start < parts.front().start;
    bool trailing = Overlaps(parts.back(), start, end) && end > parts.back().end;
    for (const StructurePart& part : parts) {
        if (!Overlaps(part, start, end)) continue;
        overlapping.push_back(part);
        clipped.push_back({std::max(start, part.start), std::min(end, part.end), part.type, part.strand});
    }
    if (clipped.empty()) {
        for (size_t i = 1; i < parts.size(); ++i)
            if (parts[i - 1].end <= start && parts[i].start >= end) return Format("intron\t%d\n", end - start);
        return {};
    }
    std::string text;
    if (clipped.front().start > start)
        AppendPieces(text, leading ? "intergenic" : "intron", '\t', clipped.front().start - start, '\n');
    for (size_t k = 0; k < clipped.size(); ++k) {
        if (k >= 1 && clipped[k].start > clipped[k - 1].end)
            AppendPieces(text, "intron\t", clipped[k].start - clipped[k - 1].end, '\n');
        AppendPieces(text, model.TypeNameOf(clipped[k].type), '\t', clipped[k].end - clipped[k].start, '\n');
    }
    if (clipped.back().end < end)
        AppendPieces(text, trailing ? "intergenic" : "intron", '\t', end - clipped.back().end, '\n');
    return text;
}

// Isoforms with the same text share one entry, named by their names in ascending id joined by "&".
// geneById: transcript id -> its gene's id.
void MergeIntoEntries(const AnnotationModel& model, const std::map<int, std::string>& textById,
                      const std::map<int, int>& geneById, SiteStructures& found) {
    std::map<std::string_view, std::string> entryByText;  // views of textById's texts
    for (const auto& [id, text] : textById) {
        const std::string& name = model.NameOfId(id);
        std::string& entry = entryByText[text];
        if (!entry.empty()) entry += '&';
        entry += name;
        found.strandByIsoform[name] = model.StrandOfName(name, true);
        auto gene = geneById.find(id);
        if (gene != geneById.end()) found.geneByIsoform[name] = model.GeneNameOf(gene->second);
    }
    for (const auto& [text, entry] : entryByText) found.structureByEntry.emplace(entry, text);
}

// PartsInWalkOrder without a copy where none is needed: the stored parts, or (GFF3's minus strand)
// the reversed ones in scratch. A batch walks them for every junction.
const std::vector<StructurePart>& WalkParts(const AnnotationModel& model, AnnotationType type,
                                            const FeatureSpan& transcript, std::vector<StructurePart>& scratch) {
    static const std::vector<StructurePart> kNone;
    auto found = model.partsByTranscript.find(transcript.id);
    const std::vector<StructurePart>& stored = found == model.partsByTranscript.end() ? kNone : found->second;
    if (type != AnnotationType::Gff3 || transcript.strand) return stored;
    scratch.assign(stored.rbegin(), stored.rend());
    return scratch;
}

// geneById: the gene of each transcript appended.
void AppendTranscriptsOf(const AnnotationModel& model, const std::vector<FeatureSpan>& genes,
                         std::vector<FeatureSpan>& overlap, std::map<int, int>& geneById) {
    const auto& transcripts = model.transcriptsByGene;
    for (const FeatureSpan& gene : genes) {
        auto found = transcripts.find(gene.id);
        if (found == transcripts.end()) continue;
        overlap.insert(overlap.end(), found->second.begin(), found->second.end());
        for (const FeatureSpan& transcript : found->second) geneById.emplace(transcript.id, gene.id);
    }
}

}  // namespace

SiteStructures FindSiteStructures(const AnnotationModel& model, AnnotationType annotationType, const SiteRange& site) {
    return FindSiteStructuresOfGenes(model, annotationType, site,
                                     OverlappingGenes(GenesOf(model, site.chrom), site.start, site.end));
}

SiteStructures FindSiteStructuresOfGenes(const AnnotationModel& model, AnnotationType annotationType,
                                         const SiteRange& site, const std::vector<FeatureSpan>& overlappingGenes) {
    SiteStructures found;
    found.lookupSite = site;
    std::map<int, int> geneById;
    AppendTranscriptsOf(model, overlappingGenes, found.overlapTranscripts, geneById);
    std::map<int, std::string> textById;
    std::vector<StructurePart> reversed, overlapping, clipped;
    for (const FeatureSpan& transcript : found.overlapTranscripts) {
        overlapping.clear();
        std::string text = StructureText(model, WalkParts(model, annotationType, transcript, reversed), site.start,
                                         site.end, overlapping, clipped);
        if (!overlapping.empty()) {
            auto& kept = found.overlapPartsByTranscript[model.NameOfId(transcript.id)];
            kept.insert(kept.end(), overlapping.begin(), overlapping.end());
        }
        if (!text.empty()) textById[transcript.id] = std::move(text);
    }
    MergeIntoEntries(model, textById, geneById, found);
    return found;
}

}  // namespace tallowby
