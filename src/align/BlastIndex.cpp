#include "align/BlastIndex.h"

#include "align/BlastCommandLines.h"
#include "base/Checks.h"
#include "base/CommandLines.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/ChromosomeSetList.h"

#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace tallowby {

namespace {

std::string DatabaseFolder(const std::string& subfolder) {
    return WorkspaceFile(subfolder.empty() ? "database" : "database/" + subfolder);
}

// The path makeblastdb's -in gets: BLAST+ reads a blank there as a list separator, so a name
// holding one is refused before anything is copied.
bool CheckIndexInputPath(const std::string& subfolder, const std::string& fileName) {
    std::string relative = "database/" + (subfolder.empty() ? fileName : subfolder + "/" + fileName);
    return CheckNoSpace(HasNoSpace(WorkspacePath()) ? WorkspaceFile(relative) : relative, "database");
}

// When a file was last written, or nothing when there is none.
std::optional<fs::file_time_type> LastWritten(const std::string& path) {
    std::error_code error;
    fs::file_time_type written = fs::last_write_time(path, error);
    if (error) return std::nullopt;
    return written;
}

// Runs cp; a copy it left cut short (a full disk) is no genome and goes. A file cp did not touch
// stays: an earlier copy when the source could not be read, or the source itself when it already
// stood there (cp refuses to copy a file onto itself).
bool RunCopy(const std::string& command, const std::string& copy) {
    const std::optional<fs::file_time_type> before = LastWritten(copy);
    if (RunCommand(command)) return true;
    const std::optional<fs::file_time_type> after = LastWritten(copy);
    std::error_code error;
    if (after && after != before) fs::remove(copy, error);
    return false;
}

// The database files makeblastdb writes beside its input (one volume, or "NAME.00.nhr" ... for a
// database split into volumes).
bool IsIndexFileOf(const std::string& entry, const std::string& fileName) {
    static const std::set<std::string> kExtensions{"nal", "ndb", "nhd", "nhi", "nhr", "nin", "nnd", "nni", "nog",
                                                   "nos", "not", "nsd", "nsi", "nsq", "ntf", "nto", "njs"};
    const std::string prefix = fileName + ".";
    if (entry.compare(0, prefix.size(), prefix) != 0) return false;
    std::string rest = entry.substr(prefix.size());
    const size_t dot = rest.find('.');
    if (dot != std::string::npos) {
        const std::string volume = rest.substr(0, dot);
        if (volume.empty() || volume.find_first_not_of("0123456789") != std::string::npos) return false;
        rest = rest.substr(dot + 1);
    }
    return kExtensions.count(rest) > 0;
}

// An index of an earlier build must not pass for this one's when makeblastdb fails half-way.
void RemoveIndexFiles(const std::string& folder, const std::string& fileName) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (IsIndexFileOf(entry.path().filename().string(), fileName)) fs::remove(entry.path(), error);
}

bool RunStep(const std::string& command) {
    if (RunCommand(command)) return true;
    SetStatusText("");
    ReportRunFailure(command);
    return false;
}

std::optional<std::string> CreateSingleIndex(const std::string& source, const ToolPathChoice& tools) {
    const std::string name = PathPart(source, 2);
    if (!CheckIndexInputPath("", name)) return std::nullopt;
    if (!BuildBlastDatabase(tools, source, "", name)) return std::nullopt;
    ShowInformation(
        Format("A database for blast has been built under %sdatabase as %s", WorkspacePath().c_str(), name.c_str()));
    return WorkspaceFile("database/" + name);
}

// Every listed file lands in the set's folder under its own name: two of one name would overwrite
// each other's copy.
bool CheckDistinctNames(const std::vector<std::string>& names) {
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (seen.insert(name).second) continue;
        ShowError(
            Format("Two files on your list are named %s; their copies would overwrite each other.", name.c_str()));
        return false;
    }
    return true;
}

