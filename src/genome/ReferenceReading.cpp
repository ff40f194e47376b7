// Measuring and loading one chromosome of one FASTA file, and listing every record's length. A
// trusted .fai index beside the file lets these seek instead of scanning.

#include "genome/ReferenceReading.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "genome/FaiIndex.h"
#include "genome/FastaReader.h"
#include "genome/ReadProblems.h"
#include "genome/ReferenceReading_internal.h"

#include <climits>
#include <set>
#include <string_view>

namespace tallowby {

namespace {

int ClampLength(uint64_t bases) { return bases > INT_MAX ? INT_MAX : static_cast<int>(bases); }

// The names listed before the target (every name when there is no target), as a scan would meet them.
std::vector<std::string> NamesBefore(const FaiIndex& index, const FaiEntry* target) {
    std::vector<std::string> names;
    for (const FaiEntry& entry : index.entries) {
        if (&entry == target) break;
        names.push_back(entry.name);
    }
    return names;
}

// Nothing of a file that failed is used, not even the names it gave.
ChromosomeSearchResult ReadFailure() { return {SearchOutcome::ReadFailed, {}}; }

// Searches the file record by record for chrom, keeping the names met before it. Missing when the
// file is not there or lacks it; ReadFailed (reported) when it cannot be read up to the record.
ChromosomeSearchResult FindRecord(FastaReader& fasta, const std::string& path, const std::string& chrom) {
    if (!fasta.Open(path)) return {OpenFailure(path, fasta.Source()), {}};
    ChromosomeSearchResult search;
    while (fasta.NextHeader()) {
        if (fasta.Name() == chrom) {
            search.outcome = SearchOutcome::Found;
            return search;
        }
        search.namesSeen.emplace_back(fasta.Name());
    }
    if (!CheckReadWhole(path, fasta.Source())) return ReadFailure();
    return search;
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

ChromosomeSearchResult MeasureChromosome(ChromosomeLengthIndex& lengths, const std::string& filePath,
                                         const std::string& chrom) {
    FaiLookup lookup = TrustedFaiIndex(filePath);
    if (lookup.readFailed) return ReadFailure();
    if (lookup.index) {
        const FaiEntry* entry = lookup.index->Find(chrom);
        if (!entry) return {SearchOutcome::Missing, NamesBefore(*lookup.index, nullptr)};
        lengths.Record(filePath, chrom, ClampLength(entry->length));
        return {SearchOutcome::Found, NamesBefore(*lookup.index, entry)};
    }
    FastaReader fasta;
    ChromosomeSearchResult search = FindRecord(fasta, filePath, chrom);
    if (search.outcome != SearchOutcome::Found) return search;
    uint64_t bases = 0;
    for (std::string_view piece; fasta.NextPiece(piece);) bases += piece.size();
    if (!CheckReadWhole(filePath, fasta.Source())) return ReadFailure();
    lengths.Record(filePath, chrom, ClampLength(bases));
    return search;
}

ChromosomeSearchResult LoadChromosome(ReferenceHandle& reference, const std::string& filePath,
                                      const std::string& chrom) {
    FaiLookup lookup = TrustedFaiIndex(filePath);
    if (lookup.readFailed) return ReadFailure();
    if (lookup.index) {
        const FaiEntry* entry = lookup.index->Find(chrom);
        if (!entry) return {SearchOutcome::Missing, NamesBefore(*lookup.index, nullptr)};
        std::string sequence;
        FaiRead read = ReadFaiSequence(filePath, *entry, sequence);
        if (read == FaiRead::Failed) return ReadFailure();
        if (read == FaiRead::Read) {
            reference = {filePath, chrom, std::move(sequence)};
            return {SearchOutcome::Found, NamesBefore(*lookup.index, entry)};
        }
        // The bytes did not match the index after all: read the file as if it had none.
    }
    FastaReader fasta;
    ChromosomeSearchResult search = FindRecord(fasta, filePath, chrom);
    if (search.outcome != SearchOutcome::Found) return search;
    std::string sequence;
    bool more = false;
    if (!AppendRecordBody(fasta, filePath, sequence, more)) return ReadFailure();
    reference = {filePath, chrom, std::move(sequence)};
    return search;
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

bool CheckSequenceNamesUnique(const ChromosomeLengthList& list, const std::string& path) {
    std::set<std::string_view> names;
    for (const auto& [chrom, length] : list)
        if (!names.insert(chrom).second) {
            ShowError(Format("The sequence name %s is used twice in %s; each sequence needs a name of its own.",
                             PrintableText(chrom).c_str(), PrintableText(path).c_str()));
            return false;
        }
    return true;
}

}  // namespace tallowby
