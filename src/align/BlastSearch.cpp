#include "align/BlastSearch.h"

#include "align/BlastCommandLines.h"
#include "align/BlastQuery.h"
#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/ChromosomeSetList.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace tallowby {

namespace {

const char* const kResultFolder = "output/blast_result";

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

// The files of a set as blastn's -db gets them, refused when one would reach it with a blank.
std::optional<std::vector<std::string>> ReadSetDatabases(const std::string& list) {
    std::optional<std::vector<ListedFile>> files = ReadFilledChromosomeSetList(list);
    if (!files) return std::nullopt;
    std::vector<std::string> databases;
    for (const ListedFile& file : *files) {
        if (!CheckNoSpace(file.path, "database")) return std::nullopt;
        databases.push_back(file.path);
    }
    return databases;
}

// Writes the result file whole; the write-failure error when it cannot be.
bool WriteResult(const std::string& output, const std::string& text) {
    if (WriteWholeFile(output, text)) return true;
    ReportWriteFailure(output);
    return false;
}

// Appends to the part the output grows under; a failure names the output.
bool AppendResult(const std::string& part, const std::string& output, const std::string& rows) {
    if (AppendWhole(part, rows)) return true;
    ReportWriteFailure(output);
    return false;
}

}  // namespace

std::string BlastResultPath() { return WorkspaceFile(std::string(kResultFolder) + "/blast.txt"); }
std::string BlastQueryPath() { return WorkspaceFile(std::string(kResultFolder) + "/seq_to_blast.txt"); }
std::string BlastTempPath() { return WorkspaceFile(std::string(kResultFolder) + "/blast_temp.txt"); }

std::string DatabaseForBlast(const std::string& databasePath) {
    const std::string& workspace = WorkspacePath();
    if (!HasNoSpace(workspace) && databasePath.starts_with(workspace)) return databasePath.substr(workspace.size());
    return databasePath;
}

bool RunBlastSearch(const std::string& program, const std::string& database, const std::string& query,
                    const std::string& output, const BlastSettings& settings, bool tableLayout) {
    if (!CheckBlastIndex(database)) return false;
    // blastn writes its report bit by bit: it takes the output's name only once blastn has finished.
    RemoveLeftoverParts(output);
    const std::string part = PartName(output);
    BlastSearchRequest request{database,         query,       part,       settings.evalue, settings.number,
                               settings.penalty, tableLayout, tableLayout};
    std::optional<std::string> command = BuildBlastSearchCommand(program, request);
    if (!command) return false;
    SetStatusText(database);
    const bool succeeded = RunCommand(*command);
    SetStatusText("");
    if (succeeded && MoveIntoPlace(part, output)) return true;
    // What a failed run wrote is no result.
    RemoveFile(part);
    RemoveFile(output);
    if (succeeded)
        ReportWriteFailure(output);
    else
        ReportRunFailure(*command);
    return false;
}

bool AppendAsTabs(const std::string& source, std::string& rows) {
    LineReader lines;
    if (!lines.Open(source)) {
        ReportUnreadableFile(source, lines.Source());
        return false;
    }
    std::string added;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        const size_t start = added.size();
        added.append(line);
        std::replace(added.begin() + static_cast<std::ptrdiff_t>(start), added.end(), ',', '\t');
        added += '\n';
    }
    if (!CheckReadWhole(source, lines.Source())) return false;
    rows += added;
    return true;
}

BlastStatus RunBlastOnSet(const std::string& program, const std::string& list, const std::string& query,
                          const std::string& output, const BlastSettings& settings) {
    std::optional<std::vector<std::string>> databases = ReadSetDatabases(list);
    if (!databases) return BlastStatus::Stopped;
    std::string header = Format("# Database sets: %s\n", list.c_str());
    header +=
        "# Fields: query acc., subject acc., evalue, alignment length, % identity, q. start, q. end, s. start, "
        "s. end\n";
    // The table grows under a part name and takes the output's name when the runs have ended, so a
    // search that is killed part-way leaves no table that looks finished.
    RemoveLeftoverParts(output);
    const std::string part = PartName(output);
    if (!WriteWholeFile(part, header)) {
        ReportWriteFailure(output);
        return BlastStatus::Stopped;
    }
    const std::string temp = BlastTempPath();
    BlastStatus status = BlastStatus::Done;
    for (const std::string& database : *databases) {
        // The file holds the runs that succeeded: each run's rows join it whole or not at all.
        std::string rows;
        if (!RunBlastSearch(program, database, query, temp, settings, true) || !AppendAsTabs(temp, rows) ||
            !AppendResult(part, output, rows)) {
            status = BlastStatus::PartialResult;
            break;
        }
    }
    RemoveFile(temp);
    if (!MoveIntoPlace(part, output)) {
        ReportWriteFailure(output);
        return status == BlastStatus::Done ? BlastStatus::Stopped : status;
    }
    if (status == BlastStatus::Done) OpenWithDefaultViewer(output);
    return status;
}

BlastStatus SearchBlast(const BlastRequest& request) {
    if (!CheckInput(request.queryText, "fasta sequence", InputKind::Sequence)) return BlastStatus::Stopped;
    if (!CheckInput(request.database.path, "blast database", InputKind::File)) return BlastStatus::Stopped;
    const std::string database = DatabaseForBlast(request.database.path);
    const bool set = request.database.format == DatabaseFormat::ChromosomeSet;
    if (!set && !CheckNoSpace(database, "database")) return BlastStatus::Stopped;
    // A list that names no file (or a missing one) is refused before anything is written.
    if (set && !ReadSetDatabases(database)) return BlastStatus::Stopped;
    std::optional<std::string> program = ResolveBlastTool(request.tools, BlastTool::Blastn);
    if (!program) return BlastStatus::Stopped;

    // Checked before anything is written or removed: a refused search leaves the last result as it was.
    if (!CheckBlastQueryText(request.queryText)) return BlastStatus::Stopped;

    const std::string output = BlastResultPath(), query = BlastQueryPath();
    MakeWorkspaceDir("output");
    MakeWorkspaceDir(kResultFolder);
    RemoveFile(output);
    if (!WriteResult(query, request.queryText)) return BlastStatus::Stopped;

    if (set) return RunBlastOnSet(*program, database, query, output, request.settings);
    if (!RunBlastSearch(*program, database, query, output, request.settings, false)) return BlastStatus::Stopped;
    OpenWithDefaultViewer(output);
    return BlastStatus::Done;
}

}  // namespace tallowby
