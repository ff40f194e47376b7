#pragma once
// The lines each of the four files of the circle table holds for one junction. Coordinates as
// each format has them: the table and BED 0-based starts, GTF 1-based.
//
//   circles.tsv  one line per junction (kCircleTableHeader names the columns)
//   circles.bed  BED12, one line per circle of the junction (HasCircleLines): name
//                "CIRC_ID|FIRST_ISOFORM", score min(reads, 1000), thickStart = thickEnd = start,
//                itemRgb 0, the circle's blocks
//   circles.gtf  per circle a transcript line (gene_id, transcript_id "CIRC_ID|FIRST_ISOFORM",
//                gene_name, circ_id, isoforms: the entry's name) and an exon line per block (the same
//                but isoforms, and exon_number), as genome browsers load them
//   circles.fa   per BED line the circle's spliced sequence, reverse-complemented on the minus
//                strand, 60 bases a line

#include "site/JunctionCircles.h"
#include "tools/PredictedCircles.h"

#include <string>

namespace tallowby {

extern const char* const kCircleTableHeader;  // "circ_id\tchrom\tstart\t...\ttool\n"

// The reads as the table shows them: "." when unknown, whole numbers without a fraction.
[[nodiscard]] std::string ReadsText(const PredictedJunction& junction);

[[nodiscard]] std::string CircleTableLine(const JunctionCircles& circles, PredictTool tool);
[[nodiscard]] std::string CircleBedLines(const JunctionCircles& circles);
[[nodiscard]] std::string CircleGtfLines(const JunctionCircles& circles);
// sequence: the junction's chromosome, holding the junction.
[[nodiscard]] std::string CircleFastaRecords(const JunctionCircles& circles, const std::string& sequence);

// The name of a circle's BED line and FASTA record.
[[nodiscard]] std::string CircleName(const JunctionCircles& circles, const JunctionEntry& entry);

}  // namespace tallowby
