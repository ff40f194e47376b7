#include "align/SequenceBlast.h"

#include "align/BlastCommandLines.h"
#include "align/BlastSearch.h"
#include "align/GivenHits.h"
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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace tallowby {

namespace fs = std::filesystem;

namespace {

// blastn keeps about three and a half files open per database it searches (measured with BLAST+
// 2.12: the index's header, sequence and lookup files, and some only now and then), besides the
// files any program holds.
constexpr double kFilesPerDatabase = 3.5;
constexpr uint64_t kFilesBesideDatabases = 64;

// The folder the runs keep their shares of the reads and their outputs in while the search goes on;
// a killed search leaves it under a part name that the next one clears, however many runs it had.
std::string RunsFolder() { return PartName(WorkspaceFile("output/blast_result/seq_blast_runs")); }

std::string ShareFile(const std::string& folder, const char* kind, size_t index) {
    return folder + Format("/%s.%zu", kind, index + 1);
}

// The outputs of the runs joined in order into `output`, whole or not at all.
bool JoinOutputs(const std::string& folder, size_t count, const std::string& output) {
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        // A run whose reads have no hit leaves an empty output.
        std::ifstream share(ShareFile(folder, "out", i), std::ios::binary);
        joined.append(std::istreambuf_iterator<char>(share), std::istreambuf_iterator<char>());
    }
    if (WriteWholeFile(output, joined)) return true;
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

size_t BlastThreadsFor(int threads) {
    if (threads > 0) return static_cast<size_t>(threads);
    return std::max(1u, std::thread::hardware_concurrency());
}

BlastPlan PlanBlastRuns(size_t threads, uint64_t databaseBytes) {
    if (databaseBytes >= kLargeDatabaseBytes) return {1, static_cast<int>(threads)};
    return {threads, 1};
}

std::optional<SearchedDatabases> SequenceDatabases(const DatabaseChoice& database) {
    std::vector<std::string> files;
    if (database.format == DatabaseFormat::ChromosomeSet) {
        std::optional<std::vector<ListedFile>> listed = ReadFilledChromosomeSetList(database.path);
        if (!listed) return std::nullopt;
        for (const ListedFile& file : *listed) files.push_back(file.path);
    } else {
        files.push_back(database.path);
    }
    SearchedDatabases databases;
    for (const std::string& file : files) {
        databases.paths.push_back(DatabaseForBlast(file));
        std::error_code error;
        const uintmax_t size = fs::file_size(file, error);
        if (!error) databases.bytes += size;
    }
    // blastn reads a blank in -db as the start of the next database.
    for (const std::string& path : databases.paths)
        if (!CheckNoSpace(path, "database")) return std::nullopt;
    for (const std::string& path : databases.paths)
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
               const BlastPlan& plan, const std::string& output) {
    const std::string query = SequenceQueryFile();
    if (!WriteWholeFile(query, QueryFastaText(queries))) {
        ReportWriteFailure(query);
        return false;
    }
    RemoveLeftoverParts(WorkspaceFile("output/blast_result/seq_blast_runs"));
    const std::string folder = RunsFolder();
    std::error_code error;
    fs::remove_all(folder, error);
    if (!fs::create_directory(folder, error)) {
        ReportWriteFailure(folder);
        return false;
    }
    const std::vector<std::string> shares = QueryFastaShares(queries, plan.runs);
    std::vector<std::string> commands;
    bool succeeded = true;
    for (size_t i = 0; i < shares.size() && succeeded; ++i) {
        // One run reads the query file itself; runs side by side read their shares of it.
        const std::string input = shares.size() == 1 ? query : ShareFile(folder, "reads", i);
        if (shares.size() > 1 && !WriteWholeFile(input, shares[i])) {
            ReportWriteFailure(input);
            succeeded = false;
        }
        std::optional<std::string> command = BuildSequenceBlastCommand(blastn, JoinedDatabases(databases), input,
                                                                       ShareFile(folder, "out", i), plan.threadsPerRun);
        succeeded = succeeded && command;
        if (succeeded) commands.push_back(*command);
    }
    if (succeeded) {
        std::vector<RunResult> ended = RunCommandsTogether(commands);
        for (size_t i = 0; i < ended.size() && succeeded; ++i) {
            if (ended[i] == RunResult::Succeeded) continue;
            ReportRunFailure(commands[i]);
            succeeded = false;
        }
    }
    // With no read to search there is no run, and the output is empty.
    succeeded = succeeded && JoinOutputs(folder, commands.size(), output);
    fs::remove_all(folder, error);
    return succeeded;
}

namespace {

std::string QueryName(const SequenceBlastRequest& request) {
    return request.queryName.empty() ? "the query text" : request.queryName;
}

bool ParseQueries(SequenceResults& results, const SequenceBlastRequest& request, std::string* readNote) {
    LineReader lines(1 << 16);
    lines.OpenMemory(request.queryText);
    return ParseQueryFastaLines(lines, QueryName(request), results.querySequences, readNote);
}

}  // namespace

bool RunSequenceBlast(SequenceResults& results, const SequenceBlastRequest& request, std::string* readNote) {
    if (!CheckInput(request.queryText, "fasta sequence", InputKind::Sequence)) return false;
    // Hits saved by earlier searches need neither blastn nor the database's index.
    if (!request.givenHits.empty()) {
        return ParseQueries(results, request, readNote) &&
               JoinGivenHits(request.givenHits, results.querySequences, QueryName(request), SequenceBlastOutput(),
                             readNote);
    }
    std::optional<std::string> blastn = ResolveBlastTool(request.toolPaths, BlastTool::Blastn);
    if (!blastn) return false;
    // Every refusal comes before anything is written.
    std::optional<SearchedDatabases> databases = SequenceDatabases(request.database);
    if (!databases) return false;
    if (request.database.format == DatabaseFormat::ChromosomeSet &&
        !CheckOpenFilesFor(databases->paths.size(), request.database.path))
        return false;
    if (!ParseQueries(results, request, readNote)) return false;
    const std::string output = SequenceBlastOutput();
    std::remove(output.c_str());
    const BlastPlan plan = PlanBlastRuns(BlastThreadsFor(request.toolPaths.blastThreads), databases->bytes);
    return RunBlastn(*blastn, databases->paths, results.querySequences, plan, output);
}

}  // namespace tallowby
