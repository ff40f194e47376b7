#pragma once
// The BLAST run of a sequence search: the reads (FASTA or FASTQ) checked and written as FASTA to
// output/blast_result/seq_to_blast.txt, then blastn over the reference into
// output/blast_result/seq_blast.out (fourteen comma-separated columns per alignment).
//
// A chromosome set is searched by one blastn over all its databases, in list order: E-values are
// then those of the whole genome, as for the same genome in one file. The reads are split over as
// many blastn runs side by side as there are threads to use, each run one contiguous share of the
// query file, and their outputs joined in that order: the output is the one a single run gives.
//
// Use: if (RunSequenceBlast(results, {queryText, session.inputs.Database(), session.inputs.toolPaths})) ...

#include "align/SequenceResults.h"
#include "base/ToolPaths.h"
#include "genome/DatabaseFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct SequenceBlastRequest {
    std::string queryText;  // FASTA or FASTQ, as typed or loaded
    DatabaseChoice database;
    ToolPathChoice toolPaths;  // where blastn is, and how many runs may go side by side
    std::string queryName;     // where the text came from, in messages; empty: the query file
};

// The workspace files of the search.
std::string SequenceQueryFile();    // output/blast_result/seq_to_blast.txt
std::string SequenceBlastOutput();  // output/blast_result/seq_blast.out

// The blastn runs a search makes side by side: `threads`, or one per core when it is 0 or less.
[[nodiscard]] size_t BlastRunsFor(int threads);

// The databases blastn searches for the choice: the FASTA file's, or every listed file's in list
// order; each checked for a blank (blastn would split the path there) and for its index. Nothing
// after the message.
[[nodiscard]] std::optional<std::vector<std::string>> SequenceDatabases(const DatabaseChoice& database);

// Refuses, with a message naming the list, a set whose databases blastn could not hold open at
// once under this system's open-files limit (raised to the most allowed first).
[[nodiscard]] bool CheckOpenFilesFor(size_t databases, const std::string& listPath);

// The queries written to the query file, then blastn over all the databases at once, the queries
// split into `runs` shares searched side by side, the outputs joined into `output` in query order.
// False after the message (a failed run, a failed write); the output is then left as it was.
[[nodiscard]] bool RunBlastn(const std::string& blastn, const std::vector<std::string>& databases,
                             const QuerySequences& queries, size_t runs, const std::string& output);

// From the query text to seq_blast.out: the text checked and parsed into results.querySequences,
// the reads written for blastn, then blastn run over the database's files.
[[nodiscard]] bool RunSequenceBlast(SequenceResults& results, const SequenceBlastRequest& request);

}  // namespace tallowby
