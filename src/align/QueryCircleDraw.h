#pragma once
// Drawing chosen queries on the circles of their site through R (kind Sequence): the site's
// structures computed in the site pipeline, the isoforms chosen, then the fit check of both formats
// and 3D_seq.R / 2D_seq.R writing circle_seq.pdf into the site folder.
//
// Use: std::optional<DrawOutcome> outcome = DrawQueriesOnCircles(drawing, target, chooseIsoforms);

#include "align/SequenceDrawing.h"
#include "formats/DrawingFormats.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "site/CircleDrawing.h"
#include "site/SiteCircleDraw.h"
#include "site/SitePipeline.h"

#include <functional>
#include <optional>
#include <string>

namespace tallowby {

// The site's chromosome of the annotation, read for a drawing of chosen queries; false after the
// loader's message.
[[nodiscard]] bool LoadDrawingAnnotation(AnnotationModel& model, const std::string& annotationPath,
                                         AnnotationType annotationType, const std::string& chrom);

// What the drawing takes from the circle, sequence and picture formats and the tool paths.
[[nodiscard]] DrawSettings QueryDrawSettings(const DrawingFormats& formats, const ToolPathChoice& toolPaths);

// The chosen entries of the pipeline with `sequenceCount` query sequences on them, at `site`.
[[nodiscard]] DrawOutcome DrawQueryCircles(SitePipelineState& pipeline, const SiteRange& site, int sequenceCount,
                                           const DrawSettings& settings);

// What a drawing of chosen queries on their site's circles works on besides the drawing: the
// annotation the site's genes are read from, the gene model and site pipeline it fills (the caller's,
// which the isoform choice, an IsoformChoice of site/SiteCircleDraw.h, reads), and the formats and tool paths it draws
// with.
struct QueryCircleDrawTarget {
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    AnnotationModel& model;
    SitePipelineState& pipeline;
    const DrawingFormats& formats;  // read after the choice, so that a format changed meanwhile counts
    const ToolPathChoice& toolPaths;
};

// The drawing of chosen queries on their site's circles, from the form and the CLI alike: the site's
// chromosome of the annotation read, the site's circles computed, the isoforms chosen, then drawn.
// Nothing when the annotation could not be read or the choice was given up.
[[nodiscard]] std::optional<DrawOutcome> DrawQueriesOnCircles(const QueryCircleDrawing& drawing,
                                                              const QueryCircleDrawTarget& target,
                                                              const IsoformChoice& chooseIsoforms);

}  // namespace tallowby
