#pragma once
// A plain nucleotide BLAST search of FASTA queries against a database built by CreateBlastIndex.
// One FASTA database gives blastn's pairwise report; a chromosome set gives one tab-separated table
// collected from one table run per listed file. The result is output/blast_result/blast.txt.
//
// Use: BlastOutcome outcome = SearchBlast({text, session.inputs.Database(), session.inputs.toolPaths, settings});

#include "align/BlastSettingsLists.h"
#include "base/ToolPaths.h"
#include "genome/DatabaseFormat.h"

#include <string>

namespace tallowby {

// The three lists of the Blast form, as texts passed to blastn; the lists' start values by default.
struct BlastSettings {
    std::string evalue = kExpectThresholds.start;
    std::string number = kMaxNumbersReported.start;  // "Max Number Reported"
    std::string penalty = kPenalties.start;
};

struct BlastRequest {
    std::string queryText;  // FASTA text as typed
    DatabaseChoice database;
    ToolPathChoice tools;
    BlastSettings settings;
};

enum class BlastStatus {
    Done,           // the result was written whole and opened
    Stopped,        // refused or failed before any result row; no result file
    PartialResult,  // a set search failed part-way: blast.txt holds the runs before the failure
};

// The workspace's result files.
std::string BlastResultPath();  // output/blast_result/blast.txt
std::string BlastQueryPath();   // output/blast_result/seq_to_blast.txt
std::string BlastTempPath();    // output/blast_result/blast_temp.txt

// The search, as the form's BLAST button runs it; every refusal and failure has shown its message.
[[nodiscard]] BlastStatus SearchBlast(const BlastRequest& request);

// The database as blastn's -db gets it: relative to the workspace when the workspace path holds a
// blank (BLAST+ would cut the path there), else as given.
[[nodiscard]] std::string DatabaseForBlast(const std::string& databasePath);

// One blastn run against one database, after CheckBlastIndex; the database path stands on the
// status line while it runs. A failed run shows its command and leaves no output file.
[[nodiscard]] bool RunBlastSearch(const std::string& program, const std::string& database, const std::string& query,
                                  const std::string& output, const BlastSettings& settings, bool tableLayout);

// One table run per file of the set's list into blast_temp.txt, each run's rows appended to the
// output (after its two header lines) with tabs for commas. A failed run keeps the rows of the runs
// before it; the output is opened only when every run succeeded.
[[nodiscard]] BlastStatus RunBlastOnSet(const std::string& program, const std::string& list, const std::string& query,
                                        const std::string& output, const BlastSettings& settings);

// The non-empty lines of a comma-separated file appended to `rows`, commas turned into tabs, each
// ending with a line feed. False after an error when the file could not be read whole.
[[nodiscard]] bool AppendAsTabs(const std::string& source, std::string& rows);

}  // namespace tallowby
