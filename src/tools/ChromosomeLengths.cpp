/*
 * Reads the chromosome names and lengths of a reference database, which is either one FASTA file
 * or a list of files, and keeps them per database path in tools.chromListCache.
 * GetChromosomeLengthTable calls PrepareChromosomeLengths, which checks the path and then calls
 * CollectChromosomeLengths. That function returns at once for a path already cached. Otherwise it
 * reads the lengths, rejects duplicate names, feeds the length index and caches the list. The
 * table is then built from the cached list, so the cache entry has to exist before it is looked up
 * with at().
 */
#include "tools/ChromosomeLengths.h"

#include "base/Checks.h"
#include "base/ExternalRun.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/ChromosomeSetList.h"
#include "genome/ReferenceReading.h"

namespace tallowby {

bool ReadChromosomeSetLengths(const std::string& listPath, ChromosomeLengthList& list) {
    std::optional<std::vector<ListedFile>> files = ReadChromosomeSetList(listPath, MissingListedFile::Skip);
    if (!files) return false;
    // Lengths go into a local list and are appended only after every file was read, so a failure
    // part-way leaves the caller's list unchanged.
    ChromosomeLengthList found;
    for (const ListedFile& file : *files) {
        SetStatusText(Format("Reading reference file:\n%s", file.path.c_str()));
        if (!ReadChromosomeLengths(file.path, found)) return false;
    }
    list.insert(list.end(), found.begin(), found.end());
    return true;
}

bool CollectChromosomeLengths(ToolState& tools, ChromosomeLengthIndex& lengths, const DatabaseChoice& database) {
    // The cache is keyed by path alone: a cached path reads nothing and leaves the length index as
    // it is.
    if (tools.chromListCache.count(database.path)) return true;
    ChromosomeLengthList list;
    const bool read = database.format == DatabaseFormat::SingleFasta ? ReadChromosomeLengths(database.path, list)
                                                                     : ReadChromosomeSetLengths(database.path, list);
    if (!read) return false;
    // Duplicate names stop here, before the index or the cache is touched, so a rejected database
    // is read again on the next try.
    if (!CheckSequenceNamesUnique(list, database.path)) return false;
    for (const auto& [chrom, length] : list) lengths.RecordIfUnknown(database.path, chrom, length);
    tools.chromListCache.emplace(database.path, std::move(list));
    return true;
}

bool PrepareChromosomeLengths(ToolState& tools, ChromosomeLengthIndex& lengths, const DatabaseChoice& database) {
    if (!CheckInput(database.path, "database file", InputKind::File)) return false;
    SetStatusText("Reading reference file...");
    const bool collected = CollectChromosomeLengths(tools, lengths, database);
    // The status is cleared whether or not collecting succeeded.
    SetStatusText("");
    return collected;
}

std::string ChromosomeLengthTablePath() { return WorkspaceFile("output/tools/chrom_len/chrom_len.txt"); }

std::optional<std::string> GetChromosomeLengthTable(ToolState& tools, ChromosomeLengthIndex& lengths,
                                                    const DatabaseChoice& database) {
    if (!PrepareChromosomeLengths(tools, lengths, database)) return std::nullopt;
    std::string table = Format("Database:%s\nchrom\tlength\n", database.path.c_str());
    // at() cannot miss here: Prepare returned true only when the path was already cached or was
    // just cached.
    for (const auto& [chrom, length] : tools.chromListCache.at(database.path))
        table += chrom + '\t' + std::to_string(length) + '\n';
    const std::string path = ChromosomeLengthTablePath();
    if (!WriteWholeFile(path, table)) {
        ReportWriteFailure(path);
        return std::nullopt;
    }
    OpenWithDefaultViewer(path);
    return path;
}

}  // namespace tallowby
