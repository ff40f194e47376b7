#pragma once
// The steps of drawing a site's circles that the site form and the CLI share. Each takes the
// records it reads and writes; the form and the CLI pass their own (session.site, session.sitePipeline,
// session.annotation, session.inputs, session.chromosomeLengths).
//
// Use: StoreSiteFields(site, chrom, start, end);
//      if (CheckSiteAndLoadAnnotation(site, path, type, model)) {
//          ComputeSiteCircles(pipeline, site, model, type); <choose>; DrawChosenCircles(pipeline, site, settings);
//      }

#include "formats/DrawingFormats.h"
#include "genome/ChromosomeLengthIndex.h"
#include "genome/DatabaseFormat.h"
#include "site/CircleDrawing.h"
#include "site/CurrentSite.h"
#include "site/SitePipeline.h"

#include <string>
#include <vector>

namespace tallowby {

// The site from the three field texts (numbers by the clamping decimal conversion).
void StoreSiteFields(CurrentSite& site, const std::string& chrom, const std::string& startText,
                     const std::string& endText);

// Checks the site and the annotation file, checks its type against its name, and loads the site's
// chromosome into the model. False after the failing check's message.
[[nodiscard]] bool CheckSiteAndLoadAnnotation(const CurrentSite& site, const std::string& annotationPath,
                                              AnnotationType annotationType, AnnotationModel& model);

// Checks the site and the database, and makes sure the length of the site's chromosome is in the
// index and holds the site. False after the failing check's message.
[[nodiscard]] bool CheckSiteAndMeasureChromosome(ChromosomeLengthIndex& lengths, const CurrentSite& site,
                                                 const DatabaseChoice& database);

// The circles of the site and their first draw order (every entry 1); the chooser is to run next.
void ComputeSiteCircles(SitePipelineState& pipeline, const CurrentSite& site, const AnnotationModel& model,
                        AnnotationType annotationType);

// After the chooser's OK: sets every entry's draw order to -1, then 0, 1, 2... for the chosen
// entries in list order. An empty choice is refused while the site has entries
// ("Please choose at least one isoform"). True when accepted.
[[nodiscard]] bool ConfirmDrawOrder(SitePipelineState& pipeline, const std::vector<std::string>& chosen);

// What a drawing takes from the circle format, the picture format and the tool paths.
[[nodiscard]] DrawSettings SiteDrawSettings(const DrawingFormats& formats, const ToolPathChoice& toolPaths);

// Draws the chosen circles of the site (drawSite := the site).
[[nodiscard]] DrawOutcome DrawChosenCircles(SitePipelineState& pipeline, const CurrentSite& site,
                                            const DrawSettings& settings);

}  // namespace tallowby
