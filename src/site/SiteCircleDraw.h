#pragma once
// Drawing a site's circles, from the site form's draw type Circle and from `tallowby-cli site`
// alike: the site and the annotation checked, the site's chromosome read, its circles computed, the
// isoforms chosen, then drawn through R with the circle format.
//
// Use: std::optional<DrawOutcome> outcome = DrawSiteCircles(request, target, chooseIsoforms);

#include "formats/DrawingFormats.h"
#include "genome/AnnotationModel.h"
#include "site/CircleDrawing.h"
#include "site/CurrentSite.h"
#include "site/SitePipeline.h"

#include <functional>
#include <optional>
#include <string>

namespace tallowby {

struct SiteCircleRequest {
    CurrentSite site;  // as typed, with the numbers read from it
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
};

// What the drawing fills and draws with: the caller's gene model and site pipeline (the isoform
// choice reads the pipeline), and the formats (circle format, picture format) and tool paths, read
// after the choice.
struct SiteCircleTarget {
    AnnotationModel& model;
    SitePipelineState& pipeline;
    const DrawingFormats& formats;
    const ToolPathChoice& toolPaths;
};

// Chooses the isoform circles of the pipeline and confirms their order (ConfirmDrawOrder); false
// when the choice was given up or refused (after its message).
using IsoformChoice = std::function<bool()>;

// The checks, the load and the circles of the site, ready for a choice. False after the message of
// the check or load that failed.
[[nodiscard]] bool PrepareSiteCircles(const SiteCircleRequest& request, const SiteCircleTarget& target);

// PrepareSiteCircles, the choice, then the drawing. Nothing when a check or the load failed, or the
// choice was given up.
[[nodiscard]] std::optional<DrawOutcome> DrawSiteCircles(const SiteCircleRequest& request,
                                                         const SiteCircleTarget& target,
                                                         const IsoformChoice& chooseIsoforms);

}  // namespace tallowby
