#pragma once
// What a circle drawing draws, as one value: the site whose folder it writes, every entry of that
// site with its structure text, which entries are drawn in which order, and the strand of each
// isoform named in the entries. The site's circles and the query sequences' circles are both
// described this way; a drawing takes the set and its DrawKind.
//
// Coordinates as in the gene model: a site covers [start, end), start 0-based.

#include <map>
#include <string>

namespace tallowby {

struct SiteRange {
    std::string chrom;
    int start = 0;
    int end = 0;
};

enum class DrawKind {
    Site,      // the circles of a site's isoforms: 3D.R / 2D.R, circle.pdf
    Sequence,  // the same circles with query sequences on them: 3D_seq.R / 2D_seq.R, circle_seq.pdf
    Custom,    // circles from a hand-written info file: no fit check, nothing run by the site runner
};

struct CircleSet {
    SiteRange site;
    // Entry name (isoform names joined by "&") -> structure text ("CDS\t120\nintron\t300\n...").
    std::map<std::string, std::string> structureByEntry;
    std::map<std::string, int> drawOrder;              // entry name -> draw position; -1: not drawn
    std::map<std::string, bool> strandByIsoform;       // isoform name -> strand (true: "+")
    int sequenceCount = 0;                             // query sequences drawn on the circles (Sequence)
    std::map<std::string, std::string> geneByIsoform;  // isoform name -> its gene's name, for titles

    // Entries with a draw position of 0 or more.
    [[nodiscard]] int DrawnCount() const;
};

}  // namespace tallowby