// The set's own list beside the copies. A list that names its files by their bare names is copied
// as it is; one that gives folders (or absolute paths) is written naming the copies instead, so the
// set database never points back at the unindexed originals.
bool CopySetList(const std::string& list, const std::string& listName, const std::vector<ListedFile>& files,
                 const std::vector<std::string>& names) {
    const std::string listFolder = PathPart(list, 1);
    bool bareNames = true;
    for (size_t i = 0; i < files.size(); ++i)
        bareNames = bareNames && files[i].path == (listFolder.empty() ? names[i] : listFolder + "/" + names[i]);
    const std::string target = DatabaseFolder(listName) + "/" + PathPart(list, 2);
    if (!bareNames) {
        std::string text;
        for (const std::string& name : names) text += name + "\n";
        if (WriteWholeFile(target, text)) return true;
        ReportWriteFailure(target);
        return false;
    }
    std::optional<std::string> copy = BuildCopyCommand(list, DatabaseFolder(listName));
    if (!copy) return false;
    if (RunCopy(*copy, target)) return true;
    ReportRunFailure(*copy);
    return false;
}

std::optional<std::string> CreateSetIndex(const std::string& list, const ToolPathChoice& tools) {
    std::optional<std::vector<ListedFile>> files = ReadChromosomeSetList(list);
    if (!files) return std::nullopt;
    if (files->empty()) {
        ShowError(Format("The list %s names no file.", list.c_str()));
        return std::nullopt;
    }
    const std::string listName = PathPart(list, 4);
    std::vector<std::string> names;
    for (const ListedFile& file : *files) names.push_back(PathPart(file.path, 2));
    if (!CheckDistinctNames(names)) return std::nullopt;
    for (const std::string& name : names)
        if (!CheckIndexInputPath(listName, name)) return std::nullopt;
    MakeWorkspaceDir("database/" + listName);
    for (size_t i = 0; i < files->size(); ++i)
        if (!BuildBlastDatabase(tools, (*files)[i].path, listName, names[i])) return std::nullopt;
    if (!CopySetList(list, listName, *files, names)) return std::nullopt;
    ShowInformation(Format("Database on your list for blast has been built under %sdatabase/%s.",
                           WorkspacePath().c_str(), listName.c_str()));
    return WorkspaceFile("database/" + listName + "/" + PathPart(list, 2));
}

}  // namespace

bool BuildBlastDatabase(const ToolPathChoice& tools, const std::string& source, const std::string& subfolder,
                        const std::string& fileName) {
    std::optional<std::string> program = ResolveBlastTool(tools, BlastTool::MakeBlastDb);
    if (!program) return false;
    const std::string folder = DatabaseFolder(subfolder);
    std::optional<std::string> copy = BuildCopyCommand(source, folder);
    std::optional<std::string> build = copy ? BuildMakeBlastDbCommand(*program, subfolder, fileName) : std::nullopt;
    if (!build) return false;
    std::string shownFolder = WorkspacePath() + "database" + (subfolder.empty() ? "" : "/" + subfolder);
    SetStatusText(Format("Copying file %s to %s", fileName.c_str(), shownFolder.c_str()));
    if (!RunCopy(*copy, folder + "/" + fileName)) {
        SetStatusText("");
        ReportRunFailure(*copy);
        return false;
    }
    SetStatusText(Format("Making database %s.", fileName.c_str()));
    RemoveIndexFiles(folder, fileName);
    if (!RunStep(*build)) {
        RemoveIndexFiles(folder, fileName);
        return false;
    }
    SetStatusText("Done!");
    return true;
}

std::optional<std::string> CreateBlastIndex(const std::string& source, DatabaseFormat format,
                                            const ToolPathChoice& tools) {
    if (!CheckInput(source, "gene reference file", InputKind::File)) return std::nullopt;
    if (format == DatabaseFormat::SingleFasta) return CreateSingleIndex(source, tools);
    return CreateSetIndex(source, tools);
}

}  // namespace tallowby
