#pragma once
// The reference sequence store: what has been read of the reference genome (a FASTA file, or a
// chromosome set: a list of per-chromosome FASTA files, one file name a line, relative to the
// list's folder). Nothing is indexed on disk; each request reads only what it needs, and results
// stay cached in memory for the rest of the run.
//
// A sequence's name is its FASTA header up to the first blank or TAB. Sequences are kept byte for
// byte as written (case kept), without line ends. Positions into a sequence are 0-based indexes.
//
// One process-wide record, reached through Reference(); ResetReferenceStore() empties it (tests
// call it). The operations below show their own messages through the platform and return false
// after a failure. A file that cannot be read, or fails part-way, is reported with its name and the
// cause, and nothing read from it is kept (no sequence, no length).

#include "app/DatabaseFormat.h"
#include "genome/ChromosomeSearch.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

struct ReferenceStore {
    // Holds at most one chromosome: every load clears it first.
    std::map<std::string, std::string> chromSequences;
    // The database path whose chromosome is in chromSequences ("" when nothing is loaded).
    std::string loadedReferencePath;
    // (file path, chromosome) -> number of bases. Grows for the whole run; for a chromosome set an
    // entry exists for the listed file and for the list file.
    std::map<std::pair<std::string, std::string>, int> chromLengthIndex;
};

ReferenceStore& Reference();
void ResetReferenceStore();

// Makes sure chromLengthIndex holds the chromosome's length for this database (a FASTA file, or a
// chromosome-set list). A known pair reads nothing.
[[nodiscard]] bool EnsureChromosomeLength(const DatabaseChoice& database, const std::string& chrom);

// Measures the chromosome in one FASTA file and records its length in chromLengthIndex. Shows no
// message unless the file cannot be read (ReadFailed).
[[nodiscard]] ChromosomeSearchResult MeasureChromosome(const std::string& filePath, const std::string& chrom);

// Measures the chromosome in a chromosome set: first in the file named like it, then, after asking
// the user, in every other listed file (Declined when the user says no). Records the length for the
// listed file and for the list. The names are those of every file searched.
[[nodiscard]] ChromosomeSearchResult MeasureChromosomeInSet(const std::string& listPath, const std::string& chrom);

// Loads the chromosome's sequence of the database into chromSequences (nothing is read when that
// database's chromosome is already loaded) and records its length.
[[nodiscard]] bool LoadReferenceChromosome(const DatabaseChoice& database, const std::string& chrom);

// Appends the chromosome's sequence in one FASTA file to chromSequences[chrom]. Shows no message
// unless the file cannot be read (ReadFailed).
[[nodiscard]] ChromosomeSearchResult LoadChromosome(const std::string& filePath, const std::string& chrom);

// LoadChromosome over a chromosome set, searched as MeasureChromosomeInSet searches it.
[[nodiscard]] ChromosomeSearchResult LoadChromosomeFromSet(const std::string& listPath, const std::string& chrom);

// Windows of sequence around position pairs (a, b) of each requested chromosome, read in one pass
// over the FASTA file: the text from index a - 52 up to but not including b + 52, or "x" when that
// window does not lie wholly within the chromosome. Stops once requestCount chromosomes are done.
// On a missing chromosome the result is empty (after the message). Leaves the last requested
// chromosome of the file in chromSequences.
using WindowRequests = std::map<std::string, std::vector<std::pair<int, int>>>;
struct SequenceWindows {
    std::map<std::string, std::vector<std::string>> byChrom;  // each chromosome's windows, in request order
    std::vector<std::string> namesSeen;                       // the file's names, as far as the pass read
};
[[nodiscard]] SequenceWindows ExtractSequenceWindows(const std::string& databasePath, const WindowRequests& requests,
                                                     size_t requestCount);

// Appends (name, length) for every record of the FASTA file, in file order. A file that is not
// there, or holds no header, adds nothing. False, after the message and with nothing added, when
// the file cannot be read.
[[nodiscard]] bool ReadChromosomeLengths(const std::string& filePath,
                                         std::vector<std::pair<std::string, int>>& lengths);

}  // namespace tallowby
