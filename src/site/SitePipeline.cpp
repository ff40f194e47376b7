#include "site/SitePipeline.h"

#include "app/Records.h"

namespace tallowby {

SitePipelineState& SitePipeline() {
    static SitePipelineState state;
    return state;
}

void ResetSitePipeline() { SitePipeline() = SitePipelineState{}; }

CircleSet SiteCircleSet(const SitePipelineState& state) {
    CircleSet circles;
    circles.site = state.drawSite;
    circles.structureByEntry = state.structureByEntry;
    circles.drawOrder = state.drawOrder;
    circles.strandByIsoform = state.strandByIsoform;
    return circles;
}

namespace {
const RecordReset kReset{ResetSitePipeline};
}  // namespace

}  // namespace tallowby
