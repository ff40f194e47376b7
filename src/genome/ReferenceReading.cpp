// Measuring and loading one chromosome of one FASTA file, and listing every record's length. A
// trusted .fai index beside the file lets these seek instead of scanning.

#include "genome/FaiIndex.h"
#include "genome/FastaReader.h"
#include "genome/ReadProblems.h"
#include "genome/ReferenceReading_internal.h"
#include "genome/ReferenceStore.h"

#include <climits>

namespace tallowby {

namespace {

int ClampLength(uint64_t bases) { return bases > INT_MAX ? INT_MAX : static_cast<int>(bases); }

// The names listed before the target (every name when there is no target), as a scan would meet them.
void AddNamesBefore(const FaiIndex& index, const FaiEntry* target, std::vector<std::string>& seen) {
    for (const FaiEntry& entry : index.entries) {
        if (&entry == target) break;
        seen.push_back(entry.name);
    }
}

// Searches the file record by record for chrom; names met before it go to seen. Missing when the
// file is not there or lacks it; ReadFailed (reported) when it cannot be read up to the record.
SearchOutcome FindRecord(FastaReader& fasta, const std::string& path, const std::string& chrom,
                         std::vector<std::string>& seen) {
    if (!fasta.Open(path)) return OpenFailure(path, fasta.Source());
    while (fasta.NextHeader()) {
        if (fasta.Name() == chrom) return SearchOutcome::Found;
        seen.emplace_back(fasta.Name());
    }
    return CheckReadWhole(path, fasta.Source()) ? SearchOutcome::Missing : SearchOutcome::ReadFailed;
}

// Nothing found in a file that failed is kept: the names it gave stop at what was seen before it.
SearchOutcome Forget(std::vector<std::string>& seen, size_t seenBefore) {
    seen.resize(seenBefore);
    return SearchOutcome::ReadFailed;
}

}  // namespace

// A plain file is first skipped through to the next header, so that the sequence's room is reserved
// once instead of growing (which would hold up to three times the chromosome's size at a time).
bool AppendRecordBody(FastaReader& fasta, const std::string& path, std::string& target, bool& more) {
    std::string_view piece;
    if (fasta.Compressed()) {
        while (fasta.NextPiece(piece)) target.append(piece);
        more = fasta.NextHeader();
        return CheckReadWhole(path, fasta.Source());
    }
    uint64_t bodyStart = fasta.BodyStart();
    more = fasta.NextHeader();
    if (!CheckReadWhole(path, fasta.Source())) return false;
    uint64_t bodyEnd = more ? fasta.HeaderStart() : fasta.DataEnd();
    target.reserve(target.size() + (bodyEnd - bodyStart));
    FastaReader body;
    if (!body.OpenRecordBody(path, bodyStart, bodyEnd)) {
        ReportUnreadableFile(path, body.Source());
        return false;
    }
    while (body.NextPiece(piece)) target.append(piece);
    return CheckReadWhole(path, body.Source());
}

SearchOutcome MeasureChromosome(const std::string& filePath, const std::string& chrom) {
    ReferenceStore& store = Reference();
    std::vector<std::string>& seen = store.chromosomesSeen;
    FaiLookup lookup = TrustedFaiIndex(filePath);
    if (lookup.readFailed) return SearchOutcome::ReadFailed;
    if (lookup.index) {
        const FaiEntry* entry = lookup.index->Find(chrom);
        AddNamesBefore(*lookup.index, entry, seen);
        if (!entry) return SearchOutcome::Missing;
        store.chromLengthIndex[{filePath, chrom}] = ClampLength(entry->length);
        return SearchOutcome::Found;
    }
    const size_t seenBefore = seen.size();
    FastaReader fasta;
    SearchOutcome outcome = FindRecord(fasta, filePath, chrom, seen);
    if (outcome == SearchOutcome::ReadFailed) return Forget(seen, seenBefore);
    if (outcome == SearchOutcome::Missing) return outcome;
    uint64_t bases = 0;
    for (std::string_view piece; fasta.NextPiece(piece);) bases += piece.size();
    if (!CheckReadWhole(filePath, fasta.Source())) return Forget(seen, seenBefore);
    store.chromLengthIndex[{filePath, chrom}] = ClampLength(bases);
    return SearchOutcome::Found;
}

SearchOutcome LoadChromosome(const std::string& filePath, const std::string& chrom) {
    ReferenceStore& store = Reference();
    std::vector<std::string>& seen = store.chromosomesSeen;
    const size_t seenBefore = seen.size();
    FaiLookup lookup = TrustedFaiIndex(filePath);
    if (lookup.readFailed) return SearchOutcome::ReadFailed;
    if (lookup.index) {
        const FaiEntry* entry = lookup.index->Find(chrom);
        AddNamesBefore(*lookup.index, entry, seen);
        if (!entry) return SearchOutcome::Missing;
        std::string sequence;
        FaiRead read = ReadFaiSequence(filePath, *entry, sequence);
        if (read == FaiRead::Failed) return Forget(seen, seenBefore);
        if (read == FaiRead::Read) {
            std::string& target = store.chromSequences[chrom];
            if (target.empty())
                target = std::move(sequence);
            else
                target += sequence;
            return SearchOutcome::Found;
        }
        // The bytes did not match the index after all: read the file as if it had none.
        seen.resize(seenBefore);
    }
    FastaReader fasta;
    SearchOutcome outcome = FindRecord(fasta, filePath, chrom, seen);
    if (outcome == SearchOutcome::ReadFailed) return Forget(seen, seenBefore);
    if (outcome == SearchOutcome::Missing) return outcome;
    std::string sequence;
    bool more = false;
    if (!AppendRecordBody(fasta, filePath, sequence, more)) return Forget(seen, seenBefore);
    std::string& target = store.chromSequences[chrom];
    if (target.empty())
        target = std::move(sequence);
    else
        target += sequence;
    return SearchOutcome::Found;
}

bool ReadChromosomeLengths(const std::string& filePath, std::vector<std::pair<std::string, int>>& lengths) {
    FaiLookup lookup = TrustedFaiIndex(filePath);
    if (lookup.readFailed) return false;
    if (lookup.index) {
        for (const FaiEntry& entry : lookup.index->entries) lengths.emplace_back(entry.name, ClampLength(entry.length));
        return true;
    }
    FastaReader fasta;
    if (!fasta.Open(filePath)) return OpenFailure(filePath, fasta.Source()) == SearchOutcome::Missing;
    std::vector<std::pair<std::string, int>> found;
    while (fasta.NextHeader()) {
        std::string name(fasta.Name());
        uint64_t bases = 0;
        for (std::string_view piece; fasta.NextPiece(piece);) bases += piece.size();
        found.emplace_back(std::move(name), ClampLength(bases));
    }
    if (!CheckReadWhole(filePath, fasta.Source())) return false;
    lengths.insert(lengths.end(), found.begin(), found.end());
    return true;
}

}  // namespace tallowby
