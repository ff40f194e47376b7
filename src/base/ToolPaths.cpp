/*
 * Turns the Tool Path form's modes and folders into the program text that starts a command line,
 * and takes a new choice into the current one with checks. Search-path modes give the bare program
 * name; folder modes join folder and name, require the file, and for BLAST and R require a path
 * without blanks, giving nothing when a check fails. ApplyToolPaths copies the modes and thread
 * count first, then each folder in turn, stopping at the first failed check.
 */
#include "base/ToolPaths.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/Workspace.h"

namespace tallowby {

const char* const kToolPathHelp =
    "Blast used:\nbuild -> blast index\nblast -> blast\ndraw -> query -> seq\n\n"
    "R used:\ndraw -> query -> site (type: circle)\nblast -> blast\ndraw -> query -> seq (draw circle/seq)\n"
    "tools -> custom circle struct\n\n"
    "Circos used:\ntools -> predicted tools view\n\n";

namespace {
std::string InFolder(const std::string& folder, const std::string& program) {
    // "/opt/b/" and "/opt/b" both give "/opt/b/blastn".
    if (!folder.empty() && folder.back() == '/') return folder + program;
    return folder + "/" + program;
}
}  // namespace

// Any value other than Blastn names makeblastdb.
const char* BlastToolName(BlastTool tool) { return tool == BlastTool::Blastn ? "blastn" : "makeblastdb"; }

std::optional<std::string> ResolveBlastTool(const ToolPathChoice& paths, BlastTool tool) {
    const std::string name = BlastToolName(tool);
    if (paths.blastPathMode == BlastLocation::SearchPath) return name;
    if (paths.blastPathMode == BlastLocation::WorkspaceBin) {
        // Without a blank in the workspace path the relative "blast_bin/<name>" is given;
        // otherwise the path WorkspaceFile builds.
        if (!HasNoSpace(WorkspacePath())) return "blast_bin/" + name;
        return WorkspaceFile("blast_bin/" + name);
    }
    std::string program = InFolder(paths.blastBinPath, name);
    if (!RequireFile(program, FileHint::Config) || !CheckNoSpace(program, "blast")) return std::nullopt;
    return program;
}

std::optional<std::string> ResolveRscript(const ToolPathChoice& paths) {
    if (paths.rPathMode == ToolLocation::SearchPath) return std::string("Rscript");
    std::string program = InFolder(paths.rBinPath, "Rscript");
    if (!RequireFile(program, FileHint::Config) || !CheckNoSpace(program, "R")) return std::nullopt;
    return program;
}

std::optional<std::string> ResolveCircos(const ToolPathChoice& paths) {
    if (paths.circosPathMode == ToolLocation::SearchPath) return std::string("circos");
    std::string program = InFolder(paths.circosBinPath, "circos");
    // Unlike BLAST and R, circos is only required to exist; blanks in its path are not checked.
    if (!RequireFile(program, FileHint::Config)) return std::nullopt;
    return program;
}

ApplyOutcome ApplyToolPaths(ToolPathChoice& current, const ToolPathChoice& choice) {
    // The copy taken before any change lets the end compare the whole choice, threads included.
    const ToolPathChoice before = current;
    current.blastPathMode = choice.blastPathMode;
    current.rPathMode = choice.rPathMode;
    current.circosPathMode = choice.circosPathMode;
    current.blastThreads = choice.blastThreads;

    current.blastBinPath = choice.blastBinPath;
    // A folder is checked only when its mode uses it; an unused folder is taken as given.
    if (current.blastPathMode == BlastLocation::Folder &&
        (!CheckInput(current.blastBinPath, "blast bin", InputKind::Dir) ||
         !CheckNoSpace(current.blastBinPath, "blast")))
        return ApplyOutcome::Failed;
    current.rBinPath = choice.rBinPath;
    if (current.rPathMode == ToolLocation::Folder &&
        (!CheckInput(current.rBinPath, "R bin", InputKind::Dir) || !CheckNoSpace(current.rBinPath, "R")))
        return ApplyOutcome::Failed;
    current.circosBinPath = choice.circosBinPath;
    if (current.circosPathMode == ToolLocation::Folder &&
        !CheckInput(current.circosBinPath, "circos bin", InputKind::Dir))
        return ApplyOutcome::Failed;

    // The defaulted == compares every field, so re-applying the same choice reports "Not changed!"
    // and returns NotChanged.
    bool changed = !(before == current);
    ShowInformation(changed ? "Saved!" : "Not changed!");
    return changed ? ApplyOutcome::Saved : ApplyOutcome::NotChanged;
}

}  // namespace tallowby
