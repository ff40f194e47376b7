#pragma once
// One chromosome's sequence read from a reference database, and the database it came from. The
// caller owns it and hands it to the readers (ReferenceReading.h), which fill it; a request for the
// chromosome it already holds is then answered without reading. Each feature keeps its own handle,
// so one feature's load never replaces the chromosome another is working on.
//
// The sequence is kept byte for byte as written (case kept), without line ends; positions into it
// are 0-based indexes.
//
// Use: ReferenceHandle reference;
//      if (LoadReferenceChromosome(reference, lengths, database, "chr1")) Analyse(reference.sequence);

#include <string>

namespace tallowby {

struct ReferenceHandle {
    std::string databasePath;  // the FASTA file or chromosome-set list read; "" when nothing is held
    std::string chrom;
    std::string sequence;

    [[nodiscard]] bool Holds(const std::string& name) const { return !databasePath.empty() && chrom == name; }
    [[nodiscard]] bool Holds(const std::string& path, const std::string& name) const {
        return Holds(name) && databasePath == path;
    }
};

}  // namespace tallowby
