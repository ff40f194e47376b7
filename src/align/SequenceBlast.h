#pragma once
// The BLAST run of a sequence search: the queries written to output/blast_result/seq_to_blast.txt
// and checked, then blastn against one FASTA database, or against every file of a chromosome set
// with the outputs joined, into output/blast_result/seq_blast.out (fourteen comma-separated columns
// per alignment).
//
// Use: if (RunSequenceBlast(results, {queryText, session.inputs.Database(), session.inputs.toolPaths})) ...

#include "align/SequenceResults.h"
#include "base/ToolPaths.h"
#include "genome/DatabaseFormat.h"

#include <string>

namespace tallowby {

struct SequenceBlastRequest {
    std::string queryText;  // FASTA, as typed or loaded
    DatabaseChoice database;
    ToolPathChoice toolPaths;
};

// The workspace files of the search.
std::string SequenceQueryFile();    // output/blast_result/seq_to_blast.txt
std::string SequenceBlastOutput();  // output/blast_result/seq_blast.out

// One blastn run of the query file against one database into `output`. False after the message
// (missing index, a blank blastn would split the path at, or the run failed).
[[nodiscard]] bool RunBlastn(const std::string& blastn, const std::string& database, const std::string& query,
                             const std::string& output);

// One run per file of the list, in list order, the runs' lines joined into `output` (empty when no
// run found anything). Every listed file is checked before the first run, and a list that names no
// file is refused; a failed run ends it, the output keeping the runs before.
[[nodiscard]] bool RunBlastnOnList(const std::string& blastn, const std::string& listPath, const std::string& query,
                                   const std::string& output);

// Appends the non-empty lines of `source` to `destination`; false after "Failed to write %s.".
[[nodiscard]] bool AppendFileLines(const std::string& source, const std::string& destination);

// From the query text to seq_blast.out: the text checked, written and parsed into
// results.querySequences, then blastn run by the database's format.
[[nodiscard]] bool RunSequenceBlast(SequenceResults& results, const SequenceBlastRequest& request);

}  // namespace tallowby
