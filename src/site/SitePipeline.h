#pragma once
// The circles of a site: the isoforms that overlap it, the circle each forms (its structure text),
// and, in the forms' record, which circles to draw in which order. The linear viewer's genes around
// a site are a value of their own (site/SiteLocus.h).
//
// Coordinates are the gene model's: starts 0-based, ends as in the file, a record covers
// [start, end). A site covers [site start, site end) and is compared with the model as it stands.
//
// Use: SiteStructures found = FindSiteStructures(model, "gtf", {"chr1", 100, 200});

#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "site/CircleSet.h"

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace tallowby {

// What the search for a site's circles found.
struct SiteStructures {
    SiteRange lookupSite;                         // the site searched
    std::vector<FeatureSpan> overlapTranscripts;  // transcripts of the overlapping genes, gene by gene
    // Entry name (isoform names joined by "&") -> structure text ("CDS\t120\nintron\t300\n...").
    std::map<std::string, std::string> structureByEntry;
    // Transcript name -> its parts that overlap the site, unclipped, in walk order.
    std::map<std::string, std::vector<StructurePart>> overlapPartsByTranscript;
    std::map<std::string, bool> strandByIsoform;  // name of every isoform in an entry -> its strand
    // Name of every isoform in an entry -> its gene's name as the annotation gives it (GTF gene_name,
    // GFF3 Name, else the gene id), for the drawings' titles.
    std::map<std::string, std::string> geneByIsoform;
};

// The forms' and the CLI's record of the site being drawn: the last search's result, the chooser's
// draw order and the site the drawing was prepared for. The session keeps one.
struct SitePipelineState : SiteStructures {
    std::map<std::string, int> drawOrder;  // entry name -> draw position; -1: not drawn
    SiteRange drawSite;                    // the site the current drawing was prepared for
};

// The site's circles for every overlapping isoform of the model's chromosome (isoforms giving the
// same circle share one entry). AnnotationType::Gff3 reverses a minus-strand transcript's parts,
// which that reader keeps in transcript order.
[[nodiscard]] SiteStructures FindSiteStructures(const AnnotationModel& model, AnnotationType annotationType,
                                                const SiteRange& site);

// The same, with the genes that overlap the site found beforehand, in OverlappingGenes' order
// (GeneSearch.h): a batch of sites looks them up in a GeneIndex.
[[nodiscard]] SiteStructures FindSiteStructuresOfGenes(const AnnotationModel& model, AnnotationType annotationType,
                                                       const SiteRange& site,
                                                       const std::vector<FeatureSpan>& overlappingGenes);

// The circles to draw: drawSite, the found entries with their draw order and strands.
[[nodiscard]] CircleSet SiteCircleSet(const SitePipelineState& state);

}  // namespace tallowby
