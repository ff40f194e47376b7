#pragma once
// The drawing of chosen queries as sequences: info_seq.txt in the site folder, then draw_seq.R
// writes Seq.pdf there, which is opened.
//
// info_seq.txt: the site "CHROM:START..END" (START 0-based), the number of circles, then per circle
// its query id, strand, sequence (a minus-strand query as its reverse complement, the strand its
// coordinates count on), "heads<TAB>tails" and the query lines of QueryPieceLines
// (SequenceInfoFiles.h).
//
// Use: if (WriteSequenceDrawInfo(drawing)) (void)RunSequenceDrawing(drawing.site, session.inputs.toolPaths);
//      or DrawChosenSequences(drawing, toolPaths), which does both.

#include "align/SequenceDrawing.h"
#include "base/ToolPaths.h"
#include "site/PictureSettings.h"

#include <string>

namespace tallowby {

// Reversed, upper-cased, A<->T and C<->G; every other character kept ("acgtn" -> "NACGT").
[[nodiscard]] std::string ReverseComplement(const std::string& sequence);

[[nodiscard]] std::string SequenceDrawInfoText(const QueryCircleDrawing& drawing);

// Creates the site folder when missing and writes info_seq.txt whole or not at all; false after
// "Failed to write %s.". An empty list of circles writes the site and the count 0.
[[nodiscard]] bool WriteSequenceDrawInfo(const QueryCircleDrawing& drawing);

// Rscript draw_seq.R on the site's info_seq.txt and the sequence format file, after picture.txt
// beside that file; opens Seq.pdf (or its SVG or PNG). Checks the R program, then the script, site
// folder, info file and format file exist (in that order); older pictures of Seq.pdf are removed
// before R runs. False after the message of the check, write or run that failed.
[[nodiscard]] bool RunSequenceDrawing(const SiteKey& site, const ToolPathChoice& toolPaths,
                                      const PictureSettings& picture = {});

// The path of Seq.pdf in the site folder.
[[nodiscard]] std::string SequencePdfPath(const SiteKey& site);

// WriteSequenceDrawInfo, then RunSequenceDrawing only when the file was written.
[[nodiscard]] bool DrawChosenSequences(const QueryCircleDrawing& drawing, const ToolPathChoice& toolPaths,
                                       const PictureSettings& picture = {});

}  // namespace tallowby
