/*
 * Draws many sites as pages of one picture with a single Rscript run. DrawCirclePages checks its
 * inputs, removes older pictures and leftovers, and writes the picture settings. It then writes
 * the page folders and list into a work folder that a WorkFolder guard removes on every return.
 * Next it runs R, reading each line R prints into that page's report. R writes under part names,
 * which are moved to the final names only after a clean exit with every part present; any failure
 * removes the parts. The outcome starts as Failed with every page NotReached and becomes Written
 * only at the very end.
 */
#include "site/CirclePages.h"

#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "platform/WatchedProcess.h"
#include "site/CirclePageList.h"
#include "site/RCommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

namespace tallowby {

// Counts the reports that have the given status, so a caller can tell, for example, how many pages
// were drawn.
int CirclePagesOutcome::Count(PageStatus status) const {
    return static_cast<int>(
        std::count_if(pages.begin(), pages.end(), [status](const PageReport& page) { return page.status == status; }));
}

namespace {

// The page folders are R's input only: they go once R is done, however it ended.
class WorkFolder {
public:
    explicit WorkFolder(std::string path) : path_(std::move(path)) {}
    // Errors are ignored, since a destructor must not throw; a folder left behind is cleared by
    // the next run as a leftover.
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is deleted so that a folder is removed by exactly one guard.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    std::string path_;
};

// R's line for a finished page, "page<TAB>N<TAB>drawn|noted|failed[<TAB>reason]", into the page's
// report; any other line is not ours and is passed over.
std::optional<PageReport> ReadPageLine(const std::string& line, const std::vector<std::string>& notes) {
    std::vector<std::string> fields = SplitText(line, '\t');
    if (fields.size() < 3 || fields[0] != "page") return std::nullopt;
    int number = 0;
    const std::string& digits = fields[1];
    // The whole field must be digits: "3x" is refused because the parse stops before the "x".
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Only page numbers from 1 to the count of sites are taken, so report.index is always a valid
    // position in outcome.pages.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1 ||
        number > static_cast<int>(notes.size()))
        return std::nullopt;
    PageReport report{number - 1, PageStatus::NotReached, {}};
    if (fields[2] == "drawn") {
        report.status = PageStatus::Drawn;
    } else if (fields[2] == "noted") {
        report.status = PageStatus::DoesNotFit;
        // A noted page's text is the note this program wrote for it, not anything on R's line.
        report.text = notes[number - 1];
    } else if (fields[2] == "failed") {
        report.status = PageStatus::Failed;
        // R's reason is optional; without a fourth field the text stays empty.
        if (fields.size() > 3) report.text = fields[3];
    } else {
        return std::nullopt;
    }
    return report;
}

bool FileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// R takes a picture file name with %03d as a pattern of one file per page; any other % of the
// path must stand doubled.
std::string PagePattern(const std::string& pdf, PictureFormat format) {
    std::string escaped;
    // Page 1's path is copied with each '%' doubled: "a/50%/circles-001.svg" becomes
    // "a/50%%/circles-001.svg".
    for (char c : PicturePagePath(pdf, format, 1)) {
        escaped += c;
        if (c == '%') escaped += '%';
    }
    const std::string first = Format("-%03d.", 1);
    // The last "-001." is swapped for the pattern, so the name ends "circles-%03d.svg". rfind
    // leaves alone any "-001." found earlier in the path.
    escaped.replace(escaped.rfind(first), first.size(), "-%03d.");
    return PartName(escaped);
}

// The part names R drew each page under (or the PDF's), in page order.
std::vector<std::string> PartPictures(const std::string& pdf, PictureFormat format, size_t pages) {
    // A PDF is a single part, however many pages it holds.
    if (format == PictureFormat::Pdf) return {PartName(pdf)};
    std::vector<std::string> parts;
    for (size_t page = 1; page <= pages; ++page)
        parts.push_back(PartName(PicturePagePath(pdf, format, static_cast<int>(page))));
    return parts;
}

std::vector<std::string> FinalPictures(const std::string& pdf, PictureFormat format, size_t pages) {
    if (format == PictureFormat::Pdf) return {pdf};
    std::vector<std::string> pictures;
    for (size_t page = 1; page <= pages; ++page)
        pictures.push_back(PicturePagePath(pdf, format, static_cast<int>(page)));
    return pictures;
}

}  // namespace

