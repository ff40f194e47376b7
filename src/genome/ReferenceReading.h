#pragma once
// Reading the reference genome: a FASTA file, or a chromosome set (a list of per-chromosome FASTA
// files, one file name a line, relative to the list's folder). Nothing is indexed on disk; each
// request reads only what it needs, and a trusted .fai index beside a FASTA file lets it seek.
//
// What is read goes into values the caller owns: a ReferenceHandle (one chromosome's sequence) and
// a ChromosomeLengthIndex (the lengths measured so far). A sequence's name is its FASTA header up to
// the first blank or TAB.
//
// The operations below show their own messages through the platform and return false after a
// failure. A file that cannot be read, or fails part-way, is reported with its name and the cause,
// and nothing read from it is kept (no sequence, no length).
//
// Use: ReferenceHandle reference;   (kept for as long as its chromosome is wanted)
//      if (!LoadReferenceChromosome(reference, session.chromosomeLengths, database, chrom)) return false;
//      Analyse(reference.sequence);

#include "genome/ChromosomeLengthIndex.h"
#include "genome/ChromosomeSearch.h"
#include "genome/ChromosomeValues.h"
#include "genome/DatabaseFormat.h"
#include "genome/ReferenceHandle.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

// Makes sure lengths holds the chromosome's length for this database (a FASTA file, or a
// chromosome-set list). A known pair reads nothing.
[[nodiscard]] bool EnsureChromosomeLength(ChromosomeLengthIndex& lengths, const DatabaseChoice& database,
                                          const std::string& chrom);

// Measures the chromosome in one FASTA file and records its length. Shows no message unless the
// file cannot be read (ReadFailed).
[[nodiscard]] ChromosomeSearchResult MeasureChromosome(ChromosomeLengthIndex& lengths, const std::string& filePath,
                                                       const std::string& chrom);

// Measures the chromosome in a chromosome set: first in the file named like it, then, after asking
// the user, in every other listed file (Declined when the user says no). Records the length for the
// listed file and for the list. The names are those of every file searched.
[[nodiscard]] ChromosomeSearchResult MeasureChromosomeInSet(ChromosomeLengthIndex& lengths, const std::string& listPath,
                                                            const std::string& chrom);

// Makes reference hold the database's chromosome (nothing is read when it holds it already) and
// records its length. After a failure reference holds nothing.
[[nodiscard]] bool LoadReferenceChromosome(ReferenceHandle& reference, ChromosomeLengthIndex& lengths,
                                           const DatabaseChoice& database, const std::string& chrom);

// Reads the chromosome's sequence in one FASTA file into reference (Found), which then holds it as
// read from filePath. Otherwise reference is left as it was. Shows no message unless the file
// cannot be read (ReadFailed).
[[nodiscard]] ChromosomeSearchResult LoadChromosome(ReferenceHandle& reference, const std::string& filePath,
                                                    const std::string& chrom);

// LoadChromosome over a chromosome set, searched as MeasureChromosomeInSet searches it.
[[nodiscard]] ChromosomeSearchResult LoadChromosomeFromSet(ReferenceHandle& reference, const std::string& listPath,
                                                           const std::string& chrom);

// Windows of sequence around position pairs (a, b) of each requested chromosome, read in one pass
// over the FASTA file: the text from index a - 52 up to but not including b + 52, or "x" when that
// window does not lie wholly within the chromosome. Stops once requestCount chromosomes are done.
// On a missing chromosome the result is empty (after the message). reference ends holding the last
// requested chromosome of the file, or nothing when the pass did not succeed.
using WindowRequests = std::map<std::string, std::vector<std::pair<int, int>>>;
struct SequenceWindows {
    std::map<std::string, std::vector<std::string>> byChrom;  // each chromosome's windows, in request order
    std::vector<std::string> namesSeen;                       // the file's names, as far as the pass read
};
[[nodiscard]] SequenceWindows ExtractSequenceWindows(ReferenceHandle& reference, const std::string& databasePath,
                                                     const WindowRequests& requests, size_t requestCount);

// Appends (name, length) for every record of the FASTA file, in file order. A file that is not
// there, or holds no header, adds nothing. False, after the message and with nothing added, when
// the file cannot be read.
[[nodiscard]] bool ReadChromosomeLengths(const std::string& filePath,
                                         std::vector<std::pair<std::string, int>>& lengths);

// False after an error naming the first name two sequences of the genome at `path` share: no
// length, index or picture of that name could be right.
[[nodiscard]] bool CheckSequenceNamesUnique(const ChromosomeLengthList& list, const std::string& path);

}  // namespace tallowby
