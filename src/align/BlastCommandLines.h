#pragma once
// The makeblastdb and blastn command lines of the index, the plain search and the sequence search
// (paths quoted as base/CommandLines.h quotes them).

#include <optional>
#include <string>

namespace tallowby {

// makeblastdb on database/<subfolder/>fileName of the workspace, writing the index files under their
// final names into the folder partFolder beside it (database/<subfolder/>partFolder/fileName.nhr ...),
// from where the build moves them in; paths relative to the workspace when its path holds a blank.
// subfolder may be empty.
[[nodiscard]] std::optional<std::string> BuildMakeBlastDbCommand(const std::string& program,
                                                                 const std::string& subfolder,
                                                                 const std::string& fileName,
                                                                 const std::string& partFolder);

struct BlastSearchRequest {
    std::string database, query, output;
    std::string evalue, number, penalty;  // as typed, passed unquoted
    bool tableLayout = false;             // comma-separated table instead of the pairwise report
    bool numberAsMaxTargets = false;      // pass the number as -max_target_seqs (table searches)
};
[[nodiscard]] std::optional<std::string> BuildBlastSearchCommand(const std::string& program,
                                                                 const BlastSearchRequest& request);

// The sequence query search: fourteen comma-separated columns per alignment; with threads above 1,
// blastn spreads its work over that many threads.
[[nodiscard]] std::optional<std::string> BuildSequenceBlastCommand(const std::string& program,
                                                                   const std::string& database,
                                                                   const std::string& query, const std::string& output,
                                                                   int threads = 1);

}  // namespace tallowby
