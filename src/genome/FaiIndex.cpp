/*
 * Decides whether a .fai index beside a FASTA file may be used, and reads one indexed record
 * through a bounded read instead of a scan. TrustedFaiIndex checks file types, modification times
 * and compression before parsing any line. It drops the whole index on any bad or out-of-range
 * entry. FaiSequenceBytes gives a record's byte span, which bounds entries against the FASTA size
 * and sizes the read. ReadFaiSequence reads that span, checks it line by line against the indexed
 * layout, and squeezes out the line ends in place.
 */
#include "genome/FaiIndex.h"

#include "genome/ByteSource.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace tallowby {

namespace {

// from_chars takes no sign, blank or trailing text, and an out-of-range value fails, so only a
// whole unsigned decimal that fits in 64 bits passes.
bool ParseNumber(std::string_view text, uint64_t& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// NAME TAB LENGTH TAB OFFSET TAB LINEBASES TAB LINEWIDTH [TAB QUALOFFSET]
bool ParseEntry(std::string_view line, FaiEntry& entry) {
    // The first four fields must end in a TAB. The fifth runs to the next TAB or to the line end,
    // so a sixth field and anything after it are ignored unchecked.
    std::string_view fields[5];
    for (int i = 0; i < 5; ++i) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos && i < 4) return false;
        fields[i] = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    entry.name.assign(fields[0]);
    return !entry.name.empty() && ParseNumber(fields[1], entry.length) && ParseNumber(fields[2], entry.offset) &&
           ParseNumber(fields[3], entry.lineBases) && ParseNumber(fields[4], entry.lineWidth);
}

bool FitsInFile(const FaiEntry& entry, uint64_t fileSize) {
    // An empty record has no bases to place, so only its offset must lie within the file.
    if (entry.length == 0) return entry.offset <= fileSize;
    // Zero bases per line, or a line narrower than its bases, cannot describe a layout.
    if (entry.lineBases == 0 || entry.lineWidth < entry.lineBases) return false;
    if (entry.offset > fileSize) return false;
    // Subtracting from fileSize after the offset check avoids forming the sum offset + bytes.
    return FaiSequenceBytes(entry) <= fileSize - entry.offset;
}

bool NewerThan(const struct stat& a, const struct stat& b) {
    // The index must be strictly newer: one stamped with the same time as the FASTA is not
    // trusted.
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool IsPlainFile(const std::string& path) {
    ByteSource source;
    // Opens the FASTA only to ask whether it is compressed; a FASTA that cannot be opened counts
    // as not plain.
    return source.Open(path) && !source.Compressed();
}

// Bytes that may not stand among an indexed record's bases: line ends, a header, and what a scan
// would drop.
bool BreaksLayout(char c) { return c == '\n' || c == '\r' || c == '>' || c == ' ' || c == '\t' || c == '\0'; }

}  // namespace

const FaiEntry* FaiIndex::Find(const std::string& name) const {
    auto found = byName.find(name);
    // The pointer points into entries and stays valid only while that vector is left unchanged.
    return found == byName.end() ? nullptr : &entries[found->second];
}

uint64_t FaiSequenceBytes(const FaiEntry& entry) {
    if (entry.length == 0 || entry.lineBases == 0) return 0;
    uint64_t fullLines = entry.length / entry.lineBases, rest = entry.length % entry.lineBases;
    // Full lines take lineWidth bytes each, plus the partial last line, and a last line that is
    // exactly full has no line end counted. Example: length 10 with 4 bases and width 5 gives 2 *
    // 5 + 2 = 12, while length 8 gives 10 - 1 = 9.
    return fullLines * entry.lineWidth + rest - (rest == 0 ? entry.lineWidth - entry.lineBases : 0);
}

FaiLookup TrustedFaiIndex(const std::string& fastaPath) {
    const std::string indexPath = fastaPath + ".fai";
    struct stat fasta {
    }, index{};
    // Both paths must be regular files; a missing file or a directory gives no index, not an
    // error.
    if (::stat(indexPath.c_str(), &index) != 0 || !S_ISREG(index.st_mode)) return {};
    if (::stat(fastaPath.c_str(), &fasta) != 0 || !S_ISREG(fasta.st_mode)) return {};
    if (!NewerThan(index, fasta) || !IsPlainFile(fastaPath)) return {};
    LineReader lines(1 << 16);
    // A compressed index is refused as if it were absent.
    if (!lines.Open(indexPath) || lines.Compressed()) return {};
    FaiIndex result;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        FaiEntry entry;
        // One bad line discards the whole index, not just that entry.
        if (!ParseEntry(line, entry) || !FitsInFile(entry, static_cast<uint64_t>(fasta.st_size))) return {};
        // emplace keeps a name already present, so for a repeated name byName points at its first
        // entry.
        result.byName.emplace(entry.name, result.entries.size());
        result.entries.push_back(std::move(entry));
    }
    // Only a failure part-way through is reported, and readFailed tells the caller to stop.
    if (!CheckReadWhole(indexPath, lines.Source())) return {std::nullopt, true};
    return {std::move(result), false};
}

FaiRead ReadFaiSequence(const std::string& fastaPath, const FaiEntry& entry, std::string& out) {
    out.clear();
    // An empty record reads as empty without opening the file.
    if (entry.length == 0) return FaiRead::Read;
    const uint64_t bytes = FaiSequenceBytes(entry);
    ByteSource source;
    // Only the record's span is opened. An open failure returns Failed when OpenFailure reports a
    // read failure, and otherwise NotAsIndexed.
    if (!source.OpenRange(fastaPath, entry.offset, entry.offset + bytes))
        return OpenFailure(fastaPath, source) == SearchOutcome::ReadFailed ? FaiRead::Failed : FaiRead::NotAsIndexed;
    // Read whole, then check the layout the index promises while squeezing out the line ends:
    // lineBases sequence bytes, then line-end bytes only, line after line.
    out.resize(bytes);
    size_t got = 0;
    while (got < bytes) {
        size_t more = source.Read(out.data() + got, bytes - got);
        // A read of 0 bytes ends the loop, and CheckReadWhole below tells an I/O error apart from
        // an early end of file.
        if (more == 0) break;
        got += more;
    }
    if (!CheckReadWhole(fastaPath, source)) {
        out.clear();
        return FaiRead::Failed;
    }
    const size_t lineEnd = entry.lineWidth - entry.lineBases;
    size_t from = 0, to = 0;
    // A short read means the file ended before the indexed span did.
    bool layoutHolds = got == bytes;
    while (layoutHolds && from < bytes) {
        // The last line may hold fewer than lineBases bases.
        size_t run = std::min<uint64_t>(entry.lineBases, bytes - from);
        const char* start = out.data() + from;
        layoutHolds = std::none_of(start, start + run, BreaksLayout);
        // The bytes are compacted in place: to never passes from and the ranges may overlap, so
        // memmove is needed.
        std::memmove(out.data() + to, start, run);
        to += run;
        from += run;
        // Each of the lineEnd bytes must be CR or LF, in any mix. The check stops at the end of
        // the span, which holds no line end for the last line.
        for (size_t i = 0; layoutHolds && i < lineEnd && from < bytes; ++i, ++from)
            layoutHolds = out[from] == '\n' || out[from] == '\r';
    }
    // A stray byte, or a line end out of place, makes the record NotAsIndexed and leaves out
    // empty, so the file is read by scanning instead.
    if (!layoutHolds || to != entry.length) {
        out.clear();
        return FaiRead::NotAsIndexed;
    }
    out.resize(to);
    return FaiRead::Read;
}

}  // namespace tallowby
