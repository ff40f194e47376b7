// tallowby-cli custom-circle: the custom circle structure tool's Draw on a hand-written info file
// and the entry files beside it, with the circle format file of the workspace.

#include "app/Session.h"
#include "base/Messages.h"
#include "base/Workspace.h"
#include "cli/CliCommands.h"
#include "cli/PictureOptions.h"
#include "formats/CircleFormat.h"
#include "formats/CircleFormatAdopt.h"
#include "site/CustomCircle.h"
#include "site/SiteDraw.h"

#include <iostream>

namespace tallowby {

namespace {

std::string& InfoPath() {
    static std::string path;
    return path;
}

PictureOptions& Picture() {
    static PictureOptions options;
    return options;
}

int RunCustomCircle(Session& session) {
    AdoptCircleFormatFile(WorkspaceFile(kCircleFormatFile), session.formats.circle);
    ApplyPictureOptions(Picture(), session.formats);
    DrawOutcome outcome = DrawCustomCircles(InfoPath(), SiteDrawSettings(session.formats, session.inputs.toolPaths));
    // Batch runs have no format form to offer: the question is printed with the answer given.
    if (outcome.status == DrawStatus::FitRefused) (void)AskQuestion(outcome.noticeText);
    if (outcome.status != DrawStatus::Drawn) return 1;
    PrintPictures(CustomCirclePdfPath(InfoPath()), session.formats.picture.format);
    return 0;
}

const CliRegistration kCustomCircle{[](CLI::App& root, CliRun& chosen) {
    CLI::App* sub = root.add_subcommand("custom-circle",
                                        "Draw circles from a hand-written info file and the entry files beside it");
    sub->add_option("--info", InfoPath(),
                    "The info file: N, the entry names (TAB-separated), chrom_start_end[, strand]")
        ->required()
        ->transform(AbsolutePath());
    AddPictureOptions(*sub, Picture(), true);
    sub->callback([&chosen] { chosen = RunCustomCircle; });
}};

}  // namespace

}  // namespace tallowby
