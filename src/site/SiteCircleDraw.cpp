/*
 * Runs a site's circle drawing in a fixed order: the checks and annotation load, the circles
 * computed into the pipeline, the caller's isoform choice, then the drawing with settings read
 * from the formats.
 */
#include "site/SiteCircleDraw.h"

#include "site/SiteDraw.h"

namespace tallowby {

bool PrepareSiteCircles(const SiteCircleRequest& request, const SiteCircleTarget& target) {
    if (!CheckSiteAndLoadAnnotation(request.site, request.annotationPath, request.annotationType, target.model))
        return false;
    ComputeSiteCircles(target.pipeline, request.site, target.model, request.annotationType);
    return true;
}

std::optional<DrawOutcome> DrawSiteCircles(const SiteCircleRequest& request, const SiteCircleTarget& target,
                                           const IsoformChoice& chooseIsoforms) {
    // The choice runs only after the circles are computed, because it reads the pipeline that
    // computation fills.
    if (!PrepareSiteCircles(request, target) || !chooseIsoforms()) return std::nullopt;
    return DrawChosenCircles(target.pipeline, request.site, SiteDrawSettings(target.formats, target.toolPaths));
}

}  // namespace tallowby
