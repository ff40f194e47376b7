#pragma once
// The prediction programs whose files Tallowby reads, and their files counted per 1 Mb bin of the
// circRNAs' starts for the distribution tool.
//
//   find_circ (.bed), CIRCexplorer (.txt), custom: chromosome in column 1, start in column 2
//   CIRI (.txt): an ID in column 1, chromosome in column 2, start in column 3; a header line first
//
// Columns are TAB-separated. Starts are read as the file writes them (leading digits). find_circ's
// linear junctions (category LINEAR, not CIRCULAR) are no circRNAs: they are skipped and counted.
// The junction table reads CIRIquant's GTF and plain BED files too (tools/PredictedJunctions.h).

#include "tools/BinCounts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

class LineReader;

enum class PredictTool {
    FindCirc,      // find_circ's sites.bed / splice_sites.bed
    Ciri,          // CIRI2's table
    CircExplorer,  // CIRCexplorer's and CIRCexplorer2's circularRNA_known.txt
    Custom,        // the distribution tool's: chromosome and start in columns 1 and 2
    CiriQuant,     // CIRIquant's GTF
    Bed,           // BED3 to BED12
};

// "find_circ", "CIRI", "CIRCexplorer", "custom", "CIRIquant", "bed".
[[nodiscard]] const char* PredictToolName(PredictTool tool);
[[nodiscard]] std::optional<PredictTool> ParsePredictTool(std::string_view name);
[[nodiscard]] const std::vector<PredictTool>& PredictTools();   // the distribution form's, in its order
[[nodiscard]] const std::vector<PredictTool>& JunctionTools();  // the junction table's, in its order

// Asks before reading a file whose name does not end as its tool writes it (find_circ ".bed",
// CIRI and CIRCexplorer ".txt"); false when the user chose Cancel. Custom files and pipes
// are not asked about.
[[nodiscard]] bool CheckPredictedFileName(const std::string& path, PredictTool tool);

// Adds every circRNA of the file to counts. Empty and "#" lines and CIRI's first line are passed
// over; lines without a chromosome and a start, starts without digits, starts that would give a
// negative bin and starts beyond 2147483647 are skipped, and so are find_circ's linear junctions;
// both are counted once on the status line.
// False, with counts untouched, after a read error.
// With `starts`, the same circRNAs are also added there by their start, for finer bins.
[[nodiscard]] bool CountPredictedCircles(const std::string& path, PredictTool tool, BinCounts& counts,
                                         PositionCounts* starts = nullptr);
// The same over lines already opened (a prediction text in memory); path names them in messages.
[[nodiscard]] bool CountPredictedCircleLines(LineReader& lines, const std::string& path, PredictTool tool,
                                             BinCounts& counts, PositionCounts* starts = nullptr);

}  // namespace tallowby
