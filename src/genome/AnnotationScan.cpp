#include "genome/AnnotationScan.h"

#include "base/Records.h"
#include "genome/AnnotationColumns.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <sys/stat.h>

#include <map>
#include <set>
#include <vector>

namespace tallowby {

namespace {

struct ByteRange {
    uint64_t begin = 0, end = 0;
    uint64_t firstLine = 1;  // the number of the line at begin
};

struct FileIdentity {
    uint64_t size = 0;
    int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Where every chromosome's lines stand in one file, learnt by a whole read of it.
struct FileBlocks {
    FileIdentity identity;
    int chromColumn = 0;
    std::vector<std::string> names;  // first appearance order
    std::map<std::string, std::vector<ByteRange>> ranges;
};

// A file whose chromosomes alternate line by line would need a range per line: past this many, the
// file is simply read whole each time.
constexpr size_t kMaxRanges = 1'000'000;

std::map<std::string, FileBlocks>& RememberedFiles() {
    static std::map<std::string, FileBlocks> files;
    return files;
}

bool IdentityOf(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    identity = {static_cast<uint64_t>(status.st_size), status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
    return true;
}

bool IsSkipped(std::string_view line) { return line.empty() || line.front() == '#'; }

// Whether the line's first column is name (followed by a TAB). Compared byte by byte: names are a
// few bytes long, shorter than what a call to memcmp costs on every line of a big file.
bool StartsWithColumn(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != '\t') return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (line[i] != name[i]) return false;
    return true;
}

// The names up to the requested chromosome (all of them when the file lacks it), empty ones left out.
std::vector<std::string> NamesBefore(const std::vector<std::string>& names, const std::string& chrom) {
    std::vector<std::string> seen;
    for (const std::string& name : names) {
        if (name == chrom) break;
        if (!name.empty()) seen.push_back(name);
    }
    return seen;
}

ChromosomeSearchResult ReadFailure() { return {SearchOutcome::ReadFailed, {}}; }

// Goes through every line, handing over the lines of the wanted chromosomes (asked once per block)
// and learning where every chromosome stands. True when a wanted chromosome has lines.
bool ScanAllLines(LineReader& lines, int chromColumn, const WantedChromosome& wanted, const NamedChromosomeLine& onLine,
                  FileBlocks& blocks, size_t& rangeCount) {
    blocks.chromColumn = chromColumn;
    std::set<std::string, std::less<>> known;
    std::vector<ByteRange>* run = nullptr;
    std::string_view runName;
    bool runIsWanted = false;
    bool found = false;
    for (std::string_view line; lines.Next(line);) {
        if (IsSkipped(line)) continue;
        // Most lines continue the run of the line before: a prefix test settles them, and the lines
        // of other chromosomes go no further.
        if (!run || !(chromColumn == 0 ? StartsWithColumn(line, runName) : ColumnAt(line, chromColumn) == runName)) {
            std::string_view name = ColumnAt(line, chromColumn);
            if (!run || name != runName) {
                auto [entry, added] = known.emplace(name);
                if (added) blocks.names.emplace_back(name);
                run = &blocks.ranges[*entry];
                runName = *entry;
                runIsWanted = wanted(runName);
                run->push_back({lines.LineStart(), lines.LineEnd(), lines.LineNumber()});
                ++rangeCount;
            }
        }
        run->back().end = lines.LineEnd();
        if (runIsWanted) {
            found = true;
            onLine(runName, line, lines.LineNumber());
        }
    }
    return found;
}

// Reads the whole file through ScanAllLines. Remembers the file when it is plain, was read whole
// and did not change while it was read. Found when a wanted chromosome has lines; the names are
// every name of the file, in order of first appearance.
struct WholeFileScan {
    SearchOutcome outcome = SearchOutcome::Missing;
    std::vector<std::string> names;
};
WholeFileScan ScanWholeFile(const std::string& path, int chromColumn, const WantedChromosome& wanted,
                            const NamedChromosomeLine& onLine) {
    RememberedFiles().erase(path);
    FileIdentity before;
    LineReader lines;
    if (!lines.Open(path)) return {OpenFailure(path, lines.Source()), {}};
    bool identified = IdentityOf(path, before);
    FileBlocks blocks;
    size_t rangeCount = 0;
    bool found = ScanAllLines(lines, chromColumn, wanted, onLine, blocks, rangeCount);
    if (!CheckReadWhole(path, lines.Source())) return {SearchOutcome::ReadFailed, {}};
    WholeFileScan scan{found ? SearchOutcome::Found : SearchOutcome::Missing, blocks.names};
    FileIdentity after;
    bool unchanged = identified && IdentityOf(path, after) && after == before;
    if (!lines.Compressed() && !lines.Source().Stream() && unchanged && rangeCount <= kMaxRanges) {
        blocks.identity = after;
        RememberedFiles()[path] = std::move(blocks);
    }
    return scan;
}

ChromosomeSearchResult ScanRemembered(const std::string& path, const FileBlocks& blocks, const std::string& chrom,
                                      const ChromosomeLine& onLine) {
    auto ranges = blocks.ranges.find(chrom);
    bool found = false;
    if (ranges != blocks.ranges.end()) {
        LineReader lines;
        for (const ByteRange& range : ranges->second) {
            if (!lines.OpenRange(path, range.begin, range.end, range.firstLine)) {
                ReportUnreadableFile(path, lines.Source());
                return ReadFailure();
            }
            for (std::string_view line; lines.Next(line);) {
                if (IsSkipped(line) || ColumnAt(line, blocks.chromColumn) != chrom) continue;
                found = true;
                onLine(line, lines.LineNumber());
            }
            if (!CheckReadWhole(path, lines.Source())) return ReadFailure();
        }
    }
    return {found ? SearchOutcome::Found : SearchOutcome::Missing, NamesBefore(blocks.names, chrom)};
}

}  // namespace

ChromosomeSearchResult ScanChromosomeLines(const std::string& path, int chromColumn, const std::string& chrom,
                                           const ChromosomeLine& onLine) {
    auto remembered = RememberedFiles().find(path);
    FileIdentity now;
    if (remembered != RememberedFiles().end() && remembered->second.chromColumn == chromColumn &&
        IdentityOf(path, now) && now == remembered->second.identity) {
        ChromosomeSearchResult search = ScanRemembered(path, remembered->second, chrom, onLine);
        if (search.outcome == SearchOutcome::ReadFailed) RememberedFiles().erase(path);
        return search;
    }
    WholeFileScan scan = ScanWholeFile(
        path, chromColumn, [&chrom](std::string_view name) { return name == chrom; },
        [&onLine](std::string_view, std::string_view line, uint64_t lineNumber) { onLine(line, lineNumber); });
    if (scan.outcome == SearchOutcome::ReadFailed) return ReadFailure();
    return {scan.outcome, NamesBefore(scan.names, chrom)};
}

ChromosomeSearchResult ScanEveryChromosome(const std::string& path, int chromColumn, const WantedChromosome& wanted,
                                           const NamedChromosomeLine& onLine) {
    WholeFileScan scan = ScanWholeFile(path, chromColumn, wanted, onLine);
    if (scan.outcome == SearchOutcome::ReadFailed) return {SearchOutcome::ReadFailed, {}};
    std::vector<std::string> names;
    for (std::string& name : scan.names)
        if (!name.empty()) names.push_back(std::move(name));
    return {scan.outcome, std::move(names)};
}

ChromosomeSearchResult ScanTextChromosomeLines(std::string_view text, int chromColumn, const std::string& chrom,
                                               const ChromosomeLine& onLine) {
    LineReader lines(1 << 16);  // the text is in memory already: a chunk's copy need not be large
    lines.OpenMemory(text);
    FileBlocks blocks;
    size_t rangeCount = 0;
    bool found = ScanAllLines(
        lines, chromColumn, [&chrom](std::string_view name) { return name == chrom; },
        [&onLine](std::string_view, std::string_view line, uint64_t lineNumber) { onLine(line, lineNumber); }, blocks,
        rangeCount);
    return {found ? SearchOutcome::Found : SearchOutcome::Missing, NamesBefore(blocks.names, chrom)};
}

void ResetAnnotationBlocks() { RememberedFiles().clear(); }

namespace {
// A test starts without what an earlier one remembered.
const RecordReset kReset{ResetAnnotationBlocks};
}  // namespace

}  // namespace tallowby
