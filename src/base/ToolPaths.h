#pragma once
// Where BLAST+, Rscript and circos are found, by the modes and folders of the Tool Path form.
//
// Use: std::optional<std::string> rscript = ResolveRscript(session.inputs.toolPaths);

#include <optional>
#include <string>

namespace tallowby {

// The Tool Path form's radio buttons, in their order.
enum class BlastLocation { WorkspaceBin = 0, SearchPath = 1, Folder = 2 };
enum class ToolLocation { SearchPath = 0, Folder = 1 };

struct ToolPathChoice {
    BlastLocation blastPathMode = BlastLocation::WorkspaceBin;
    ToolLocation rPathMode = ToolLocation::SearchPath;
    ToolLocation circosPathMode = ToolLocation::SearchPath;
    std::string blastBinPath, rBinPath, circosBinPath;  // the folders of the Folder modes
    int blastThreads = 0;  // blastn runs of a sequence search side by side; 0: one per core
    bool operator==(const ToolPathChoice&) const = default;
};

enum class BlastTool { Blastn, MakeBlastDb };
[[nodiscard]] const char* BlastToolName(BlastTool tool);

// The program text that starts a command line, or nothing after a message (custom folder without
// the program, or with a blank in its path).
[[nodiscard]] std::optional<std::string> ResolveBlastTool(const ToolPathChoice& paths, BlastTool tool);
[[nodiscard]] std::optional<std::string> ResolveRscript(const ToolPathChoice& paths);
[[nodiscard]] std::optional<std::string> ResolveCircos(const ToolPathChoice& paths);

enum class ApplyOutcome { Saved, NotChanged, Failed };

// Takes the form's choice into `current` in order (modes, then each path with its checks), and
// says "Saved!" or "Not changed!". A failed check ends it: what was taken over stays, later paths
// keep their old values.
ApplyOutcome ApplyToolPaths(ToolPathChoice& current, const ToolPathChoice& choice);

// The Tool Path form's help text.
extern const char* const kToolPathHelp;

}  // namespace tallowby
