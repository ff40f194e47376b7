#pragma once
// The back-splice junctions of a prediction file: read with its program's conventions
// (JunctionLines.h), each junction once, in table order.
//
// A junction is its chromosome, start, end and strand. Listed twice (CIRCexplorer lists one line per
// isoform) it counts once, with the reads of its first line: they are not summed. Comment lines,
// malformed lines and find_circ's linear junctions are skipped and counted.
//
// Use: std::optional<PredictedJunctions> read = ReadPredictedJunctions(path, PredictTool::Ciri);
//      (std::nullopt as the tool: recognised from the file)

#include "site/PredictedJunction.h"
#include "tools/PredictedCircles.h"
#include "tools/PredictionLines.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct PredictedJunctions {
    PredictTool tool = PredictTool::Bed;
    // Sorted by chromosome (byte order), start, end, strand; each junction once.
    std::vector<PredictedJunction> junctions;
    PredictionSkips skips;
    size_t repeated = 0;  // junction lines that named a junction read before
};

// Table order: chromosome (byte order), start, end, strand.
[[nodiscard]] bool JunctionBefore(const PredictedJunction& a, const PredictedJunction& b);

class LineReader;

// Checks the file ("circle file"), recognises its tool when none is given, and reads it. Nothing
// after a message: a missing or unreadable file, a file of no known format, or one whose lines all
// failed to read as its tool's.
[[nodiscard]] std::optional<PredictedJunctions> ReadPredictedJunctions(const std::string& path,
                                                                       std::optional<PredictTool> tool);
// The reading itself, over lines already opened (a prediction text in memory) as the tool's; path
// names them in messages. Nothing after a read error, or when every junction line failed.
[[nodiscard]] std::optional<PredictedJunctions> ReadPredictedJunctionLines(LineReader& lines, const std::string& path,
                                                                           PredictTool tool);

}  // namespace tallowby
