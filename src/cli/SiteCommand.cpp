// tallowby-cli site: the circles of a site, as Draw with "Circle" makes them: checks, annotation
// load, structures, the chosen draw order, the site folder and the R drawing.

#include "app/Session.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/IsoformChoice.h"
#include "cli/PictureOptions.h"
#include "cli/SiteArgument.h"
#include "formats/CircleFormat.h"
#include "formats/CircleFormatAdopt.h"
#include "genome/AnnotationModel.h"
#include "site/CircleDrawing.h"
#include "site/CircleInfo.h"
#include "site/SiteCircleDraw.h"
#include "site/SiteDraw.h"
#include "site/SitePipeline.h"

#include <filesystem>
#include <iostream>

namespace tallowby {

namespace {

// Filled by the CLI11 parser through the references that kSite hands to its options.
struct SiteOptions {
    std::string annotation;
    AnnotationType type = AnnotationType::Gff3;
    std::string site;
    std::string isoforms = "all";
    bool noDraw = false;
    PictureOptions picture;
};

// One function-local instance shared by the registration lambda, which binds the options, and
// RunSite, which reads them after parsing.
SiteOptions& Options() {
    static SiteOptions options;
    return options;
}

void PrintStructures(const SitePipelineState& pipeline) {
    // Each structure text is printed as stored, straight after its entry line, with no newline
    // added.
    for (const auto& [entry, text] : pipeline.structureByEntry) std::cout << "entry\t" << entry << '\n' << text;
}

// The site folder's line, for a folder that was written.
void PrintFolder(const SiteRange& site) {
    // Nothing is printed when the folder was not made, so the line always names an existing
    // folder.
    std::string folder = SiteFolder(site);
    if (std::filesystem::is_directory(folder)) std::cout << "folder\t" << folder << '\n';
}

int RunSite(Session& session) {
    std::string chrom, start, end;
    // The site text is split before anything in the session is touched; a malformed site ends the
    // run with 1 and the error already shown.
    if (!SplitSiteArgument(Options().site, chrom, start, end)) return 1;
    FormState& state = session.inputs;
    CurrentSite& site = session.site;
    SitePipelineState& pipeline = session.sitePipeline;
    state.annotationType = Options().type;
    StoreSiteFields(site, chrom, start, end);
    const SiteCircleRequest request{site, Options().annotation, state.annotationType};
    const SiteCircleTarget target{session.annotation, pipeline, session.formats, state.toolPaths};
    // The batch choice: the isoforms named on the command line, listed once chosen.
    auto chooseIsoforms = [&pipeline] {
        std::vector<std::string> chosen;
        if (!ChosenEntries(Options().isoforms, pipeline.structureByEntry, chosen) ||
            !ConfirmDrawOrder(pipeline, chosen))
            return false;
        PrintStructures(pipeline);
        return true;
    };
    // With --no-draw the circles are only prepared and the info files written, with no format
    // files, picture options or drawing.
    if (Options().noDraw) {
        if (!PrepareSiteCircles(request, target)) return 1;
        // The annotation path is stored only after preparation, in both branches, so the pipeline
        // call sees the path in the request rather than in the form state.
        state.annotationPath = Options().annotation;
        if (!chooseIsoforms() || !WriteCircleInfo(SiteCircleSet(pipeline))) return 1;
        PrintFolder(pipeline.drawSite);
        return 0;
    }
    // The circle format file is read first and the picture options applied after, so the command
    // line wins over the file.
    AdoptCircleFormatFile(WorkspaceFile(kCircleFormatFile), session.formats.circle);
    ApplyPictureOptions(Options().picture, session.formats);
    std::optional<DrawOutcome> drawn = DrawSiteCircles(request, target, chooseIsoforms);
    // Stored before the outcome test, so even a failed drawing leaves the annotation path in the
    // session.
    state.annotationPath = Options().annotation;
    if (!drawn) return 1;
    const DrawOutcome& outcome = *drawn;
    // Batch runs have no format form to offer: the question is printed with the answer given.
    if (outcome.status == DrawStatus::FitRefused) (void)AskQuestion(outcome.noticeText);
    PrintFolder(pipeline.drawSite);
    if (outcome.status != DrawStatus::Drawn) return 1;
    PrintPictures(CirclePdfPath(pipeline.drawSite, DrawKind::Site), session.formats.picture.format);
    return 0;
}

// A static registration whose lambda adds the subcommand; its callback only records RunSite in
// chosen, which is run after parsing.
const CliRegistration kSite{[](CLI::App& root, CliRun& chosen) {
    CLI::App* sub = root.add_subcommand("site", "Draw the circles that back-splicing at a site forms");
    SiteOptions& options = Options();
    sub->add_option("--annotation", options.annotation, "Gene annotation file")->required()->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--site", options.site, "The site, CHROM:START-END")->required();
    sub->add_option("--isoforms", options.isoforms, "all, or entry names to draw in order, comma-separated");
    sub->add_flag("--no-draw", options.noDraw, "Write the info files only, without the fit check and R");
    AddPictureOptions(*sub, options.picture, true);
    sub->callback([&chosen] { chosen = RunSite; });
}};

}  // namespace

}  // namespace tallowby
