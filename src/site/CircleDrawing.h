#pragma once
// Drawing a circle set through R: the fit check, the site folder, the script run, the PDF.
//
// Use: DrawOutcome outcome = DrawSiteCircle(circles, DrawKind::Site, settings);
//      if (outcome.status == DrawStatus::FitRefused && AskQuestion(outcome.noticeText)) <open the format form>

#include "base/ToolPaths.h"
#include "site/CircleFormatFit.h"
#include "site/CircleSet.h"
#include "site/PictureSettings.h"

#include <string>

namespace tallowby {

// What a drawing takes from the formats and the Tool Path form.
struct DrawSettings {
    float circleFraction = 0.2f;    // circleSpaceFraction of the circle format
    float sequenceFraction = 0.0f;  // sequenceSpaceFraction of the sequence format (Sequence)
    float geneRadius = 0.0f;        // sequenceGeneRadius of the sequence format (Sequence)
    bool twoD = false;              // the circle format's 2D choice: 2D.R instead of 3D.R
    ToolPathChoice toolPaths;       // where Rscript is found
    PictureSettings picture;        // the file format and mature flag; a drawing adds its isoforms' genes
};

enum class DrawStatus {
    Drawn,       // R exited 0, wrote the PDF, and the PDF was handed to the viewer
    FitRefused,  // the circles do not fit: nothing was written or run
    Failed,      // a check or a write failed, or R failed; its message was shown
};

struct DrawOutcome {
    DrawStatus status = DrawStatus::Failed;
    FitFormat refusedBy = FitFormat::CircleFormat;  // FitRefused: the format whose form to offer
    std::string noticeText;                         // FitRefused: the question to ask
};

// The fit check, the site folder (WriteCircleInfo), then the R run.
[[nodiscard]] DrawOutcome DrawSiteCircle(const CircleSet& circles, DrawKind kind, const DrawSettings& settings);

// Runs 3D.R or 2D.R (3D_seq.R or 2D_seq.R for Sequence) on the site's folder, after picture.txt,
// and opens the picture. True after R wrote it; also for Custom once the folder and format checks
// pass (nothing runs).
[[nodiscard]] bool RunCircleDrawing(DrawKind kind, const SiteRange& site, const DrawSettings& settings);

// Runs an R drawing command whose command line names `pdf`, writing it in `format` (older pictures
// of that name are removed first), and opens the picture (the first page of several). False after
// "Failed when running" (or a note that R wrote no picture).
[[nodiscard]] bool RunRDrawing(const std::string& command, const std::string& pdf, PictureFormat format);

// "Failed when running ..." for an Rscript command whose program could not be started at all.
void ReportRscriptNotStarted(const std::string& command);

// The PDF a drawing of the kind names on its command line (PicturePath gives its other formats).
[[nodiscard]] std::string CirclePdfPath(const SiteRange& site, DrawKind kind);

}  // namespace tallowby
