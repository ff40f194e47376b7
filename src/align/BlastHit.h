#pragma once
// The records of the sequence pipeline: one BLAST alignment piece, the chains and circles made of
// pieces, and the genomic site a result is filed under.
//
// Coordinates: qstart/qend are 1-based query positions and sstart/send 1-based genomic positions,
// both in the common orientation, the forward strand of the genome. A minus-strand hit's genomic
// positions are swapped (sstart < send) and its query positions mirrored onto the reverse
// complement of the query, so that reading that complement from qstart to qend runs along the genome
// from sstart to send. qseq and sseq stay as BLAST wrote them. A SiteKey's start is 0-based (the
// first base minus 1), its end the 1-based last base.

#include <compare>
#include <string>
#include <utility>
#include <vector>

namespace tallowby {

struct VariantMark {
    int offset = 0;  // 0-based, from the hit's qstart or sstart
    std::string text;
    bool operator==(const VariantMark&) const = default;
};

struct BlastHit {
    std::string qseqid;
    std::string sseqid;  // the chromosome
    float pident = 0;
    int length = 0;  // alignment columns
    int mismatch = 0;
    int gapopen = 0;
    int qstart = 0, qend = 0;
    int sstart = 0, send = 0;
    // The piece's share once overlaps with its neighbours are split; set when its chain or circle
    // is filed, before anything reads them.
    int adjQStart = 0, adjQEnd = 0;
    int adjSStart = 0, adjSEnd = 0;
    std::string evalue;  // as written ("3e-41", "0.0")
    float bitscore = 0;
    std::string qseq, sseq;
    bool plusStrand = true;
    std::vector<VariantMark> subjectMismatches;  // by genomic offset
    std::vector<VariantMark> queryMismatches;    // by query offset
    std::vector<VariantMark> queryIndels;        // gap runs by query offset
    std::vector<VariantMark> subjectIndels;      // gap runs by genomic offset
};

// (query id, chromosome); ordered by query id, then chromosome, both byte by byte.
using HitKey = std::pair<std::string, std::string>;

// Pieces of one query on one chromosome, in query order.
using HitChain = std::vector<BlastHit>;

// A back-splice read: headHits start at the query's first bases and run forward along it and
// downstream along the genome; tailHits start at its last bases and run backward along it and
// upstream. The last head hit and the last tail hit meet at the junction.
struct CircleChain {
    HitChain headHits;
    HitChain tailHits;
};

struct SiteKey {
    std::string chrom;
    int start = 0;  // 0-based
    int end = 0;    // 1-based last base
    auto operator<=>(const SiteKey&) const = default;
};

}  // namespace tallowby
