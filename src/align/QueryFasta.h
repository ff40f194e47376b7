#pragma once
// The query sequences of a sequence search: FASTA text whose headers name the queries. An id is the
// whole text after '>' and must hold no blank, TAB or comma (a comma would shift every field of its
// BLAST lines); sequence lines are joined without their blanks, TABs, NULs and digits.
//
// Use: std::map<std::string, std::string> queries; if (ParseQueryFasta(path, queries)) ...

#include <map>
#include <string>

namespace tallowby {

class LineReader;

// Fills `queries` (emptied first) from the file. False after a notice when the first line is not a
// header, an id with sequence lines comes again, or an id holds a blank, TAB or comma; reading stops
// at the first such header, and the notices come in that order.
[[nodiscard]] bool ParseQueryFasta(const std::string& path, std::map<std::string, std::string>& queries);
// The same over lines already opened (a query text in memory); path names them in messages.
[[nodiscard]] bool ParseQueryFastaLines(LineReader& lines, const std::string& path,
                                        std::map<std::string, std::string>& queries);

}  // namespace tallowby
