// tallowby-cli view: a viewer picture of a site as a BMP or PNG file, from the same window the site
// form opens (it needs an X display; under Xvfb in tests).

#include "app/Session.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/SiteArgument.h"
#include "cli/ViewerPictureOptions.h"
#include "formats/LinearFormat.h"
#include "formats/ViewerColours.h"
#include "site/SiteDraw.h"
#include "site/SiteLocus.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"
#include "viewer/ViewerKeys.h"

namespace tallowby {

namespace {

// Filled by the CLI11 parser through the references bound in kView; mode starts as "site".
struct ViewOptions {
    std::string site, mode = "site", annotation, database, bmp, png, colour;
    AnnotationType type = AnnotationType::Gff3;
    bool chromosomeSet = false;
    int zoom = 0, pan = 0;
    LinearSwitches format;
};

// One function-local instance shared by the registration lambda and RunView.
ViewOptions& Options() {
    static ViewOptions options;
    return options;
}

// The colours as the linear format form would leave them after Apply with these choices; without
// either choice, the viewer's defaults.
ViewerColourSets ChosenColours(DrawingFormats& formats, const ViewOptions& options) {
    // The gene colours change only when a colour or single colour is asked for; --single-colour
    // alone takes the scheme named at index 0.
    if (!options.colour.empty() || options.format.singleColour)
        formats.geneColours =
            GeneColoursOf(options.format.singleColour, options.colour.empty() ? LinearSchemeName(0) : options.colour);
    // The colours in force are computed with the single-colour choice either way, from whatever
    // gene colours the formats hold.
    return ViewerColoursInForce(formats, options.format.singleColour);
}

int RunView(Session& session) {
    const ViewOptions& options = Options();
    std::string chrom, start, end;
    if (!SplitSiteArgument(options.site, chrom, start, end)) return 1;
    session.inputs.annotationType = options.type;
    // The database format is set only when the flag is given; otherwise the session's value stays.
    if (options.chromosomeSet) session.inputs.databaseFormat = DatabaseFormat::ChromosomeSet;
    session.inputs.databasePath = options.database;
    StoreSiteFields(session.site, chrom, start, end);
    // The mode can only be "site" or "pos", as the option's check allows no other value.
    const bool position = options.mode == "pos";
    // Mode pos checks the site and measures its chromosome in the database; mode site checks it
    // and loads the annotation, so each mode needs only its own file.
    bool ready = position
                     ? CheckSiteAndMeasureChromosome(session.chromosomeLengths, session.site, session.inputs.Database())
                     : CheckSiteAndLoadAnnotation(session.site, options.annotation, session.inputs.annotationType,
                                                  session.annotation);
    if (!ready) return 1;
    // Built after the check, from the numbers it stored, so the window receives the checked site.
    const SiteRange site{session.site.siteChrom, session.site.siteStart, session.site.siteEnd};
    ViewerCaptureRequest request;
    // The position window gets the chromosome's indexed length; the structure window gets the
    // locus found in the annotation and the linear switches.
    if (position)
        request.window = PositionViewerInput{
            site, IndexedChromosomeLength(session.chromosomeLengths, session.inputs.databasePath, site.chrom),
            ChosenColours(session.formats, options)};
    else
        request.window = StructureViewerInput{ViewerMode::Site, site,
                                              FindViewerLocus(session.annotation, session.inputs.annotationType, site),
                                              options.format, ChosenColours(session.formats, options)};
    request.zoomPresses = options.zoom;
    request.panPresses = options.pan;
    request.bmpPath = options.bmp;
    request.pngPath = options.png;
    // The exit status follows only whether the picture was written; nothing is printed to stdout.
    return CaptureViewerPicture(request).written ? 0 : 1;
}

// Its callback records RunView with WorkspaceUse::ReadsOnly rather than a bare function.
const CliRegistration kView{[](CLI::App& root, CliRun& chosen) {
    CLI::App* sub = root.add_subcommand("view", "Write the linear viewer's picture of a site as a BMP or PNG file");
    ViewOptions& options = Options();
    sub->add_option("--site", options.site, "The site, CHROM:START-END")->required();
    sub->add_option("--mode", options.mode, "site (gene structures, the default) or pos (site on its chromosome)")
        ->check(CLI::IsMember({"site", "pos"}));
    sub->add_option("--annotation", options.annotation, "Gene annotation file (mode site)")->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--database", options.database, "Reference genome (mode pos)")->transform(AbsolutePath());
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a chromosome-set list");
    AddViewerPictureOptions(*sub, options.bmp, options.png, PictureNeed::Required);
    sub->add_option("--zoom", options.zoom, "Up-arrow presses before the picture (down-arrow for a negative number)")
        ->check(CLI::Range(-kMostZoomOutPresses, kMostZoomInPresses));
    sub->add_option("--pan", options.pan, "Right-arrow presses (left for a negative number)");
    LinearSwitches& format = options.format;
    // The "!--no-names" form is CLI11's negated flag, so --no-names sets the same field to false.
    sub->add_flag("--names,!--no-names", format.geneName, "Write the transcripts' names (the default) or not");
    sub->add_flag("--direction,!--no-direction", format.geneDirection,
                  "Mark each transcript's direction (the default) or not");
    sub->add_flag("--axis-numbers", format.coordinateAxis, "Number the axis ticks");
    sub->add_flag("--background-lines", format.backgroundLines, "Draw a line down from every tick");
    sub->add_flag("--single-colour", format.singleColour, "Flat colours instead of gradients");
    sub->add_option("--colour", options.colour, "The gene colours, as the linear format form lists them")
        ->check(CLI::IsMember(LinearSchemeNames()));
    sub->callback([&chosen] { chosen = CliRun(RunView, WorkspaceUse::ReadsOnly); });
}};

}  // namespace

}  // namespace tallowby
