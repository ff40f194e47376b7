#include "align/QueryCircleDraw.h"

#include "app/Messages.h"
#include "genome/AnnotationLoad.h"

namespace tallowby {

bool LoadDrawingAnnotation(AnnotationModel& model, const std::string& annotationPath, AnnotationType annotationType,
                           const std::string& chrom) {
    StatusWhile reading("reading annotation file...");
    return LoadAnnotation(model, annotationPath, annotationType, chrom, ChromosomePurpose::Sequence);
}

DrawSettings QueryDrawSettings(const CircleFormat& circleFormat, const SequenceFormat& sequenceFormat,
                               const ToolPathChoice& toolPaths) {
    DrawSettings settings;
    settings.circleFraction = circleFormat.circleSpaceFraction;
    settings.twoD = circleFormat.circleDraw2D != 0;
    settings.sequenceFraction = sequenceFormat.sequenceSpaceFraction;
    settings.geneRadius = sequenceFormat.sequenceGeneRadius;
    settings.toolPaths = toolPaths;
    return settings;
}

DrawOutcome DrawQueryCircles(SitePipelineState& pipeline, const SiteRange& site, int sequenceCount,
                             const DrawSettings& settings) {
    pipeline.drawSite = site;
    CircleSet circles = SiteCircleSet(pipeline);
    circles.sequenceCount = sequenceCount;
    return DrawSiteCircle(circles, DrawKind::Sequence, settings);
}

}  // namespace tallowby
