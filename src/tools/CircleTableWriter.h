#pragma once
// The four files of the circle table, filled chromosome by chromosome in whatever order the
// chromosomes come (each file keeps its sections and puts them in table order when finished), and
// what each chromosome added to the summary. Taking a chromosome shows no message and calls nothing
// of the platform, so another thread may do it; opening, finishing and summarising show their
// messages and belong to the thread that runs the use case.
//
// Use: CircleTableWriter writer(junctions);
//      if (!writer.Open(folder, withFasta)) fail;
//      writer.Take("chr1", &circles, &sequence, cancel, done);   ...
//      if (!writer.Finish()) fail;  summary = writer.Summarise(filtered);

#include "base/SectionedFile.h"
#include "site/JunctionCircles.h"
#include "tools/CircleTable.h"
#include "tools/PredictedJunctions.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

enum class TakeOutcome { Done, Cancelled, WriteFailed };

class CircleTableWriter {
public:
    explicit CircleTableWriter(const PredictedJunctions& read);

    // Begins the four files' parts in the folder; false after "Failed to write %s.".
    [[nodiscard]] bool Open(const std::string& folder, bool withFasta);

    [[nodiscard]] bool Wanted(std::string_view chrom) const;
    [[nodiscard]] size_t Total() const { return read_.junctions.size(); }
    [[nodiscard]] bool Taken(const std::string& chrom) const { return tallies_.count(chrom) != 0; }
    // The chromosomes with junctions, in table order.
    [[nodiscard]] std::vector<std::string> Chromosomes() const;

    // The junctions of one chromosome into the files' sections: with the chromosome's circles, or as
    // unannotated (annotated null); with its sequence, or without (sequence null; lackedByDatabase
    // when a database was given). A chromosome taken again replaces what it gave before. done counts
    // the junctions written; the cancel flag is read before each junction.
    [[nodiscard]] TakeOutcome Take(const std::string& chrom, const ChromosomeCircles* annotated,
                                   const std::string* sequence, bool lackedByDatabase, const std::atomic<bool>* cancel,
                                   std::atomic<size_t>& done);
    // The file a write failed on (after WriteFailed).
    [[nodiscard]] const std::string& FailedPath() const { return failedPath_; }

    // Writes the files whole and gives them their names; false after "Failed to write %s.".
    [[nodiscard]] bool Finish();
    // The summary, after the messages about what was passed over (once each, on the status line).
    [[nodiscard]] CircleTableSummary Summarise(size_t filtered, const std::set<std::string>& lackedByAnnotation) const;
    [[nodiscard]] const CircleTableFiles& Files() const { return files_; }

private:
    // What the junctions of one chromosome added to the summary.
    struct Tally {
        size_t junctions = 0, exonic = 0, intronic = 0, intergenic = 0, unannotated = 0, circles = 0;
        size_t beyondEnd = 0;  // junctions reaching past the chromosome's end in the database
        bool lackedByDatabase = false;
    };
    static void Count(const JunctionCircles& circles, Tally& tally);
    bool Write(size_t output, const std::string& text);

    const PredictedJunctions& read_;
    std::map<std::string, std::pair<size_t, size_t>> ranges_;  // chromosome -> its junctions [first, last)
    std::map<std::string, Tally> tallies_;                     // the chromosomes taken (the last time)
    std::vector<std::unique_ptr<SectionedFile>> outputs_;      // table, BED, GTF, FASTA
    CircleTableFiles files_;
    std::string failedPath_;
};

}  // namespace tallowby
