#pragma once
// Many sites' circles in one PDF, one page per site in the order given, each page the picture a
// drawing of that one site gives (the same R drawing code and circle format), all drawn by one
// Rscript run: R and circlize start once, not once per site. In SVG or PNG each page is a file of
// its own beside the PDF's name: circles-001.svg, circles-002.svg...
//
// A site whose circles do not fit the circle format (the same check as a single drawing's) gets a
// page that names it and says why, and so does a site R fails to draw; the other pages are drawn
// all the same, and page N is always the N-th site. The PDF is written whole or not at all: R
// draws under a part name, which takes the PDF's name only after R succeeded; an older PDF of that
// name is removed first, so that it cannot pass for this run's.
//
// Use: CirclePagesSettings settings{SiteDrawSettings(session.formats, toolPaths), WorkspaceFile(kCircleFormatFile)};
//      CirclePagesOutcome outcome = DrawCirclePages(sites, settings, folder + "/circles.pdf", {});

#include "site/CircleDrawing.h"
#include "site/CircleSet.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace tallowby {

struct CirclePagesSettings {
    // circleFraction: the fit check; twoD: the picture of 2D.R instead of 3D.R's; toolPaths: Rscript.
    DrawSettings draw;
    std::string circleFormatFile;  // the circle format R draws with, for `site`'s picture the workspace's
};

enum class PageStatus {
    NotReached,  // R stopped (or was stopped) before this page
    Drawn,       // the site's circles
    DoesNotFit,  // a page that says the circles do not fit the circle format
    Failed,      // a page that says R could not draw the site (text: R's reason)
};

struct PageReport {
    int index = 0;  // 0-based, as in the list of sites
    PageStatus status = PageStatus::NotReached;
    std::string text;  // DoesNotFit and Failed: the reason the page gives
};

struct CirclePagesWatch {
    // Called once per page as R finishes it. It runs on the thread that waits for R: in the GUI a
    // worker thread, while the windows keep repainting, so hand anything for a widget to its thread.
    std::function<void(const PageReport&)> onPage;
    // Set (from any thread) to stop: R is killed and no PDF is written.
    const std::atomic<bool>* cancel = nullptr;
};

enum class PagesStatus {
    Written,    // the PDF holds one page per site
    Cancelled,  // stopped through the cancel flag: no PDF, nothing shown
    Failed,     // a check, a write or the R run failed, after its message: no PDF
};

struct CirclePagesOutcome {
    PagesStatus status = PagesStatus::Failed;
    std::vector<PageReport> pages;      // one per site
    std::vector<std::string> pictures;  // Written: the PDF, or the SVG or PNG file of every page

    [[nodiscard]] int Count(PageStatus status) const;
};

// Draws the sites (each with its draw order, as the site folder of a single drawing would hold
// it) into the PDF, or its pages in the picture format of settings.draw. Opening it is the caller's. Checks, in order:
// at least one site, the Rscript program, the circle format file and the script circle_pages.R of the workspace, and a
// PDF path that can be quoted on a command line; each failure shows its message and returns Failed.
[[nodiscard]] CirclePagesOutcome DrawCirclePages(const std::vector<CircleSet>& sites,
                                                 const CirclePagesSettings& settings, const std::string& pdf,
                                                 const CirclePagesWatch& watch);

}  // namespace tallowby
