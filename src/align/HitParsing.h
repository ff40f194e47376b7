#pragma once
// Reading blastn's comma-separated output (columns qseqid sseqid pident length mismatch gapopen
// qstart qend sstart send evalue bitscore qseq sseq) into hits in the common orientation (see
// BlastHit.h), keeping those that pass the hit filter, grouped by query and chromosome.
//
// Use: if (std::optional<HitGroups> hits = ReadBlastHits("output/blast_result/blast_seq.csv", queries)) ...

#include "align/SequenceResults.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallowby {

class LineReader;

// The length of the query's sequence; 0 for an id the queries do not hold.
[[nodiscard]] int QueryLength(const QuerySequences& queries, const std::string& queryId);
[[nodiscard]] int QueryLength(const SequenceResults& results, const std::string& queryId);

// One line's hit, oriented; nothing for a line of fewer than fourteen fields, or of a query that is
// not among the queries or has no sequence (its positions could not be mirrored).
[[nodiscard]] std::optional<BlastHit> ParseHitFields(std::string_view line, const QuerySequences& queries);

// The hit filter on the oriented coordinates: a gapless, mismatch-free hit anchored at the query's
// start (qstart < 2) or ending one base before its end passes; any other passes when its E-value,
// read as a number, is below 10^-threshold. An E-value that is not wholly a number fails.
[[nodiscard]] bool AcceptHit(const BlastHit& hit, int threshold, int queryLength);

// What became of one line.
enum class HitLine { Empty, Filed, Refused, Skipped };

// Parses, orients and filters one line, and files an accepted hit in `hits` under (query, chromosome).
HitLine ParseHitLine(std::string_view line, const QuerySequences& queries, HitGroups& hits);

// The accepted hits of every line of the file; none when the file is not there. Nothing, after the
// error naming the file, when it cannot be read whole. Lines passed over are counted once on the
// status line.
[[nodiscard]] std::optional<HitGroups> ReadBlastHits(const std::string& path, const QuerySequences& queries);
// The same over lines already opened (blastn's output in memory); path names them in messages.
[[nodiscard]] std::optional<HitGroups> ReadBlastHitLines(LineReader& lines, const std::string& path,
                                                         const QuerySequences& queries);

}  // namespace tallowby
