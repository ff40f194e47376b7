/*
 * Turns one line of a prediction tool's output into a junction with 0-based start and end,
 * choosing the reader by the tool given, and rejecting empty chromosomes, bad coordinates and
 * empty or reversed spans.
 */
#include "tools/JunctionLines.h"

#include "genome/AnnotationColumns.h"

namespace tallowby {

bool ReadJunctionPlace(std::string_view chrom, std::string_view start, std::string_view end, int firstBase,
                       PredictedJunction& junction) {
    std::optional<int> first = Coordinate(start, firstBase), last = Coordinate(end, 1);
    // Example with firstBase 1: start 100, end 200 gives start 99, end 200; start 201 with end 200
    // is refused.
    if (chrom.empty() || !first || !last || *first - firstBase >= *last) return false;
    junction.chrom.assign(chrom);
    junction.start = *first - firstBase;
    junction.end = *last;
    return true;
}

LineKind JunctionLines::Read(std::string_view line, PredictedJunction& junction) {
    // Resets the junction so no field of an earlier line survives a reader that fills only some.
    junction = PredictedJunction{};
    switch (tool_) {
        case PredictTool::FindCirc:
            // The categories persist across calls, learned from header lines, so lines must be
            // read in file order.
            return ReadFindCircLine(line, categories_, junction);
        case PredictTool::Ciri:
            return ReadCiriLine(line, junction);
        case PredictTool::CircExplorer:
            return ReadCircExplorerLine(line, junction);
        case PredictTool::CiriQuant:
            return ReadCiriQuantLine(line, junction);
        case PredictTool::Bed:
        case PredictTool::Custom:
            return ReadBedLine(line, junction);
    }
    return LineKind::Malformed;
}

}  // namespace tallowby
