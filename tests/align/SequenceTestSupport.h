#pragma once
// Hand-made BLAST lines and hits for the sequence pipeline's tests.

#include "align/SequenceResults.h"

#include <string>

namespace tallowby::test {

// One line of blastn's comma-separated output with the fourteen columns the pipeline asks for.
struct HitLineFields {
    std::string query = "q1";
    std::string chrom = "chr1";
    int mismatch = 0;
    int gapopen = 0;
    int qstart = 1, qend = 50;
    int sstart = 1001, send = 1050;
    std::string evalue = "1e-20";
    std::string bitscore = "90.0";
    std::string qseq = "ACGT";
    std::string sseq = "ACGT";
};
std::string BlastLine(const HitLineFields& f);

// A query of the given length (its bases do not matter to the classification).
void AddQuery(SequenceResults& results, const std::string& id, int length);

}  // namespace tallowby::test
