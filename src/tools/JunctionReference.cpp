/*
 * Loads reference sequences for a batch of junctions, one chromosome per Load call. Open keeps the
 * database choice and, for a chromosome set, its file list. Load then searches the single FASTA or
 * those files. A read error in any file sets failed_, which nothing here clears, so from then on
 * no file of a set is tried.
 */
#include "tools/JunctionReference.h"

#include "base/Checks.h"
#include "genome/ReferenceReading.h"

namespace tallowby {

bool JunctionReference::Open(const DatabaseChoice& database) {
    database_ = database;
    if (!CheckInput(database.path, "database file", InputKind::File)) return false;
    if (database.format == DatabaseFormat::SingleFasta) return true;
    std::optional<std::vector<ListedFile>> files = ReadFilledChromosomeSetList(database.path);
    if (!files) return false;
    files_ = std::move(*files);
    return true;
}

std::optional<std::string> JunctionReference::Load(const std::string& chrom) {
    ReferenceHandle held;
    auto loadFrom = [&](const std::string& path) {
        SearchOutcome outcome = LoadChromosome(held, path, chrom).outcome;
        // Only a read failure sets failed_; a chromosome that is simply absent leaves it as it
        // was.
        failed_ = failed_ || outcome == SearchOutcome::ReadFailed;
        return outcome == SearchOutcome::Found;
    };
    bool found = false;
    if (database_.format == DatabaseFormat::SingleFasta) {
        found = loadFrom(database_.path);
    } else {
        // The file named like the chromosome first, then the others in list order.
        for (int named = 1; named >= 0 && !found; --named)
            for (const ListedFile& file : files_)
                if ((file.stem == chrom) == (named == 1) && !failed_ && (found = loadFrom(file.path))) break;
    }
    if (!found) return std::nullopt;
    return std::move(held.sequence);
}

}  // namespace tallowby
