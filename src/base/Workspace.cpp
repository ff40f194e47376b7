/*
 * Chooses, creates and fills the program's workspace folder. StartWorkspace runs the whole
 * sequence: it resolves the path (override, environment variable, executable folder), refuses
 * paths containing a TAB or line break, creates the folder and makes it the current folder. It
 * then stores the path in a process-wide slot, makes the fixed folder tree, copies missing
 * resources from beside the executable and writes the two drawing-settings files. WorkspaceFile
 * and MakeWorkspaceDir build on that slot, which stays empty until SetWorkspacePath runs.
 */
#include "base/Workspace.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby {

namespace {
// A function-local static is built on first use, whatever order other statics are initialised in.
std::string& WorkspaceSlot() {
    static std::string path;
    return path;
}

// "" becomes "/", "a" becomes "a/", and "a/" stays as it is.
std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Parents are listed before their children because MakeWorkspaceDir makes one level at a time;
// putting a child first would leave it uncreated.
const char* const kWorkspaceTree[] = {
    "R_script",
    "R_script/Scripts",
    "R_script/Setting",
    "database",
    "output",
    "output/blast_result",
    "output/OpenGL",
    "output/R_result",
    "output/SiteInfo_result",
    "output/tools",
    "output/tools/chrom_len",
    "output/tools/circle_distribution",
    "output/tools/circle_distribution/made_file",
    "output/tools/circle_distribution/png",
};

// Resources the build places beside the executable, copied into another workspace.
const char* const kWorkspaceResources[] = {
    "blast_bin",
    "R_script/Scripts",
};

void WriteTextFile(const std::string& path, const char* text, bool onlyWhereMissing) {
    std::error_code error;
    // exists with an error_code gives false when it cannot check, so that case writes. The parent
    // folders are made first, and their errors are ignored.
    if (onlyWhereMissing && fs::exists(path, error)) return;
    fs::create_directories(fs::path(path).parent_path(), error);
    (void)WriteWholeFile(path, text);  // the format forms report a settings file they cannot write
}

// Links are made as links; files are copied under a temporary name and renamed into place, so
// that a full disk never leaves a half-copied script that a later start would take as present.
bool CopyMissing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // symlink_status looks at a link itself, so a dangling link in the source still counts as
    // present and is copied as a link; a source that is missing or cannot be examined counts as
    // done.
    fs::file_status status = fs::symlink_status(from, error);
    if (error || !fs::exists(status)) return true;
    if (fs::is_directory(status)) {
        fs::create_directories(to, error);
        bool copied = true;
        // The result is ANDed after the call, so a failed entry never short-circuits the copying
        // of the rest.
        for (const fs::directory_entry& entry : fs::directory_iterator(from, error))
            copied = CopyMissing(entry.path(), to / entry.path().filename()) && copied;
        return copied;
    }
    // A target that exists in any form, even a dangling link, is left untouched; this is what
    // keeps existing files from being overwritten.
    if (fs::exists(fs::symlink_status(to, error))) return true;
    fs::create_directories(to.parent_path(), error);
    if (fs::is_symlink(status))
        fs::copy(from, to, fs::copy_options::copy_symlinks, error);
    else if (!CopyWholeFile(from.string(), to.string()))
        error = std::error_code(errno, std::generic_category());
    if (!error) return true;
    ReportWriteFailure(to.string());
    return false;
}

// The first folder on the way to `path` that does not exist yet.
fs::path FirstMissingFolder(const fs::path& path) {
    // Walks up while each parent is missing; the `parent != missing` test stops at a root whose
    // parent is itself. For /a/b/c where only /a exists, the result is /a/b.
    fs::path missing = path;
    std::error_code error;
    for (fs::path parent = path.parent_path(); !parent.empty() && !fs::exists(parent, error) && parent != missing;
         parent = parent.parent_path())
        missing = parent;
    return missing;
}
}  // namespace

const char* const kCircleFormatFile = "R_script/Setting/circ_format.txt";
const char* const kSequenceFormatFile = "R_script/Setting/seq_format.txt";
const char* const kDefaultCircleFormat = "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n";
const char* const kDefaultSequenceFormat = "green_yellow\n2_2\nshow_mis\nshow_gap\n0.8\n";

const std::string& WorkspacePath() { return WorkspaceSlot(); }
// Stored paths always end in '/', so WorkspaceFile can join by plain concatenation.
void SetWorkspacePath(std::string path) { WorkspaceSlot() = WithTrailingSlash(std::move(path)); }

