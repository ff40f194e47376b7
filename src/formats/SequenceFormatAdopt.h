#pragma once
// A batch drawing of queries on their circles uses the sequence format file as the user left it:
// the CLI writes no settings over an existing file, so the fit check must follow the file, not the
// start values of the in-memory format.

#include "formats/SequenceFormat.h"

#include <istream>
#include <string>

namespace tallowby {

// Takes sequenceSpaceFraction ((width + interval) / 50, from line 2 "WIDTH_INTERVAL") and
// sequenceGeneRadius (line 5) from a sequence format file into `format`. A file that cannot be read, or whose
// lines 2 and 5 are not a width above 0, an interval of 0 or more and a radius above 0 and at most
// 1, changes nothing and returns false (the drawing then reports the file's problem).
bool AdoptSequenceFormatFile(const std::string& path, SequenceFormat& format);
// The same over a stream (a settings text in memory).
bool AdoptSequenceFormat(std::istream& in, SequenceFormat& format);

}  // namespace tallowby
