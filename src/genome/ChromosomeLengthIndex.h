#pragma once
// The chromosome lengths measured during a run, per database: a cache the caller owns (the session
// keeps one) and hands to whatever measures or reads lengths, so that each length is read once.
// For a chromosome set, a length is recorded for the listed file that holds the chromosome and for
// the list.
//
// Use: if (EnsureChromosomeLength(lengths, database, chrom)) Show(*lengths.Find(database.path, chrom));

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tallowby {

class ChromosomeLengthIndex {
public:
    // The number of bases recorded for the chromosome of this database; nothing when never measured.
    [[nodiscard]] std::optional<int> Find(const std::string& databasePath, const std::string& chrom) const;
    // Records a length just measured, replacing one recorded before.
    void Record(const std::string& databasePath, const std::string& chrom, int length);
    // Records a length unless one is known already (the first stays).
    void RecordIfUnknown(const std::string& databasePath, const std::string& chrom, int length);
    [[nodiscard]] bool Empty() const { return lengths_.empty(); }

    bool operator==(const ChromosomeLengthIndex&) const = default;

private:
    std::map<std::pair<std::string, std::string>, int> lengths_;  // (database path, chromosome) -> bases
};

}  // namespace tallowby
