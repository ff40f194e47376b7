#pragma once
// The BLAST run of a sequence search: the reads (FASTA or FASTQ) checked and written as FASTA to
// output/blast_result/seq_to_blast.txt, then blastn over the reference into
// output/blast_result/seq_blast.out (fourteen comma-separated columns per alignment).
//
// A chromosome set is searched by one blastn over all its databases, in list order: E-values are
// then those of the whole genome, as for the same genome in one file. The threads to use go, against
// a small database, to blastn runs side by side, each on one contiguous share of the query file, with
// their outputs joined in that order; against a large one, to blastn's own threads in one run. Either
// way the output is the one a single thread gives.
//
// Use: if (RunSequenceBlast(results, {queryText, session.inputs.Database(), session.inputs.toolPaths})) ...

#include "align/SequenceResults.h"
#include "base/ToolPaths.h"
#include "genome/DatabaseFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct SequenceBlastRequest {
    std::string queryText;  // FASTA or FASTQ, as typed or loaded
    DatabaseChoice database;
    ToolPathChoice toolPaths;  // where blastn is, and how many runs may go side by side
    std::string queryName;     // the file the text came from, in messages; empty: typed into a form
    // blastn's outputs of these reads saved by earlier searches (align/GivenHits.h), joined in order
    // in place of a blastn run; empty: blastn is run.
    std::vector<std::string> givenHits;
};

// The workspace files of the search.
std::string SequenceQueryFile();    // output/blast_result/seq_to_blast.txt
std::string SequenceBlastOutput();  // output/blast_result/seq_blast.out

// The threads a search uses: `threads`, or one per core when it is 0 or less.
[[nodiscard]] size_t BlastThreadsFor(int threads);

// How the threads are used. blastn's own threads split the database between them, which gains
// little on a small one (measured on 2 cores: 10,000 reads against the 161 kb loci took 2.0-3.1 s
// with -num_threads 2, 1.7-2.0 s in two runs side by side); runs side by side each scan the whole
// database, which loses on a large one (the loci and 3.1 Gb: 7.3-13.2 s with -num_threads 2,
// 9.0-18.9 s in two runs).
struct BlastPlan {
    size_t runs = 1;
    int threadsPerRun = 1;
};
inline constexpr uint64_t kLargeDatabaseBytes = 100'000'000;
[[nodiscard]] BlastPlan PlanBlastRuns(size_t threads, uint64_t databaseBytes);

// The databases blastn searches for the choice (the FASTA file's, or every listed file's in list
// order; each checked for a blank, at which blastn would split the path, and for its index) and the
// bytes of their FASTA files. Nothing after the message.
struct SearchedDatabases {
    std::vector<std::string> paths;
    uint64_t bytes = 0;
};
[[nodiscard]] std::optional<SearchedDatabases> SequenceDatabases(const DatabaseChoice& database);

// Refuses, with a message naming the list, a set whose databases blastn could not hold open at
// once under this system's open-files limit (raised to the most allowed first).
[[nodiscard]] bool CheckOpenFilesFor(size_t databases, const std::string& listPath);

// The queries written to the query file, then blastn over all the databases at once as the plan
// says: the queries split into plan.runs shares searched side by side, the outputs joined into
// `output` in query order. False after the message (a failed run, a failed write); the output is
// then left as it was.
[[nodiscard]] bool RunBlastn(const std::string& blastn, const std::vector<std::string>& databases,
                             const QuerySequences& queries, const BlastPlan& plan, const std::string& output);

// From the query text to seq_blast.out: the text checked and parsed into results.querySequences,
// the reads written for blastn, then blastn run over the database's files; or, with given hits,
// those files joined instead. Malformed read lines
// skipped are said on the status line, or in readNote when it is given.
[[nodiscard]] bool RunSequenceBlast(SequenceResults& results, const SequenceBlastRequest& request,
                                    std::string* readNote = nullptr);

}  // namespace tallowby
