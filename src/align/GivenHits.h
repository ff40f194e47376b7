#pragma once
// blastn's output carried from one search to another: a sample's reads searched in chunks, each
// chunk's hits saved, and the hits of all chunks given to one search of the whole sample. blastn
// finds the same hits for a read whatever reads it is searched with, so the sites and counts are
// those of one search of the whole sample.
//
// Use: if (SearchHitsOnly(results, request.blast, "chunk1.hits")) ...       one chunk
//      request.blast.givenHits = {"chunk1.hits", "chunk2.hits"};            the whole sample

#include "align/SequenceBlast.h"
#include "align/SequenceResults.h"

#include <string>
#include <vector>

namespace tallowby {

// The given files joined in order into `output`, whole or not at all. Refused, with one message
// naming the file and before anything is written: a file that cannot be read whole, and a hit line
// of a read that is not among the queries (the file belongs to other reads; queryName names them).
// Lines too short to be hits are left out and said once per file: on the status line, or added to
// `note` when it is given.
[[nodiscard]] bool JoinGivenHits(const std::vector<std::string>& files, const QuerySequences& queries,
                                 const std::string& queryName, const std::string& output, std::string* note = nullptr);

// blastn run on the request's reads as a full search runs it, and its output saved to hitsPath,
// whole or not at all; no site is sought. False after the message.
[[nodiscard]] bool SearchHitsOnly(SequenceResults& results, const SequenceBlastRequest& request,
                                  const std::string& hitsPath);

}  // namespace tallowby
