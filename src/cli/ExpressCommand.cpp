// tallowby-cli express: the expression tool's picture of a site as a BMP file: the linear and
// fusion expression values over the genes around the site, from the viewer window the form opens
// (it needs an X display; under Xvfb in tests).

#include "app/Session.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/SiteArgument.h"
#include "cli/ViewerPictureOptions.h"
#include "site/SiteDraw.h"
#include "site/SiteLocus.h"
#include "tools/Expression.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerKeys.h"

namespace tallowby {

namespace {

// Parsed values of express; zoom and pan count key presses, 0 meaning none, and a negative count
// presses the opposite key.
struct ExpressOptions {
    std::string annotation, site, linear, fusion, bmp, png;
    AnnotationType type = AnnotationType::Gff3;
    int zoom = 0, pan = 0;
};

ExpressOptions& Options() {
    static ExpressOptions options;
    return options;
}

int RunExpress(Session& session) {
    const ExpressOptions& options = Options();
    std::string chrom, start, end;
    // A --site that does not split into chromosome, start and end ends the run with 1 before
    // anything is loaded.
    if (!SplitSiteArgument(options.site, chrom, start, end)) return 1;
    FormState& state = session.inputs;
    state.annotationType = options.type;
    state.annotationPath = options.annotation;
    // The site goes into session.site first: PrepareExpressionView and the SiteRange below read it
    // from there, not from the split strings.
    StoreSiteFields(session.site, chrom, start, end);
    const ExpressionInputs inputs{options.annotation, state.annotationType, options.linear, options.fusion};
    ToolState& tools = session.tools;
    // It gets tools and session.annotation, which the window input below reads for the locus and
    // the two expression sets; a failure here gives exit 1 and no window.
    if (!PrepareExpressionView(session.site, inputs, tools, session.annotation, session.sitePipeline)) return 1;
    const SiteRange site{session.site.siteChrom, session.site.siteStart, session.site.siteEnd};
    // The linear switches in force set both the picture's switches and, through singleColour,
    // which viewer colours apply.
    const LinearSwitches format = AppliedLinearSwitches(session.formats.linear);
    ViewerCaptureRequest request;
    // The window opens in Express mode on the site, the annotation locus found around it, and the
    // linear and fusion expression values.
    request.window = StructureViewerInput{ViewerMode::Express,
                                          site,
                                          FindViewerLocus(session.annotation, state.annotationType, site),
                                          format,
                                          ViewerColoursInForce(session.formats, format.singleColour),
                                          {tools.linearExpression, tools.fusionExpression}};
    // The presses are replayed in the viewer before the picture is taken, so the capture shows the
    // zoomed and panned view.
    request.zoomPresses = options.zoom;
    request.panPresses = options.pan;
    request.bmpPath = options.bmp;
    request.pngPath = options.png;
    // Exit 0 only when a picture file was written.
    return CaptureViewerPicture(request).written ? 0 : 1;
}

const CliRegistration kExpress{[](CLI::App& root, CliRun& chosen) {
    CLI::App* sub = root.add_subcommand("express", "Write the expression picture of a site as a BMP or PNG file");
    ExpressOptions& options = Options();
    sub->add_option("--annotation", options.annotation, "Gene annotation file")->required()->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--site", options.site, "The site, CHROM:START-END")->required();
    sub->add_option("--linear", options.linear, "Linear expression file: chromosome, position, value (TABs)")
        ->transform(AbsolutePath());
    sub->add_option("--fusion", options.fusion, "Fusion (back-splice) expression file, the same columns")
        ->transform(AbsolutePath());
    AddViewerPictureOptions(*sub, options.bmp, options.png, PictureNeed::Required);
    // Bounded by the viewer's own press limits: down to kMostZoomOutPresses zoom-out presses, up
    // to kMostZoomInPresses zoom-in presses.
    sub->add_option("--zoom", options.zoom, "Up-arrow presses before the picture (down-arrow for a negative number)")
        ->check(CLI::Range(-kMostZoomOutPresses, kMostZoomInPresses));
    // --pan takes any count; no range check applies to it.
    sub->add_option("--pan", options.pan, "Right-arrow presses (left for a negative number)");
    // Reads only, so express runs without the workspace lock, beside writing runs.
    sub->callback([&chosen] { chosen = CliRun(RunExpress, WorkspaceUse::ReadsOnly); });
}};

}  // namespace

}  // namespace tallowby
