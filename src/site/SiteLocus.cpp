// The genes around a site for the linear viewer, copied out of the gene model with everything the
// pictures need, so that a viewer window never reads the model again.

#include "site/SiteLocus.h"

#include "site/GeneSearch.h"

#include <algorithm>

namespace tallowby {

namespace {

// The chosen genes, each once, in the order they were first chosen.
std::vector<FeatureSpan> GenesAround(const std::vector<FeatureSpan>& genes, const SiteRange& site, int margin,
                                     int neighbours) {
    // Each gene is kept once, compared by start, end, id and strand; the linear scan in add keeps
    // the order in which genes were first chosen.
    std::vector<FeatureSpan> chosen;
    auto add = [&chosen](const FeatureSpan& gene) {
        auto same = [&gene](const FeatureSpan& g) {
            return g.start == gene.start && g.end == gene.end && g.id == gene.id && g.strand == gene.strand;
        };
        if (std::none_of(chosen.begin(), chosen.end(), same)) chosen.push_back(gene);
    };
    const int count = static_cast<int>(genes.size());
    // The checks below treat a negative k as no gene starting before the site's end.
    const int k = LastGeneStartingBefore(genes, site.end);
    auto at = [&genes](int i) -> const FeatureSpan& { return genes[static_cast<size_t>(i)]; };
    // Neighbours are k - neighbours through k + neighbours, clipped to the list: with k = 1 and 3
    // neighbours, genes 0 to 4.
    for (int e = -neighbours; e <= neighbours; ++e)
        if (k + e >= 0 && k + e < count) add(at(k + e));
    // Computed in long long so that end + margin cannot overflow int; the loop stops at the first
    // gene starting at or past the limit, so it relies on ascending start order.
    const long long rightLimit = static_cast<long long>(site.end) + margin;
    for (int i = std::max(k, 0); i < count && at(i).start < rightLimit; ++i) add(at(i));
    if (k >= 0) {
        // Runs only when k names a gene: byEnd is read from index k down to 0, and the walk stops
        // at the first entry ending at or before start - margin.
        const std::vector<FeatureSpan> byEnd = CandidatesByEnd(genes, k);
        const long long leftLimit = static_cast<long long>(site.start) - margin;
        for (int i = k; i >= 0 && byEnd[static_cast<size_t>(i)].end > leftLimit; --i)
            add(byEnd[static_cast<size_t>(i)]);
    }
    return chosen;
}

// A transcript's parts in ascending position with the introns between them, widening the range.
std::vector<StructurePart> DrawnParts(const AnnotationModel& model, AnnotationType annotationType,
                                      const FeatureSpan& transcript, SiteLocus& locus) {
    // Every part walked widens the one locus range shared by all transcripts of all chosen genes,
    // so rangeLo and rangeHi cover every drawn part.
    const std::vector<StructurePart> walk = PartsInWalkOrder(model, annotationType, transcript);
    std::vector<StructurePart> drawn;
    for (size_t i = 0; i < walk.size(); ++i) {
        locus.rangeLo = std::min(locus.rangeLo, walk[i].start);
        locus.rangeHi = std::max(locus.rangeHi, walk[i].end);
        // An intron fills a gap only: parts [100, 200) and [250, 300) get [200, 250) between them,
        // with the later part's strand; touching or overlapping parts get none.
        if (i > 0 && walk[i - 1].end < walk[i].start)
            drawn.push_back({walk[i - 1].end, walk[i].start, kTypeIntron, walk[i].strand});
        drawn.push_back(walk[i]);
    }
    return drawn;
}

}  // namespace

SiteLocus FindSiteLocus(const AnnotationModel& model, AnnotationType annotationType, const SiteRange& site, int margin,
                        int neighbours) {
    SiteLocus locus;
    for (const FeatureSpan& span : GenesAround(GenesOf(model, site.chrom), site, margin, neighbours)) {
        LocusGene gene{model.NameOfId(span.id), span, {}};
        auto transcripts = model.transcriptsByGene.find(span.id);
        // A gene with no entry in transcriptsByGene keeps an empty transcript list and adds
        // nothing to the range.
        if (transcripts != model.transcriptsByGene.end())
            for (const FeatureSpan& transcript : transcripts->second)
                gene.transcripts.push_back({model.NameOfId(transcript.id),
                                            model.StrandOfId(transcript.id, transcript.strand),
                                            DrawnParts(model, annotationType, transcript, locus)});
        locus.genes.push_back(std::move(gene));
    }
    return locus;
}

SiteLocus FindViewerLocus(const AnnotationModel& model, AnnotationType annotationType, const SiteRange& site) {
    const int length = site.end - site.start;
    // A 300-base site gets a margin of 600, and a 5000-base site a margin of 5000.
    const int margin = length < 1000 ? 2 * length : length;
    return FindSiteLocus(model, annotationType, site, margin, 3);
}

}  // namespace tallowby
