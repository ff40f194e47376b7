#include "align/SequenceBlast.h"

#include "align/BlastCommandLines.h"
#include "align/BlastSearch.h"
#include "align/QueryFasta.h"
#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/ChromosomeSetList.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <cstdio>

namespace tallowby {

std::string SequenceQueryFile() { return WorkspaceFile("output/blast_result/seq_to_blast.txt"); }
std::string SequenceBlastOutput() { return WorkspaceFile("output/blast_result/seq_blast.out"); }

bool RunBlastn(const std::string& blastn, const std::string& database, const std::string& query,
               const std::string& output) {
    // blastn would read a blank in -db as the start of a second database.
    if (!CheckNoSpace(database, "database")) return false;
    if (!CheckBlastIndex(database)) return false;
    // blastn writes as it goes: its output takes its name only once blastn has finished.
    RemoveLeftoverParts(output);
    const std::string part = PartName(output);
    std::optional<std::string> command = BuildSequenceBlastCommand(blastn, database, query, part);
    if (!command) return false;
    if (!RunCommand(*command)) {
        std::remove(part.c_str());
        ReportRunFailure(*command);
        return false;
    }
    if (MoveIntoPlace(part, output)) return true;
    ReportWriteFailure(output);
    return false;
}

bool AppendFileLines(const std::string& source, const std::string& destination) {
    LineReader lines;
    std::string text;
    if (lines.Open(source)) {
        for (std::string_view line; lines.Next(line);)
            if (!line.empty()) text.append(line).push_back('\n');
        if (!CheckReadWhole(source, lines.Source())) return false;
    }
    if (AppendWhole(destination, text)) return true;
    ReportWriteFailure(destination);
    return false;
}

bool RunBlastnOnList(const std::string& blastn, const std::string& listPath, const std::string& query,
                     const std::string& output) {
    std::optional<std::vector<ListedFile>> files = ReadFilledChromosomeSetList(listPath);
    if (!files) return false;
    std::vector<std::string> databases;
    for (const ListedFile& file : *files) {
        databases.push_back(DatabaseForBlast(file.path));
        if (!CheckNoSpace(databases.back(), "database")) return false;
    }
    // The runs' lines gather under a part name; the output gets its name when every run has ended.
    RemoveLeftoverParts(output);
    const std::string part = PartName(output);
    if (!WriteWholeFile(part, "")) {
        ReportWriteFailure(output);
        return false;
    }
    const std::string temporary = WorkspaceFile("output/blast_result/seq_blast_temp.txt");
    bool joined = true;
    for (const std::string& database : databases) {
        std::remove(temporary.c_str());
        if (!RunBlastn(blastn, database, query, temporary) || !AppendFileLines(temporary, part)) {
            joined = false;
            break;
        }
    }
    std::remove(temporary.c_str());
    // After a failed run the output keeps the runs before it, as a failed search shows them.
    if (!MoveIntoPlace(part, output)) {
        if (joined) ReportWriteFailure(output);
        return false;
    }
    return joined;
}

bool RunSequenceBlast(SequenceResults& results, const SequenceBlastRequest& request) {
    if (!CheckInput(request.queryText, "fasta sequence", InputKind::Sequence)) return false;
    std::optional<std::string> blastn = ResolveBlastTool(request.toolPaths, BlastTool::Blastn);
    if (!blastn) return false;
    const std::string database = DatabaseForBlast(request.database.path);
    const bool set = request.database.format == DatabaseFormat::ChromosomeSet;
    // A list that names no file (or a missing one) is refused before anything is written.
    if (set && !ReadFilledChromosomeSetList(database)) return false;
    const std::string query = SequenceQueryFile();
    const std::string output = SequenceBlastOutput();
    std::remove(output.c_str());
    if (!WriteWholeFile(query, request.queryText)) {
        ReportWriteFailure(query);
        return false;
    }
    if (!ParseQueryFasta(query, results.querySequences)) return false;
    if (set) return RunBlastnOnList(*blastn, database, query, output);
    return RunBlastn(*blastn, database, query, output);
}

}  // namespace tallowby
