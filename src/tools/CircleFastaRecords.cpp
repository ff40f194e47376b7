// circles.fa: each circle's sequence as its BED line describes it, the blocks joined and read on the
// circle's strand, as bedtools getfasta -split -s gives it. Bases keep their case.

#include "tools/CircleTableLines.h"

#include <algorithm>

namespace tallowby {

namespace {

// Each sequence is wrapped at this many bases per line; its last line may be shorter.
constexpr size_t kBasesPerLine = 60;

// Each letter pair maps both ways and case is kept. Complementing twice gives the base back,
// except U and u, which come back as T and t.
char Complement(char base) {
    switch (base) {
        case 'A':
            return 'T';
        case 'C':
            return 'G';
        case 'G':
            return 'C';
        case 'T':
            return 'A';
        case 'a':
            return 't';
        case 'c':
            return 'g';
        case 'g':
            return 'c';
        case 't':
            return 'a';
        case 'U':
            return 'A';
        case 'u':
            return 'a';
        case 'R':
            return 'Y';
        case 'Y':
            return 'R';
        case 'r':
            return 'y';
        case 'y':
            return 'r';
        case 'K':
            return 'M';
        case 'M':
            return 'K';
        case 'k':
            return 'm';
        case 'm':
            return 'k';
        case 'B':
            return 'V';
        case 'V':
            return 'B';
        case 'b':
            return 'v';
        case 'v':
            return 'b';
        case 'D':
            return 'H';
        case 'H':
            return 'D';
        case 'd':
            return 'h';
        case 'h':
            return 'd';
        default:
            return base;  // N, S, W and anything else read the same on both strands
    }
}

}  // namespace

std::string CircleFastaRecords(const JunctionCircles& circles, const std::string& sequence) {
    const PredictedJunction& junction = circles.junction;
    std::string records;
    for (const JunctionEntry& entry : circles.entries) {
        if (!HasCircleLines(circles, entry)) continue;
        std::string bases;
        // Block offsets count from junction.start. For example, start 1000 with blocks (offset 0,
        // length 50) and (offset 300, length 40) joins bases 1000 to 1049 and 1300 to 1339, 90
        // bases in all.
        for (const CircleBlock& block : entry.blocks)
            bases.append(sequence, static_cast<size_t>(junction.start + block.offset),
                         static_cast<size_t>(block.length));
        // Reversing then complementing gives the reverse complement; the order of the two does not
        // matter, since Complement works base by base.
        if (circles.strand == '-') {
            std::reverse(bases.begin(), bases.end());
            std::transform(bases.begin(), bases.end(), bases.begin(), Complement);
        }
        records += ">" + CircleName(circles, entry) + "\n";
        // For example, 130 bases give lines of 60, 60 and 10, because append stops at the end of
        // bases. An empty sequence writes the header line alone.
        for (size_t at = 0; at < bases.size(); at += kBasesPerLine) {
            records.append(bases, at, kBasesPerLine);
            records += '\n';
        }
    }
    return records;
}

}  // namespace tallowby
