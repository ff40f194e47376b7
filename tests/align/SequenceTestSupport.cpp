/*
 * Fixtures for the sequence pipeline: BlastLine joins HitLineFields into one comma-separated
 * blastn row with identity fixed at 100.000, and AddQuery stores an all-A query of a given length.
 */
#include "SequenceTestSupport.h"

namespace tallowby::test {

std::string BlastLine(const HitLineFields& f) {
    // Inclusive span that works on either strand: qstart 50 and qend 1 give 50.
    int length = std::abs(f.qend - f.qstart) + 1;
    return f.query + "," + f.chrom + ",100.000," + std::to_string(length) + "," + std::to_string(f.mismatch) + "," +
           std::to_string(f.gapopen) + "," + std::to_string(f.qstart) + "," + std::to_string(f.qend) + "," +
           std::to_string(f.sstart) + "," + std::to_string(f.send) + "," + f.evalue + "," + f.bitscore + "," + f.qseq +
           "," + f.sseq;
}

void AddQuery(SequenceResults& results, const std::string& id, int length) {
    results.querySequences[id] = std::string(static_cast<size_t>(length), 'A');
}

}  // namespace tallowby::test
