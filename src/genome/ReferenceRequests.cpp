// What the forms ask of the reference: a chromosome's length and a chromosome's sequence, each read
// once and then served from memory.

#include "genome/ReferenceStore.h"

#include <algorithm>
#include <climits>

namespace tallowby {

bool EnsureChromosomeLength(const DatabaseChoice& database, const std::string& chrom) {
    const std::string& databasePath = database.path;
    if (Reference().chromLengthIndex.count({databasePath, chrom})) return true;
    ChromosomeSearchResult search = database.format == DatabaseFormat::ChromosomeSet
                                        ? MeasureChromosomeInSet(databasePath, chrom)
                                        : MeasureChromosome(databasePath, chrom);
    return ReportChromosomeCheck(search, ChromosomePurpose::ReferenceLength, chrom, databasePath);
}

bool LoadReferenceChromosome(const DatabaseChoice& database, const std::string& chrom) {
    const std::string& databasePath = database.path;
    ReferenceStore& store = Reference();
    if (databasePath == store.loadedReferencePath && store.chromSequences.count(chrom)) return true;
    store.chromSequences.clear();
    store.loadedReferencePath.clear();
    ChromosomeSearchResult search = database.format == DatabaseFormat::ChromosomeSet
                                        ? LoadChromosomeFromSet(databasePath, chrom)
                                        : LoadChromosome(databasePath, chrom);
    if (!ReportChromosomeCheck(search, ChromosomePurpose::Reference, chrom, databasePath)) {
        store.chromSequences.clear();  // nothing of a file that failed part-way
        return false;
    }
    store.loadedReferencePath = databasePath;
    size_t bases = store.chromSequences[chrom].size();
    store.chromLengthIndex.try_emplace({databasePath, chrom}, static_cast<int>(std::min<size_t>(bases, INT_MAX)));
    return true;
}

}  // namespace tallowby
