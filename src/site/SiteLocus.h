#pragma once
// The genes around a site, as the linear structure viewer draws them: the genes that overlap the
// site, a number of neighbours on each side and every gene within a margin, each with its
// transcripts, their names, strands and parts. A SiteLocus is a copy: it stays valid, and keeps
// saying the same thing, after the model it came from is reloaded with another chromosome.
//
// Coordinates are the gene model's: starts 0-based, ends as in the file, a part covers [start, end).
//
// Use: SiteLocus locus = FindViewerLocus(session.annotation, session.inputs.annotationType, {chrom, start, end});

#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "site/SitePipeline.h"

#include <climits>
#include <string>
#include <vector>

namespace tallowby {

struct LocusTranscript {
    std::string name;
    bool plusStrand = true;  // the strand registered for its name, else the transcript line's
    // In ascending position, with an intron part inserted wherever two parts leave a gap.
    std::vector<StructurePart> parts;
};

struct LocusGene {
    std::string name;
    FeatureSpan span;                          // as the model holds it
    std::vector<LocusTranscript> transcripts;  // in model order; empty when the gene has none
};

struct SiteLocus {
    std::vector<LocusGene> genes;  // in lookup order: neighbours, then the margin to the right, then to the left
    // Smallest start and largest end over every part drawn; INT_MAX and 0 when there is no part.
    int rangeLo = INT_MAX;
    int rangeHi = 0;
    [[nodiscard]] bool HasParts() const { return rangeLo <= rangeHi; }
};

// The genes around `site` in `model`: the last gene starting before the site's end with
// `neighbours` genes on each side of it, every gene starting before end + margin, and every gene
// ending after start - margin; each gene once. AnnotationType::Gff3 turns a minus-strand
// transcript's parts, which that reader keeps in transcript order, to ascending order. A
// chromosome the model does not hold gives an empty locus.
[[nodiscard]] SiteLocus FindSiteLocus(const AnnotationModel& model, AnnotationType annotationType,
                                      const SiteRange& site, int margin, int neighbours);

// What the structure viewer shows: FindSiteLocus with a margin of twice the site length below 1000
// bases and of the site length otherwise, and 3 neighbours.
[[nodiscard]] SiteLocus FindViewerLocus(const AnnotationModel& model, AnnotationType annotationType,
                                        const SiteRange& site);

}  // namespace tallowby
