#include "align/BlastIndex.h"

#include "align/BlastCommandLines.h"
#include "base/BlastIndexRecord.h"
#include "base/Checks.h"
#include "base/CommandLines.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/ByteSource.h"
#include "genome/ChromosomeSetList.h"
#include "genome/ReadProblems.h"
#include "genome/ReferenceReading.h"

#include <filesystem>
#include <fstream>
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

// Runs cp onto a part name; what it left of a copy it could not finish goes.
bool RunCopy(const std::string& command, const std::string& part) {
    if (RunCommand(command)) return true;
    std::error_code error;
    fs::remove(part, error);
    return false;
}

// makeblastdb reads neither gzip nor a byte-order mark: such a genome's workspace copy is written
// plain (under the same name, so that searches naming the original still find it).
bool NeedsPlainCopy(const std::string& path) {
    ByteSource bytes;
    return bytes.Open(path) && (bytes.Compressed() || bytes.StartOffset() > 0);
}

bool WritePlainCopy(const std::string& source, const std::string& part) {
    ByteSource bytes;
    if (!bytes.Open(source)) {
        ReportUnreadableFile(source, bytes);
        return false;
    }
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(1 << 20);
    while (out) {
        const size_t count = bytes.Read(buffer.data(), buffer.size());
        if (count == 0) break;
        out.write(buffer.data(), static_cast<std::streamsize>(count));
    }
    out.close();
    std::error_code error;
    if (!CheckReadWhole(source, bytes)) {
        fs::remove(part, error);
        return false;
    }
    if (!out) {
        fs::remove(part, error);
        ReportWriteFailure(part);
        return false;
    }
    return true;
}

// Two sequences of one name would give one database id to both.
bool CheckGenomeNames(const std::vector<std::string>& files, const std::string& shownPath) {
    ChromosomeLengthList list;
    for (const std::string& file : files)
        if (!ReadChromosomeLengths(file, list)) return false;
    return CheckSequenceNamesUnique(list, shownPath);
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

// Moves the index files makeblastdb wrote into the part folder in beside the genome copy, under the
// same names: the database finds its volumes by their names, so they are never renamed.
bool MoveIndexFilesIn(const std::string& partFolder, const std::string& folder, const std::string& fileName) {
    std::error_code error;
    std::vector<fs::path> built;
    for (const fs::directory_entry& entry : fs::directory_iterator(partFolder, error))
        if (IsIndexFileOf(entry.path().filename().string(), fileName)) built.push_back(entry.path());
    if (error || built.empty()) return false;
    RemoveIndexFiles(folder, fileName);
    for (const fs::path& file : built) {
        fs::rename(file, fs::path(folder) / file.filename(), error);
        if (error) return false;
    }
    return true;
}

// The genome copy stands under its final name; its old index files and record go, so that nothing
// passes for an index of it. The part folder goes too.
void AbandonIndex(const std::string& folder, const std::string& fileName, const std::string& partFolder) {
    RemoveIndexFiles(folder, fileName);
    RemoveIndexRecord(folder + "/" + fileName);
    std::error_code error;
    fs::remove_all(partFolder, error);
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
    if (!CheckGenomeNames({source}, source)) return std::nullopt;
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
// as it is; one that gives folders or absolute paths (even into its own folder) is written naming
// the copies instead, so the set database never points back at the unindexed originals. Either way
// it reaches its name whole.
bool CopySetList(const std::string& list, const std::string& listName, const std::vector<ListedFile>& files,
                 const std::vector<std::string>& names) {
    bool bareNames = true;
    for (size_t i = 0; i < files.size(); ++i) bareNames = bareNames && files[i].listed == names[i];
    const std::string target = DatabaseFolder(listName) + "/" + PathPart(list, 2);
    if (!bareNames) {
        std::string text;
        for (const std::string& name : names) text += name + "\n";
        if (WriteWholeFile(target, text)) return true;
        ReportWriteFailure(target);
        return false;
    }
    RemoveLeftoverParts(target);
    const std::string part = PartName(target);
    std::optional<std::string> copy = BuildCopyCommand(list, part);
    if (!copy) return false;
    if (!RunCopy(*copy, part)) {
        ReportRunFailure(*copy);
        return false;
    }
    if (MoveIntoPlace(part, target)) return true;
    ReportWriteFailure(target);
    return false;
}

std::optional<std::string> CreateSetIndex(const std::string& list, const ToolPathChoice& tools) {
    std::optional<std::vector<ListedFile>> files = ReadFilledChromosomeSetList(list);
    if (!files) return std::nullopt;
    const std::string listName = PathPart(list, 4);
    std::vector<std::string> names;
    for (const ListedFile& file : *files) names.push_back(PathPart(file.path, 2));
    if (!CheckDistinctNames(names)) return std::nullopt;
    for (const std::string& name : names)
        if (!CheckIndexInputPath(listName, name)) return std::nullopt;
    std::vector<std::string> paths;
    for (const ListedFile& file : *files) paths.push_back(file.path);
    if (!CheckGenomeNames(paths, list)) return std::nullopt;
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
    const std::string genome = folder + "/" + fileName;
    const std::string copyPart = PartName(genome);
    const std::string indexPartName = PathPart(copyPart, 2) + ".index";
    const std::string indexPart = folder + "/" + indexPartName;
    std::optional<std::string> copy = BuildCopyCommand(source, copyPart);
    std::optional<std::string> build =
        copy ? BuildMakeBlastDbCommand(*program, subfolder, fileName, indexPartName) : std::nullopt;
    if (!build) return false;
    // Killed builds of this name may have left a copy or an index half made.
    RemoveLeftoverParts(genome);
    RemoveLeftoverParts(genome, ".index");

    std::string shownFolder = WorkspacePath() + "database" + (subfolder.empty() ? "" : "/" + subfolder);
    SetStatusText(Format("Copying file %s to %s", fileName.c_str(), shownFolder.c_str()));
    if (NeedsPlainCopy(source)) {
        if (!WritePlainCopy(source, copyPart)) {
            SetStatusText("");
            return false;
        }
    } else if (!RunCopy(*copy, copyPart)) {
        SetStatusText("");
        ReportRunFailure(*copy);
        return false;
    }
    // From here until the record says complete, the index of this name counts as unfinished.
    std::error_code error;
    if (!RecordIndexBuilding(genome)) {
        SetStatusText("");
        ReportWriteFailure(IndexRecordPath(genome));
        fs::remove(copyPart, error);
        return false;
    }
    if (!MoveIntoPlace(copyPart, genome) || !fs::create_directory(indexPart, error)) {
        SetStatusText("");
        ReportWriteFailure(error ? indexPart : genome);
        AbandonIndex(folder, fileName, indexPart);
        return false;
    }
    SetStatusText(Format("Making database %s.", fileName.c_str()));
    if (!RunStep(*build)) {
        AbandonIndex(folder, fileName, indexPart);
        return false;
    }
    if (!MoveIndexFilesIn(indexPart, folder, fileName) || !RecordIndexComplete(genome)) {
        SetStatusText("");
        ReportWriteFailure(genome);
        AbandonIndex(folder, fileName, indexPart);
        return false;
    }
    fs::remove_all(indexPart, error);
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
