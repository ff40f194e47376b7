#pragma once
// The custom circle structure tool: circles drawn from a hand-written info file (the layout of
// info.txt: N, the TAB-separated entry names, chrom_start_end, an optional strand) and one
// structure file per entry in the same folder, through the site drawing's R script. The PDF is
// circle.pdf in that folder.
//
// Use: DrawOutcome outcome = DrawCustomCircles(path, SiteDrawSettings(session.formats, toolPaths));
//      if (outcome.status == DrawStatus::FitRefused && AskQuestion(outcome.noticeText)) <open the circle format>

#include "site/CircleDrawing.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

class LineReader;

struct CustomCircleInfo {
    int count = 0;                   // line 1
    std::vector<std::string> names;  // line 2, split at every TAB
};

// Reads the info file's non-empty lines and checks them: three to five lines, a number (digits,
// an optional leading '+') in the first, as many names in the second. Nothing after the notice
// naming the first problem (or a read error).
[[nodiscard]] std::optional<CustomCircleInfo> ReadCustomCircleInfo(const std::string& path);
// The same over lines already opened (an info text in memory); path names them in messages.
[[nodiscard]] std::optional<CustomCircleInfo> ReadCustomCircleInfoLines(LineReader& lines, const std::string& path);

// The PDF a drawing of this info file writes.
[[nodiscard]] std::string CustomCirclePdfPath(const std::string& infoPath);

// Draw: the info file checks, the fit of N circles in the circle format (refused: nothing else
// happens), every entry file, then R with the info file's name after the PDF.
[[nodiscard]] DrawOutcome DrawCustomCircles(const std::string& infoPath, const DrawSettings& settings);

}  // namespace tallowby
