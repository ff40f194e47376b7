// Windows of reference sequence around position pairs, for several chromosomes in one pass.

#include "genome/FaiIndex.h"
#include "genome/FastaReader.h"
#include "genome/ReadProblems.h"
#include "genome/ReferenceReading.h"
#include "genome/ReferenceReading_internal.h"

#include <algorithm>
#include <set>

namespace tallowby {

namespace {

constexpr long long kFlank = 52;

// [a - 52, b + 52) of the sequence, or "x" when that does not lie wholly within it.
std::vector<std::string> CutWindows(const std::string& sequence, const std::vector<std::pair<int, int>>& pairs) {
    std::vector<std::string> windows;
    for (auto [a, b] : pairs) {
        long long from = a - kFlank, to = b + kFlank;
        bool fits = from >= 0 && from <= to && to <= static_cast<long long>(sequence.size());
        windows.push_back(fits ? sequence.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)) : "x");
    }
    return windows;
}

// Each requested chromosome is done once, from its first record. The handle takes each chromosome
// in turn; it holds no database's until the pass has succeeded.
struct WindowPass {
    ReferenceHandle& reference;
    const WindowRequests& requests;
    size_t needed;
    SequenceWindows result;
    std::set<std::string> done;

    std::string& TakeChromosome(const std::string& name) {
        reference = {{}, name, {}};
        return reference.sequence;
    }

    bool Wanted(const std::string& name) const { return requests.count(name) && !done.count(name); }
    bool Finished() const { return done.size() >= needed; }
    void Cut(const std::string& name, const std::string& sequence) {
        result.byChrom[name] = CutWindows(sequence, requests.at(name));
        done.insert(name);
    }
};

// NotAsIndexed when the index did not describe the file after all (the pass is then redone by
// scanning).
FaiRead PassByIndex(const FaiIndex& index, const std::string& path, WindowPass& pass) {
    for (const FaiEntry& entry : index.entries) {
        pass.result.namesSeen.push_back(entry.name);
        if (!pass.Wanted(entry.name)) continue;
        std::string& sequence = pass.TakeChromosome(entry.name);
        if (FaiRead read = ReadFaiSequence(path, entry, sequence); read != FaiRead::Read) return read;
        pass.Cut(entry.name, sequence);
        if (pass.Finished()) break;
    }
    return FaiRead::Read;
}

// False when the file could not be read (reported).
bool PassByScanning(const std::string& path, WindowPass& pass) {
    FastaReader fasta;
    if (!fasta.Open(path)) return OpenFailure(path, fasta.Source()) == SearchOutcome::Missing;
    bool more = fasta.NextHeader();
    while (more) {
        std::string name(fasta.Name());
        pass.result.namesSeen.push_back(name);
        if (!pass.Wanted(name)) {
            more = fasta.NextHeader();
            continue;
        }
        std::string& sequence = pass.TakeChromosome(name);
        if (!AppendRecordBody(fasta, path, sequence, more)) return false;
        pass.Cut(name, sequence);
        if (pass.Finished()) return true;
    }
    return CheckReadWhole(path, fasta.Source());
}

// The notice for the first requested chromosome the file lacks, with the names the pass read.
void ReportFirstMissing(const WindowRequests& requests, SequenceWindows&& read, const std::string& path) {
    for (const auto& [chrom, pairs] : requests)
        if (!read.byChrom.count(chrom)) {
            (void)ReportChromosomeCheck({SearchOutcome::Missing, std::move(read.namesSeen)},
                                        ChromosomePurpose::Reference, chrom, path);
            return;
        }
}

}  // namespace

SequenceWindows ExtractSequenceWindows(ReferenceHandle& reference, const std::string& databasePath,
                                       const WindowRequests& requests, size_t requestCount) {
    WindowPass pass{reference, requests, std::min(requestCount, requests.size()), {}, {}};
    if (pass.needed == 0) return {};
    FaiLookup lookup = TrustedFaiIndex(databasePath);
    FaiRead read = lookup.readFailed ? FaiRead::Failed : FaiRead::NotAsIndexed;
    if (lookup.index) read = PassByIndex(*lookup.index, databasePath, pass);
    if (read == FaiRead::NotAsIndexed) {
        pass.result = {};
        pass.done.clear();
        read = PassByScanning(databasePath, pass) ? FaiRead::Read : FaiRead::Failed;
    }
    if (read == FaiRead::Failed) {
        reference = {};  // nothing read from a file that failed is kept
        return {};
    }
    if (!pass.Finished()) {
        reference = {};
        ReportFirstMissing(requests, std::move(pass.result), databasePath);
        return {};
    }
    reference.databasePath = databasePath;
    return std::move(pass.result);
}

}  // namespace tallowby
