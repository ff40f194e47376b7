#pragma once
// The query reads of a sequence search, as researchers have them: FASTA or FASTQ, plain or
// gzip-compressed (the first non-empty line tells which: '>' or '@'). A read's id is its header up
// to the first blank or TAB (sequencers write "@SRR2923169.506 506 length=50"; a mate suffix such
// as "/1" or "_1" stays part of the id). An id may hold no comma (it would shift every field of its
// BLAST lines) and may not come back once it has bases; a read without bases is kept, with an empty
// sequence. Sequence lines are joined without their blanks, TABs, NULs and digits.
//
// Use: std::map<std::string, std::string> queries; if (ParseQueryFasta(path, queries)) ...

#include <map>
#include <string>
#include <vector>

namespace tallowby {

class LineReader;

// Fills `queries` (emptied first) from the file. False after a notice when the first line is not a
// header, an id with bases comes again, or an id holds a comma; reading stops at the first such
// header, and the notices come in that order. A FASTQ record that breaks off or whose quality
// differs in length from its bases is skipped, and the lines skipped are said once on the status
// line.
[[nodiscard]] bool ParseQueryFasta(const std::string& path, std::map<std::string, std::string>& queries);
// The same over lines already opened (a query text in memory); path names them in messages. With
// skippedNote, the skipped lines are said there instead of on the status line.
[[nodiscard]] bool ParseQueryFastaLines(LineReader& lines, const std::string& path,
                                        std::map<std::string, std::string>& queries,
                                        std::string* skippedNote = nullptr);

// The reads with bases as the FASTA text blastn reads: ">id" and the bases on one line each, in id
// order. Reads without bases are left out: blastn has nothing to align of them.
[[nodiscard]] std::string QueryFastaText(const std::map<std::string, std::string>& queries);
// The same text cut into at most `parts` shares of about equal bases, each a run of whole
// records; joined in order they give QueryFastaText. No share is empty.
[[nodiscard]] std::vector<std::string> QueryFastaShares(const std::map<std::string, std::string>& queries,
                                                        size_t parts);

}  // namespace tallowby
