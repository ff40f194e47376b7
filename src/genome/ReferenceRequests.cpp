// What the forms ask of the reference: a chromosome's length and a chromosome's sequence, each read
// once and then served from memory.

#include "genome/ReferenceStore.h"

#include <algorithm>
#include <climits>

namespace tallowby {

bool EnsureChromosomeLength(const DatabaseChoice& database, const std::string& chrom) {
    const std::string& databasePath = database.path;
    ReferenceStore& store = Reference();
    if (store.chromLengthIndex.count({databasePath, chrom})) return true;
    store.chromosomesSeen.clear();
    if (database.format == DatabaseFormat::ChromosomeSet) return MeasureChromosomeInSet(databasePath, chrom);
    SearchOutcome outcome = MeasureChromosome(databasePath, chrom);
    return ReportChromosomeCheck(outcome, ChromosomePurpose::ReferenceLength, chrom, databasePath);
}

bool LoadReferenceChromosome(const DatabaseChoice& database, const std::string& chrom) {
    const std::string& databasePath = database.path;
    ReferenceStore& store = Reference();
    if (databasePath == store.loadedReferencePath && store.chromSequences.count(chrom)) return true;
    store.chromSequences.clear();
    store.loadedReferencePath.clear();
    store.chromosomesSeen.clear();
    bool loaded;
    if (database.format == DatabaseFormat::ChromosomeSet) {
        loaded = LoadChromosomeFromSet(databasePath, chrom);
    } else {
        SearchOutcome outcome = LoadChromosome(databasePath, chrom);
        loaded = ReportChromosomeCheck(outcome, ChromosomePurpose::Reference, chrom, databasePath);
    }
    if (!loaded) {
        store.chromSequences.clear();  // nothing of a file that failed part-way
        return false;
    }
    size_t bases = store.chromSequences[chrom].size();
    store.chromLengthIndex.try_emplace({databasePath, chrom}, static_cast<int>(std::min<size_t>(bases, INT_MAX)));
    return true;
}

}  // namespace tallowby
