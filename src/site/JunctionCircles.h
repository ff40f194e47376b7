#pragma once
// What the circle table says about one junction: the circles its isoforms form (the entries `site`
// lists for the same site, computed by the same search and walk), how each is laid out as BED
// blocks, the junction's genes, type, strand, splice motif and exon boundaries.
//
// Coordinates: the junction's, start 0-based and end 1-based ([start, end)); block offsets count
// from the start.
//
// Use: ChromosomeCircles circles(model, AnnotationType::Gtf, "chr1");   (model outlives it)
//      JunctionCircles found = circles.Of(junction, &sequence);          (nullptr: no database)

#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "site/GeneIndex.h"
#include "site/PredictedJunction.h"

#include <string>
#include <vector>

namespace tallowby {

enum class JunctionType {
    Exon,         // some entry's first and last segments are both CDS or UTR pieces
    Intron,       // otherwise, when the junction overlaps a gene
    Intergenic,   // no gene overlaps
    Unannotated,  // the annotation lacks the chromosome
};
[[nodiscard]] const char* JunctionTypeName(JunctionType type);  // "exon", "intron", "intergenic", "unannotated"

// Whether the start is the genomic start of an annotated exon and the end the genomic end of one.
enum class BoundaryMatch { Both, Start, End, None };
[[nodiscard]] const char* BoundaryMatchName(BoundaryMatch match);  // "both", "start", "end", "none"

struct CircleBlock {
    int offset = 0;  // from the junction's start
    int length = 0;
};

// One circle of the junction: isoforms that give the same structure share it, as in `site`.
struct JunctionEntry {
    std::string name;          // the isoform names joined by "&", as `site` lists the entry
    std::string firstIsoform;  // the first of them
    int isoforms = 0;
    int length = 0;   // the circle as drawn: every segment
    int spliced = 0;  // without its inner introns
    // The segments without the inner introns, adjacent pieces merged; leading and trailing
    // intronic or intergenic pieces kept, so the first block starts at 0 and the last ends at the
    // junction's end.
    std::vector<CircleBlock> blocks;
    bool exonic = false;       // its first and last segments are CDS or UTR pieces
    bool otherStrand = false;  // every isoform lies on the strand opposite the junction's known one
    std::string geneId = ".";  // the gene of its first isoform, "." when it has none
    std::string geneName = ".";
};

struct JunctionCircles {
    PredictedJunction junction;
    char strand = '.';               // the prediction's; else that of the isoforms when they agree; else '.'
    std::vector<std::string> genes;  // names of the entries' genes, sorted, each once
    JunctionType type = JunctionType::Intergenic;
    int isoforms = 0;                    // transcripts that give a circle
    std::vector<JunctionEntry> entries;  // in `site`'s entry order
    std::string motif;                   // "AG/GT" upper-cased; "" without a sequence
    BoundaryMatch boundaries = BoundaryMatch::None;
    // The strand of the transcripts with an exon starting at the start or ending at the end, when
    // they agree; else '.'.
    char boundaryStrand = '.';
};

// Whether an entry gets lines in the BED, GTF and FASTA files: not when all its isoforms lie on the
// other strand (an antisense gene's), nor when its segments do not span the junction exactly (pieces
// of one isoform that overlap each other), which no BED12 line could hold.
[[nodiscard]] bool HasCircleLines(const JunctionCircles& circles, const JunctionEntry& entry);

// "CHROM:START1-END:STRAND", the 1-based start as genome browsers show a locus.
[[nodiscard]] std::string CircRnaId(const JunctionCircles& circles);

// The splice motif of a junction within sequence: SplicePairs upper-cased; "" when the junction
// reaches beyond the sequence.
[[nodiscard]] std::string JunctionMotif(const std::string& sequence, const PredictedJunction& junction);

// A junction on a chromosome the annotation lacks: no genes, no circle.
[[nodiscard]] JunctionCircles UnannotatedJunction(const PredictedJunction& junction, const std::string* sequence);

// The circles of the junctions of one chromosome of a model.
class ChromosomeCircles {
public:
    ChromosomeCircles(const AnnotationModel& model, AnnotationType type, const std::string& chrom);
    [[nodiscard]] JunctionCircles Of(const PredictedJunction& junction, const std::string* sequence) const;

private:
    const AnnotationModel& model_;
    AnnotationType type_;
    GeneIndex genes_;
    std::vector<int> geneOfId_;  // transcript id -> gene id, -1 for none
};

}  // namespace tallowby
