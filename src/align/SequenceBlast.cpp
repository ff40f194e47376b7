#include "align/SequenceBlast.h"

#include "align/BlastCommandLines.h"
#include "align/BlastSearch.h"
#include "align/QueryFasta.h"
#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/OpenFilesLimit.h"
#include "base/PartFiles.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/ChromosomeSetList.h"
#include "genome/LineReader.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace tallowby {

namespace {

// blastn keeps about three and a half files open per database it searches (measured with BLAST+
// 2.12: the index's header, sequence and lookup files, and some only now and then), besides the
// files any program holds.
constexpr double kFilesPerDatabase = 3.5;
constexpr uint64_t kFilesBesideDatabases = 64;

// The name share `index` of a run's file takes while the search goes on.
std::string ShareName(const std::string& path, size_t index) { return PartName(path) + Format(".%zu", index + 1); }

void RemoveShares(const std::string& path, size_t count) {
    for (size_t i = 0; i < count; ++i) std::remove(ShareName(path, i).c_str());
}

// The files of the runs joined in order into `output`, whole or not at all.
bool JoinOutputs(const std::string& output, size_t count) {
    std::ostringstream joined;
    for (size_t i = 0; i < count; ++i) {
        std::ifstream share(ShareName(output, i), std::ios::binary);
        if (!share) break;
        joined << share.rdbuf();
    }
    const std::string part = PartName(output);
    if (WriteWholeFile(part, joined.str()) && MoveIntoPlace(part, output)) return true;
    ReportWriteFailure(output);
    return false;
}

std::string JoinedDatabases(const std::vector<std::string>& databases) {
    std::string joined;
    for (const std::string& database : databases) joined += (joined.empty() ? "" : " ") + database;
    return joined;
}

}  // namespace

std::string SequenceQueryFile() { return WorkspaceFile("output/blast_result/seq_to_blast.txt"); }
std::string SequenceBlastOutput() { return WorkspaceFile("output/blast_result/seq_blast.out"); }

size_t BlastRunsFor(int threads) {
    if (threads > 0) return static_cast<size_t>(threads);
    return std::max(1u, std::thread::hardware_concurrency());
}

std::optional<std::vector<std::string>> SequenceDatabases(const DatabaseChoice& database) {
    std::vector<std::string> databases;
    if (database.format == DatabaseFormat::ChromosomeSet) {
        std::optional<std::vector<ListedFile>> files = ReadFilledChromosomeSetList(database.path);
        if (!files) return std::nullopt;
        for (const ListedFile& file : *files) databases.push_back(DatabaseForBlast(file.path));
    } else {
        databases.push_back(DatabaseForBlast(database.path));
    }
    // blastn reads a blank in -db as the start of the next database.
    for (const std::string& path : databases)
        if (!CheckNoSpace(path, "database")) return std::nullopt;
    for (const std::string& path : databases)
        if (!CheckBlastIndex(path)) return std::nullopt;
    return databases;
}

bool CheckOpenFilesFor(size_t databases, const std::string& listPath) {
    const uint64_t limit = RaiseOpenFilesLimit();
    const auto needed =
        static_cast<uint64_t>(static_cast<double>(databases) * kFilesPerDatabase) + kFilesBesideDatabases;
    if (needed <= limit) return true;
    ShowError(Format(
        "The chromosome set %s lists %zu files: blastn would hold about %llu files open at once, more "
        "than this system allows (%llu). Join the chromosomes into fewer files.",
        listPath.c_str(), databases, static_cast<unsigned long long>(needed), static_cast<unsigned long long>(limit)));
    return false;
}

bool RunBlastn(const std::string& blastn, const std::vector<std::string>& databases, const QuerySequences& queries,
               size_t runs, const std::string& output) {
    const std::string query = SequenceQueryFile();
    std::vector<std::string> shares = QueryFastaShares(queries, runs);
    RemoveLeftoverParts(output);
    for (size_t i = 0; i < runs; ++i) {
        RemoveLeftoverParts(query, Format(".%zu", i + 1));
        RemoveLeftoverParts(output, Format(".%zu", i + 1));
    }
    std::vector<std::string> commands;
    bool written = WriteWholeFile(query, QueryFastaText(queries));
    if (!written) ReportWriteFailure(query);
    for (size_t i = 0; i < shares.size() && written; ++i) {
        // One run reads the query file itself; runs side by side read their shares of it.
        const std::string input = shares.size() == 1 ? query : ShareName(query, i);
        if (shares.size() > 1 && !WriteWholeFile(input, shares[i])) {
            ReportWriteFailure(input);
            written = false;
        }
        std::optional<std::string> command =
            BuildSequenceBlastCommand(blastn, JoinedDatabases(databases), input, ShareName(output, i));
        if (!command) written = false;
        if (written) commands.push_back(*command);
    }
    bool succeeded = written;
    if (written) {
        std::vector<RunResult> ended = RunCommandsTogether(commands);
        for (size_t i = 0; i < ended.size() && succeeded; ++i) {
            if (ended[i] == RunResult::Succeeded) continue;
            ReportRunFailure(commands[i]);
            succeeded = false;
        }
    }
    // No read has a hit: blastn still writes an empty output for each run.
    succeeded = succeeded && JoinOutputs(output, commands.size());
    if (shares.size() > 1) RemoveShares(query, shares.size());
    RemoveShares(output, shares.size());
    return succeeded;
}

bool RunSequenceBlast(SequenceResults& results, const SequenceBlastRequest& request) {
    if (!CheckInput(request.queryText, "fasta sequence", InputKind::Sequence)) return false;
    std::optional<std::string> blastn = ResolveBlastTool(request.toolPaths, BlastTool::Blastn);
    if (!blastn) return false;
    // Every refusal comes before anything is written.
    std::optional<std::vector<std::string>> databases = SequenceDatabases(request.database);
    if (!databases) return false;
    if (request.database.format == DatabaseFormat::ChromosomeSet &&
        !CheckOpenFilesFor(databases->size(), request.database.path))
        return false;
    const std::string query = SequenceQueryFile();
    LineReader lines(1 << 16);
    lines.OpenMemory(request.queryText);
    if (!ParseQueryFastaLines(lines, request.queryName.empty() ? query : request.queryName, results.querySequences))
        return false;
    const std::string output = SequenceBlastOutput();
    std::remove(output.c_str());
    return RunBlastn(*blastn, *databases, results.querySequences, BlastRunsFor(request.toolPaths.blastThreads), output);
}

}  // namespace tallowby
