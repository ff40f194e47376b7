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

const std::string* JunctionReference::Load(const std::string& chrom) {
    if (held_.Holds(chrom)) return &held_.sequence;
    held_ = ReferenceHandle{};
    auto loadFrom = [&](const std::string& path) {
        SearchOutcome outcome = LoadChromosome(held_, path, chrom).outcome;
        failed_ = failed_ || outcome == SearchOutcome::ReadFailed;
        return outcome == SearchOutcome::Found;
    };
    if (database_.format == DatabaseFormat::SingleFasta) return loadFrom(database_.path) ? &held_.sequence : nullptr;
    // The file named like the chromosome first, then the others in list order.
    for (int named = 1; named >= 0; --named)
        for (const ListedFile& file : files_)
            if ((file.stem == chrom) == (named == 1) && !failed_ && loadFrom(file.path)) return &held_.sequence;
    return nullptr;
}

}  // namespace tallowby
