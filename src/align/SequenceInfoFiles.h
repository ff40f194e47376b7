#pragma once
// The files the circle drawings of chosen queries read from the site folder, written when the
// sequence isoform chooser is confirmed, and the chooser's text about the chosen queries.
//
//   info_seqc.txt  every aligned piece of every chosen circle on the site: "before<TAB>length<TAB>after",
//                  three counts of site bases that add up to the site's length, so a drawing places
//                  a piece by its share of the site
//   info_seql.txt  the same pieces on their query: "start<TAB>length", start 0-based
//
// Coordinates: the site is a SiteKey (0-based start, 1-based end; its length D = end - start); the
// hits carry the 1-based common-orientation coordinates of BlastHit.h, so a minus-strand query is
// counted on its reverse complement. Head pieces are written first to last, tail pieces from the
// junction piece back to the first: both files list each circle's pieces in query order.
//
// Use: if (!WriteSequenceSiteFile(drawing) || !WriteSequenceQueryFile(drawing)) return;  // reported

#include "align/SequenceDrawing.h"

#include <string>
#include <vector>

namespace tallowby {

// The site folder of a circle site: output/R_result/CHROM_START_END, without a trailing '/'.
[[nodiscard]] std::string SequenceSiteFolder(const SiteKey& site);

// Per circle: "Chosen query ID", the tail pieces (5' side of the circle) from the junction back,
// then the head pieces (3' side) the same way, with their unadjusted genomic spans; CR LF line ends.
[[nodiscard]] std::string BuildChosenQueryText(const std::vector<CircleChain>& circles);

// The texts of the two files (circles without head or tail pieces are left out, and not counted).
[[nodiscard]] std::string SequenceSiteFileText(const QueryCircleDrawing& drawing);
[[nodiscard]] std::string SequenceQueryFileText(const QueryCircleDrawing& drawing);

// One circle's query lines and query mark blocks, as info_seql.txt and info_seq.txt share them (nothing
// for a circle without both junction pieces).
// The head junction piece gives up the bases both junction pieces claim and takes the shift; the
// tail junction piece starts after the shift and ends where it ends.
[[nodiscard]] std::string QueryPieceLines(const CircleChain& circle, int shift);

// Each creates the site folder when missing and writes its file whole or not at all. False after
// "Failed to write %s.".
[[nodiscard]] bool WriteSequenceSiteFile(const QueryCircleDrawing& drawing);
[[nodiscard]] bool WriteSequenceQueryFile(const QueryCircleDrawing& drawing);

// A circle the files can tell: it has both junction pieces.
[[nodiscard]] bool HasJunctionPieces(const CircleChain& circle);

// The circles the files tell, in their order (the others are left out and not counted).
[[nodiscard]] std::vector<const CircleChain*> DrawableCircles(const std::vector<CircleChain>& circles);

// Writes one file of the site folder (created when missing) whole or not at all; false after
// "Failed to write %s.".
[[nodiscard]] bool WriteIntoSiteFolder(const SiteKey& site, const std::string& name, const std::string& text);

}  // namespace tallowby