CirclePagesOutcome DrawCirclePages(const std::vector<CircleSet>& sites, const CirclePagesSettings& settings,
                                   const std::string& pdf, const CirclePagesWatch& watch) {
    CirclePagesOutcome outcome;
    // Every page starts as NotReached, and a page R never reports keeps that status.
    for (size_t i = 0; i < sites.size(); ++i)
        outcome.pages.push_back({static_cast<int>(i), PageStatus::NotReached, {}});
    if (sites.empty()) {
        ShowNotice("There is no site to draw.");
        return outcome;
    }
    std::optional<std::string> program = ResolveRscript(settings.draw.toolPaths);
    if (!program || !RequireFile(settings.circleFormatFile, FileHint::CircleFormat)) return outcome;
    const std::string script = WorkspaceFile("R_script/Scripts/circle_pages.R");
    if (!RequireFile(script, FileHint::None)) return outcome;
    // R writes the PDF (or each page) under a part name beside it; the page folders stand beside it
    // too, under a name the next run recognises as a killed run's leftover.
    const PictureFormat format = settings.draw.picture.choice.format;
    // The work folder and R's output both stand beside the PDF, under its part name.
    const std::string workFolder = PartName(pdf) + ".pages";
    const std::string list = workFolder + "/pages.txt";
    const std::string output = format == PictureFormat::Pdf ? PartName(pdf) : PagePattern(pdf, format);
    std::optional<std::string> command = BuildRscriptCommand(
        *program, {script, settings.draw.twoD ? "2D" : "3D", list, settings.circleFormatFile, output});
    if (!command) return outcome;

    // An older picture must not pass for this run's when this one fails.
    RemoveOlderPictures(pdf, format);
    RemoveLeftoverParts(pdf, ".pages");
    PictureSettings picture = settings.draw.picture;
    // The isoform labels of every site are added, so that one settings file serves all the pages.
    for (const CircleSet& site : sites) picture.isoforms.merge(IsoformLabels(site));
    if (!WritePictureSettings(picture, settings.circleFormatFile)) return outcome;
    // A work folder that cannot be made is reported under the PDF's name.
    if (::mkdir(workFolder.c_str(), 0777) != 0) {
        ReportWriteFailure(pdf);
        return outcome;
    }
    // The guard is made only after mkdir succeeded. It is destroyed at every return below, so the
    // page folders go however the run ends.
    const WorkFolder removeAtEnd(workFolder);
    std::optional<std::vector<std::string>> notes =
        WriteCirclePageList(sites, settings.draw.circleFraction, workFolder, list);
    if (!notes) return outcome;

    // Called for each line R prints. A valid page line replaces that page's report and is passed
    // on to onPage.
    const ProcessWatch followPages{[&](const std::string& line) {
                                       std::optional<PageReport> report = ReadPageLine(line, *notes);
                                       if (!report) return;
                                       outcome.pages[report->index] = *report;
                                       if (watch.onPage) watch.onPage(*report);
                                   },
                                   watch.cancel};
    WatchedResult run;
    // The run happens inside Plat().WaitWhile, and the page reports fill in while R runs.
    Plat().WaitWhile([&] { run = RunWatchedProcess(SplitCommandLine(*command), WorkspacePath(), followPages); });
    // One part name per site in SVG or PNG, or the single PDF part name.
    const std::vector<std::string> parts = PartPictures(pdf, format, sites.size());
    auto removeParts = [&parts] {
        for (const std::string& part : parts) ::unlink(part.c_str());
    };
    // When the run was cancelled, did not start, or exited non-zero, the parts are removed before
    // the cause is reported.
    if (run.cancelled || !run.process.started || run.process.exitStatus != 0) removeParts();
    // Cancellation is checked first, so a cancelled run shows no message even if R also exited
    // non-zero.
    if (run.cancelled) {
        outcome.status = PagesStatus::Cancelled;
        return outcome;
    }
    if (!run.process.started) {
        ReportRscriptNotStarted(*command);
        return outcome;
    }
    if (run.process.exitStatus != 0) {
        ReportRunFailure(*command);
        return outcome;
    }
    const std::vector<std::string> pictures = FinalPictures(pdf, format, sites.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        // Every part is checked before any is moved, so one missing page moves no file at all.
        if (!FileExists(parts[i])) {
            removeParts();
            ShowError(Format("Rscript finished but wrote no %s.", pictures[i].c_str()));
            return outcome;
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        // If a move fails, the remaining parts are removed, but pictures already moved keep their
        // final names.
        if (!MoveIntoPlace(parts[i], pictures[i])) {
            removeParts();
            ReportWriteFailure(pictures[i]);
            return outcome;
        }
    }
    // Reached only when every part has been moved into place.
    outcome.pictures = pictures;
    outcome.status = PagesStatus::Written;
    return outcome;
}

}  // namespace tallowby
