// What the forms ask of the reference: a chromosome's length and a chromosome's sequence, each read
// once and then served from the caller's index and handle.

#include "genome/ReferenceReading.h"

#include <algorithm>
#include <climits>

namespace tallowby {

bool EnsureChromosomeLength(ChromosomeLengthIndex& lengths, const DatabaseChoice& database, const std::string& chrom) {
    const std::string& databasePath = database.path;
    if (lengths.Find(databasePath, chrom)) return true;
    ChromosomeSearchResult search = database.format == DatabaseFormat::ChromosomeSet
                                        ? MeasureChromosomeInSet(lengths, databasePath, chrom)
                                        : MeasureChromosome(lengths, databasePath, chrom);
    return ReportChromosomeCheck(search, ChromosomePurpose::ReferenceLength, chrom, databasePath);
}

bool LoadReferenceChromosome(ReferenceHandle& reference, ChromosomeLengthIndex& lengths, const DatabaseChoice& database,
                             const std::string& chrom) {
    const std::string& databasePath = database.path;
    if (reference.Holds(databasePath, chrom)) return true;
    reference = {};  // the chromosome held before is let go before the next one is read
    ChromosomeSearchResult search = database.format == DatabaseFormat::ChromosomeSet
                                        ? LoadChromosomeFromSet(reference, databasePath, chrom)
                                        : LoadChromosome(reference, databasePath, chrom);
    if (!ReportChromosomeCheck(search, ChromosomePurpose::Reference, chrom, databasePath)) {
        reference = {};  // nothing of a file that failed part-way
        return false;
    }
    reference.databasePath = databasePath;  // a chromosome set's list, not the listed file
    size_t bases = reference.sequence.size();
    lengths.RecordIfUnknown(databasePath, chrom, static_cast<int>(std::min<size_t>(bases, INT_MAX)));
    return true;
}

}  // namespace tallowby
