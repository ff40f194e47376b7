#pragma once
// Drawing chosen queries on the circles of their site through R (kind Sequence): the site's
// structures computed in the site pipeline, the isoforms chosen, then the fit check of both formats
// and 3D_seq.R / 2D_seq.R writing circle_seq.pdf into the site folder.
//
// Use: if (LoadDrawingAnnotation(...)) { ComputeSiteCircles(...); <choose>; DrawQueryCircles(...); }

#include "formats/CircleFormat.h"
#include "formats/SequenceFormat.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "site/CircleDrawing.h"
#include "site/SitePipeline.h"

#include <string>

namespace tallowby {

// The site's chromosome of the annotation, read for a drawing of chosen queries; false after the
// loader's message.
[[nodiscard]] bool LoadDrawingAnnotation(AnnotationModel& model, const std::string& annotationPath,
                                         AnnotationType annotationType, const std::string& chrom);

// What the drawing takes from both formats and the tool paths.
[[nodiscard]] DrawSettings QueryDrawSettings(const CircleFormat& circleFormat, const SequenceFormat& sequenceFormat,
                                             const ToolPathChoice& toolPaths);

// The chosen entries of the pipeline with `sequenceCount` query sequences on them, at `site`.
[[nodiscard]] DrawOutcome DrawQueryCircles(SitePipelineState& pipeline, const SiteRange& site, int sequenceCount,
                                           const DrawSettings& settings);

}  // namespace tallowby
