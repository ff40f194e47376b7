#pragma once
// What `tallowby-cli seq` does with the sites it found, as the result window's buttons do: the
// circle tab's Draw Circle (--draw-circle) and Draw Seq (--draw-seq), either tab's viewer picture
// (--view), and the Info tab's Get Text (--text). Positions are written as the Position lists show
// them (CHROM:START..END, 0-based start); --ids names Query ID rows as the Draw ID list would hold
// them (each id takes the next row of that id), every row by default.

#include "cli/PictureOptions.h"

#include <string>

namespace tallowby {

struct Session;

struct SeqDrawingOptions {
    std::string drawCircle, drawSeq;  // positions of the circle tab
    std::string view;                 // "circle" or "linear"
    std::string position;             // with --view
    std::string ids;                  // comma-separated query ids
    std::string isoforms = "all";     // with --draw-circle
    std::string bmp;                  // with --view
    int zoom = 0, pan = 0;            // with --view
    bool text = false;
    PictureOptions picture;  // with --draw-circle and --draw-seq
};

// Runs what the options ask for after the search, printing its result lines; the exit status.
[[nodiscard]] int RunSeqDrawings(Session& session, const SeqDrawingOptions& options);

}  // namespace tallowby
