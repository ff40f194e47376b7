/*
 * Carries out the site-drawing steps on records the caller passes in. The typed fields are stored
 * and parsed, then checked against the database or the annotation. The circles are computed into
 * the pipeline with every entry at order 1, the chooser's picks are turned into draw orders, and
 * the chosen entries are drawn with settings taken from the formats. ConfirmDrawOrder must come
 * after ComputeSiteCircles, because it overwrites the order that step sets.
 */
#include "site/SiteDraw.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "genome/AnnotationLoad.h"
#include "genome/ReferenceChecks.h"
#include "genome/ReferenceReading.h"

namespace tallowby {

void StoreSiteFields(CurrentSite& site, const std::string& chrom, const std::string& startText,
                     const std::string& endText) {
    site.siteChrom = chrom;
    site.siteStartText = startText;
    site.siteEndText = endText;
    // The texts are kept as typed, while the checks and the drawing use the parsed numbers.
    site.siteStart = ParseSiteNumber(startText);
    site.siteEnd = ParseSiteNumber(endText);
}

namespace {
bool CheckTypedSite(const CurrentSite& site) {
    return CheckSite(site.siteChrom, site.siteStartText, site.siteEndText, site.siteStart, site.siteEnd);
}
}  // namespace

bool CheckSiteAndMeasureChromosome(ChromosomeLengthIndex& lengths, const CurrentSite& site,
                                   const DatabaseChoice& database) {
    if (!CheckTypedSite(site)) return false;
    if (!CheckInput(database.path, "database file", InputKind::File)) return false;
    {
        // The status text lasts only through the read, because the scope closes before the range
        // check.
        StatusWhile reading("Reading database.");
        if (!EnsureChromosomeLength(lengths, database, site.siteChrom)) return false;
    }
    return CheckSiteInLengthIndex(lengths, database.path, site.siteChrom, site.siteStart, site.siteEnd);
}

bool CheckSiteAndLoadAnnotation(const CurrentSite& site, const std::string& annotationPath,
                                AnnotationType annotationType, AnnotationModel& model) {
    if (!CheckTypedSite(site)) return false;
    if (!CheckInput(annotationPath, "gene annotation file", InputKind::File)) return false;
    if (!CheckAnnotationFileType(annotationType, AnnotationFileExtension(annotationPath))) return false;
    StatusWhile reading("reading annotation file...");
    return LoadAnnotation(model, annotationPath, annotationType, site.siteChrom, ChromosomePurpose::Site);
}

void ComputeSiteCircles(SitePipelineState& pipeline, const CurrentSite& site, const AnnotationModel& model,
                        AnnotationType annotationType) {
    const SiteRange range{site.siteChrom, site.siteStart, site.siteEnd};
    // Assigning through the SiteStructures base replaces only the structures; drawSite and
    // drawOrder are set by the next lines.
    static_cast<SiteStructures&>(pipeline) = FindSiteStructures(model, annotationType, range);
    pipeline.drawSite = range;
    pipeline.drawOrder.clear();
    for (const auto& entry : pipeline.structureByEntry) pipeline.drawOrder[entry.first] = 1;
}

bool ConfirmDrawOrder(SitePipelineState& pipeline, const std::vector<std::string>& chosen) {
    // Every entry first becomes -1, so only the chosen ones end at 0 or above: with chosen
    // {"b","a"}, b gets 0, a gets 1, and every other entry keeps -1.
    for (auto& entry : pipeline.drawOrder) entry.second = -1;
    // The reset to -1 has already happened when a choice is refused; an empty choice is accepted
    // only when there are no entries.
    if (chosen.empty() && !pipeline.drawOrder.empty()) {
        ShowNotice("Please choose at least one isoform");
        return false;
    }
    for (size_t i = 0; i < chosen.size(); ++i) pipeline.drawOrder[chosen[i]] = static_cast<int>(i);
    return true;
}

DrawSettings SiteDrawSettings(const DrawingFormats& formats, const ToolPathChoice& toolPaths) {
    DrawSettings settings;
    settings.circleFraction = formats.circle.circleSpaceFraction;
    // The format stores these flags as numbers, and any non-zero value counts as on.
    settings.twoD = formats.circle.circleDraw2D != 0;
    settings.toolPaths = toolPaths;
    settings.picture.choice = formats.picture;
    settings.picture.mature = formats.circle.circleMature != 0;
    return settings;
}

DrawOutcome DrawChosenCircles(SitePipelineState& pipeline, const CurrentSite& site, const DrawSettings& settings) {
    // drawSite is set again here, so the drawing always uses the site passed in.
    pipeline.drawSite = {site.siteChrom, site.siteStart, site.siteEnd};
    return DrawSiteCircle(SiteCircleSet(pipeline), DrawKind::Site, settings);
}

}  // namespace tallowby
