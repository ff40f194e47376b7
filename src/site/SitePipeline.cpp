/*
 * Copies the drawn site, structure texts, draw order and each isoform's strand and gene from the
 * pipeline state into a new CircleSet.
 */
#include "site/SitePipeline.h"

namespace tallowby {

CircleSet SiteCircleSet(const SitePipelineState& state) {
    CircleSet circles;
    circles.site = state.drawSite;
    circles.structureByEntry = state.structureByEntry;
    circles.drawOrder = state.drawOrder;
    circles.strandByIsoform = state.strandByIsoform;
    circles.geneByIsoform = state.geneByIsoform;
    return circles;
}

}  // namespace tallowby
