#pragma once
// What a search for one chromosome was for, and how it ended. The purpose chooses the message shown
// when the chromosome is missing. The names a search met travel in its result to that message, so
// no later search can mix its names into it.
//
// Use: ChromosomeSearchResult search = MeasureChromosome(lengths, path, chrom);
//      if (!ReportChromosomeCheck(search, ChromosomePurpose::ReferenceLength, chrom, path)) return false;

#include <string>
#include <vector>

namespace tallowby {

enum class ChromosomePurpose {
    Site,             // an annotation read for a site form
    Sequence,         // an annotation read for a sequence form
    Reference,        // a reference chromosome's sequence
    ReferenceLength,  // a reference chromosome's length
};

enum class SearchOutcome {
    Found,
    Missing,     // the file holds no such chromosome (a file that is not there holds none)
    ReadFailed,  // the file could not be read; that has been reported and nothing of it is used
    Declined,    // the user chose not to search the other files of a chromosome set
};

struct ChromosomeSearchResult {
    SearchOutcome outcome = SearchOutcome::Missing;
    // The names met before the chromosome, in file order (every name of the files searched when it
    // is missing); none after ReadFailed.
    std::vector<std::string> namesSeen;
};

// Tells the user how the search ended. Found: true. Missing: the notice naming the chromosome, the
// path and the names seen (and, when the file names the chromosome by one of its usual aliases,
// which one); false. ReadFailed (already reported) and Declined: false, nothing more.
[[nodiscard]] bool ReportChromosomeCheck(const ChromosomeSearchResult& search, ChromosomePurpose purpose,
                                         const std::string& chrom, const std::string& path);

}  // namespace tallowby
