/*
 * Draws one site's circles for the query view. It loads the annotation of the site's chromosome,
 * computes the site's circles into the pipeline and asks the caller to choose isoforms. It then
 * draws using the site settings, with the sequence-specific values put in.
 */
#include "align/QueryCircleDraw.h"

#include "base/Messages.h"
#include "genome/AnnotationLoad.h"
#include "site/SiteDraw.h"

namespace tallowby {

bool LoadDrawingAnnotation(AnnotationModel& model, const std::string& annotationPath, AnnotationType annotationType,
                           const std::string& chrom) {
    StatusWhile reading("reading annotation file...");
    return LoadAnnotation(model, annotationPath, annotationType, chrom, ChromosomePurpose::Sequence);
}

DrawSettings QueryDrawSettings(const DrawingFormats& formats, const ToolPathChoice& toolPaths) {
    // These are the site drawing settings with the sequence view's space fraction and gene radius
    // substituted.
    DrawSettings settings = SiteDrawSettings(formats, toolPaths);
    settings.sequenceFraction = formats.sequence.sequenceSpaceFraction;
    settings.geneRadius = formats.sequence.sequenceGeneRadius;
    return settings;
}

DrawOutcome DrawQueryCircles(SitePipelineState& pipeline, const SiteRange& site, int sequenceCount,
                             const DrawSettings& settings) {
    // The site is set on the pipeline first, and the circle set is then taken from that pipeline.
    pipeline.drawSite = site;
    CircleSet circles = SiteCircleSet(pipeline);
    circles.sequenceCount = sequenceCount;
    return DrawSiteCircle(circles, DrawKind::Sequence, settings);
}

std::optional<DrawOutcome> DrawQueriesOnCircles(const QueryCircleDrawing& drawing, const QueryCircleDrawTarget& target,
                                                const IsoformChoice& chooseIsoforms) {
    const SiteKey& site = drawing.site;
    if (!LoadDrawingAnnotation(target.model, target.annotationPath, target.annotationType, site.chrom))
        return std::nullopt;
    const CurrentSite current{site.chrom, std::to_string(site.start), std::to_string(site.end), site.start, site.end};
    ComputeSiteCircles(target.pipeline, current, target.model, target.annotationType);
    // Isoforms are chosen only after the circles are computed; declining gives no outcome, as does
    // a failed annotation load.
    if (!chooseIsoforms()) return std::nullopt;
    return DrawQueryCircles(target.pipeline, {site.chrom, site.start, site.end},
                            static_cast<int>(drawing.circles.size()),
                            QueryDrawSettings(target.formats, target.toolPaths));
}

}  // namespace tallowby
