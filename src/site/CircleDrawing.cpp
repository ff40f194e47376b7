/*
 * Draws a site's circle set through Rscript. DrawSiteCircle checks that the circles fit the
 * formats, writes the site folder's circle info and adds isoform labels to the picture settings.
 * It then calls RunCircleDrawing, which checks the files it needs, writes the picture settings and
 * builds the script's arguments. RunRDrawing then runs R, checks that a picture was written and
 * opens it.
 */
#include "site/CircleDrawing.h"

#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "formats/CircleFormat.h"
#include "site/CircleInfo.h"
#include "site/RCommandLine.h"

namespace tallowby {

std::string CirclePdfPath(const SiteRange& site, DrawKind kind) {
    // Sequence drawings use circle_seq.pdf; Site and Custom drawings share circle.pdf in the site
    // folder.
    return SiteFolder(site) + (kind == DrawKind::Sequence ? "/circle_seq.pdf" : "/circle.pdf");
}

DrawOutcome DrawSiteCircle(const CircleSet& circles, DrawKind kind, const DrawSettings& settings) {
    FormatFitInput fit{circles.DrawnCount(), circles.sequenceCount, settings.circleFraction, settings.sequenceFraction,
                       settings.geneRadius};
    // A refusal stops before anything is written. It carries the format to offer and its question
    // text.
    if (std::optional<FitRefusal> refusal = CheckCircleFormatFit(kind, fit))
        return {DrawStatus::FitRefused, refusal->format, std::move(refusal->text)};
    // A failed write returns the default outcome, whose status is Failed.
    if (!WriteCircleInfo(circles)) return {};
    // A copy, so the caller's settings gain no isoform labels.
    DrawSettings withGenes = settings;
    withGenes.picture.isoforms = IsoformLabels(circles);
    return {RunCircleDrawing(kind, circles.site, withGenes) ? DrawStatus::Drawn : DrawStatus::Failed, {}, {}};
}

void ReportRscriptNotStarted(const std::string& command) {
    // A program that cannot be started at all is most often an R that is not installed.
    ShowError(
        Format("Failed when running\n%s.\nRscript could not be started: install the Debian package "
               "r-base-core, or choose the folder that holds Rscript in menu->config->path.",
               command.c_str()));
}

bool RunRDrawing(const std::string& command, const std::string& pdf, PictureFormat format) {
    // An older picture must not pass for this run's when R fails before writing one. Our scripts
    // draw under a part name and rename it at their end; killed runs may have left parts.
    RemoveOlderPictures(pdf, format);
    RunResult result = RunCommandFor(command);
    // A program that could not start gets its own message about installing R. Any other result
    // short of success goes to ReportRunFailure.
    if (result == RunResult::NotStarted) {
        ReportRscriptNotStarted(command);
        return false;
    }
    if (result != RunResult::Succeeded) {
        ReportRunFailure(command);
        return false;
    }
    // R can exit 0 without writing a picture; checking what was written keeps that from counting
    // as drawn. Only the first picture is opened.
    std::vector<std::string> pictures = WrittenPictures(pdf, format);
    if (pictures.empty()) {
        ShowError(Format("Rscript finished but wrote no %s.", PicturePath(pdf, format).c_str()));
        return false;
    }
    OpenWithDefaultViewer(pictures.front());
    return true;
}

bool RunCircleDrawing(DrawKind kind, const SiteRange& site, const DrawSettings& settings) {
    std::optional<std::string> program = ResolveRscript(settings.toolPaths);
    // Without an Rscript path nothing runs and the drawing fails.
    if (!program) return false;
    const std::string siteFolder = SiteFolder(site);
    // Only Site drawings pass a hint along with the check on the site folder.
    if (!RequireFile(siteFolder, kind == DrawKind::Site ? FileHint::Site : FileHint::None)) return false;
    const std::string circleFormat = WorkspaceFile(kCircleFormatFile);
    if (!RequireFile(circleFormat, FileHint::CircleFormat)) return false;
    // Custom stops after the folder and format checks. Nothing is written or run, and it counts as
    // success.
    if (kind == DrawKind::Custom) return true;
    // The picture settings are written before R runs; a failed write stops the drawing.
    if (!WritePictureSettings(settings.picture, circleFormat)) return false;

    const std::string scripts = WorkspaceFile("R_script/Scripts/");
    std::vector<std::string> arguments;
    if (kind == DrawKind::Site) {
        // Site arguments are the script, the site folder, the circle format and then the PDF. With
        // twoD set, that is .../2D.R, siteFolder, circleFormat, .../circle.pdf.
        arguments.push_back(scripts + (settings.twoD ? "2D.R" : "3D.R"));
        if (!RequireFile(arguments[0], FileHint::None)) return false;
        arguments.insert(arguments.end(), {siteFolder, circleFormat});
    } else {
        // Here the kind is Sequence, since Custom has already returned. It adds the sequence
        // format file, which must also exist.
        arguments.push_back(scripts + (settings.twoD ? "2D_seq.R" : "3D_seq.R"));
        const std::string sequenceFormat = WorkspaceFile(kSequenceFormatFile);
        if (!RequireFile(arguments[0], FileHint::None) || !RequireFile(sequenceFormat, FileHint::SequenceFormat))
            return false;
        arguments.insert(arguments.end(), {siteFolder, circleFormat, sequenceFormat});
    }
    const std::string pdf = CirclePdfPath(site, kind);
    arguments.push_back(pdf);
    // An empty command from BuildRscriptCommand stops the drawing before R runs.
    std::optional<std::string> command = BuildRscriptCommand(*program, arguments);
    return command && RunRDrawing(*command, pdf, settings.picture.choice.format);
}

}  // namespace tallowby