// Before SetWorkspacePath the slot is empty, so the result is the bare relative path, resolved
// against the current folder.
std::string WorkspaceFile(const std::string& relative) { return WorkspacePath() + relative; }

std::optional<std::string> GetWorkspacePath(const std::optional<std::string>& override) {
    std::string chosen;
    const char* fromEnvironment = std::getenv("TALLOWBY_WORKSPACE");
    // An override wins over the environment variable even though both are read.
    if (override) {
        chosen = *override;
    } else if (fromEnvironment) {
        chosen = fromEnvironment;
    } else {
        // The executable's folder is used as given, without being made absolute or normalised.
        return WithTrailingSlash(Plat().ExecutableFolder());
    }
    if (chosen.empty()) {
        ShowError(override ? "The workspace folder given is empty: name the folder to use."
                           : "TALLOWBY_WORKSPACE is set but empty: set it to the workspace folder, or unset it.");
        return std::nullopt;
    }
    std::error_code error;
    fs::path absolute = fs::absolute(chosen, error);
    // If absolute fails the path is kept as typed. For example, "ws/../data" run from /home/u
    // becomes "/home/u/data/".
    return WithTrailingSlash(error ? chosen : absolute.lexically_normal().string());
}

void MakeWorkspaceDir(const std::string& relative) {
    std::error_code error;
    fs::path path = WorkspaceFile(relative);
    // create_directory makes only the last level, so this depends on the parent already existing;
    // every error is swallowed.
    if (!fs::exists(path, error)) fs::create_directory(path, error);
}

void CreateWorkspaceTree() {
    // The warning needs HOME to be set and non-empty, and it never stops start-up.
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string ncbirc = WithTrailingSlash(home) + ".ncbirc";
        std::error_code error;
        if (fs::exists(ncbirc, error))
            ShowNotice(Format("You would better delete %s or local blast may break down.", ncbirc.c_str()));
    }
    for (const char* folder : kWorkspaceTree) MakeWorkspaceDir(folder);
}

void WriteDefaultFormatFiles(bool onlyWhereMissing) {
    WriteTextFile(WorkspaceFile(kCircleFormatFile), kDefaultCircleFormat, onlyWhereMissing);
    WriteTextFile(WorkspaceFile(kSequenceFormatFile), kDefaultSequenceFormat, onlyWhereMissing);
}

bool CopyWorkspaceResources(const std::string& resourceFolder) {
    std::error_code error;
    // equivalent compares the folders themselves, so two spellings of the same folder match; if
    // the comparison fails, error is set and copying goes ahead.
    if (fs::equivalent(resourceFolder, WorkspacePath(), error)) return true;
    bool copied = true;
    for (const char* resource : kWorkspaceResources)
        copied = CopyMissing(fs::path(resourceFolder) / resource, fs::path(WorkspacePath()) / resource) && copied;
    return copied;
}

bool StartWorkspace(const StartOptions& options) {
    std::optional<std::string> chosen = GetWorkspacePath(options.workspace);
    if (!chosen) return false;
    const std::string& path = *chosen;
    // The info files, tables and R's and circos's settings name workspace files in TAB-separated
    // lines: a TAB or line break in the path would split those fields.
    if (path.find_first_of("\t\n\r") != std::string::npos) {
        ShowError(
            Format("The workspace path %s holds a TAB or a line break, which the files written there "
                   "use to separate their fields; choose a folder whose path has none.",
                   path.c_str()));
        return false;
    }
    std::error_code error;
    // Worked out before anything is created, so the message names the highest folder that still
    // had to be made.
    fs::path missing = FirstMissingFolder(fs::path(path).lexically_normal().parent_path());
    // create_directories also returns false when the folder already exists, so only a set error
    // counts as failure.
    if (!fs::create_directories(path, error) && error) {
        ShowError(Format("The workspace folder %s could not be made: %s.", missing.string().c_str(),
                         error.message().c_str()));
        return false;
    }
    // The slot is set only after this succeeds, so relative paths and WorkspaceFile agree on the
    // same folder.
    fs::current_path(path, error);
    if (error) {
        ShowError(Format("The workspace %s cannot be used: %s.", path.c_str(), error.message().c_str()));
        return false;
    }
    SetWorkspacePath(path);
    CreateWorkspaceTree();
    // A failed copy does not stop the settings files from being written; only the copy's result is
    // returned.
    bool copied = CopyWorkspaceResources(Plat().ExecutableFolder());
    WriteDefaultFormatFiles(options.keepSettingsFiles);
    return copied;
}

}  // namespace tallowby
