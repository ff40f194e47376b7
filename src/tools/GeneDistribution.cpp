#include "tools/GeneDistribution.h"

#include "genome/AnnotationColumns.h"
#include "genome/AttributeValue.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace tallowby {

namespace {
struct Span {
    std::string_view chrom;
    int start = 0, end = 0;  // start 0-based, end as the file gives it
};

// The span of columns (chrom, start, end), from 1; GFF3 and GTF starts are 1-based.
std::optional<Span> SpanOf(std::string_view chrom, std::string_view start, std::string_view end, bool oneBased) {
    std::optional<int> first = Coordinate(start, oneBased ? 1 : 0);
    std::optional<int> last = Coordinate(end, oneBased ? 1 : 0);
    if (chrom.empty() || !first || !last || *first > *last) return std::nullopt;
    return Span{chrom, *first - (oneBased ? 1 : 0), *last};
}

// What one pass over a file keeps: the counts so far, and the genes already counted.
struct GenePass {
    int binSize = kBinSize;
    const ChromosomeLengthMap* chromosomes = nullptr;
    BinCounts counts;
    std::map<std::string, int> geneSeen;  // gene -> last bin counted (GTF), or a mark (refFlat)
    std::string key;                      // reused for every line's gene id
    // The gene of the line before: a gene's lines mostly follow one another, so most lines need
    // no search of geneSeen.
    std::map<std::string, int>::iterator lastGene = geneSeen.end();
    SkippedLines skipped;
};

void CountBins(GenePass& pass, std::string_view chrom, int fromBin, int toBin) {
    if (pass.chromosomes) {
        // Fine bins of a small genome: a long gene of another genome would make millions of them.
        auto length = pass.chromosomes->find(chrom);
        if (length == pass.chromosomes->end()) return;
        toBin = std::min(toBin, BinOf(std::max(0, length->second - 1), pass.binSize));
    }
    for (int bin = fromBin; bin <= toBin; ++bin) ++pass.counts[{std::string(chrom), bin}];
}

void CountGff3Line(GenePass& pass, std::string_view line, uint64_t number) {
    const auto columns = SplitColumns<6>(line);
    std::optional<Span> span = SpanOf(columns[0], columns[3], columns[4], true);
    if (!span) return pass.skipped.Add(number);
    if (columns[2] == "gene")
        CountBins(pass, span->chrom, BinOf(span->start, pass.binSize), BinOf(span->end, pass.binSize));
}

// The text after the line's last TAB: the attributes, or what stands in their place.
std::string_view LastColumn(std::string_view ninthOnward) {
    const size_t tab = ninthOnward.find('\t');  // a search forward, which memchr makes fast
    return tab == std::string_view::npos ? ninthOnward : ninthOnward.substr(ninthOnward.rfind('\t') + 1);
}

void CountGtfLine(GenePass& pass, std::string_view line, uint64_t number) {
    const auto columns = SplitColumns<9>(line);
    std::optional<Span> span = SpanOf(columns[0], columns[3], columns[4], true);
    if (!span) return pass.skipped.Add(number);
    const std::string_view attributes =
        columns[8].empty() ? line.substr(line.rfind('\t') + 1) : LastColumn(columns[8]);  // short lines: rare
    AttributeValueInto(attributes, "gene_id", AttributeDialect::Gtf, pass.key);
    const int endBin = BinOf(span->end, pass.binSize);
    auto seen = pass.lastGene;
    if (seen == pass.geneSeen.end() || seen->first != pass.key) {
        bool added = false;
        std::tie(seen, added) = pass.geneSeen.try_emplace(pass.key, endBin);
        pass.lastGene = seen;
        if (added) return CountBins(pass, span->chrom, BinOf(span->start, pass.binSize), endBin);
    }
    if (seen->second >= endBin) return;
    CountBins(pass, span->chrom, seen->second + 1, endBin);
    seen->second = endBin;
}

void CountRefFlatLine(GenePass& pass, std::string_view line, uint64_t number) {
    const auto columns = SplitColumns<7>(line);
    std::optional<Span> span = SpanOf(columns[2], columns[4], columns[5], false);
    if (columns[0].empty() || !span) return pass.skipped.Add(number);
    if (pass.geneSeen.try_emplace(std::string(columns[0]), 1).second)
        CountBins(pass, span->chrom, BinOf(span->start, pass.binSize), BinOf(span->end, pass.binSize));
}
}  // namespace

bool CountGenes(const std::string& path, AnnotationType type, BinCounts& counts, const GeneBins& bins) {
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return false;
    }
    return CountGeneLines(lines, path, type, counts, bins);
}

bool CountGeneLines(LineReader& lines, const std::string& path, AnnotationType type, BinCounts& counts,
                    const GeneBins& bins) {
    GenePass pass;
    pass.binSize = bins.size;
    pass.chromosomes = bins.chromosomes;
    for (std::string_view line; lines.Next(line);) {
        // A GFF3 file may end with its sequences: no features follow them.
        if (type == AnnotationType::Gff3 && line.starts_with("##FASTA")) break;
        if (line.empty() || line.front() == '#') continue;
        switch (type) {
            case AnnotationType::Gff3:
                CountGff3Line(pass, line, lines.LineNumber());
                break;
            case AnnotationType::Gtf:
                CountGtfLine(pass, line, lines.LineNumber());
                break;
            case AnnotationType::RefFlat:
                CountRefFlatLine(pass, line, lines.LineNumber());
                break;
        }
    }
    if (!CheckReadWhole(path, lines.Source())) return false;
    for (const auto& [key, count] : pass.counts) counts[key] += count;
    if (bins.reportSkipped) ReportSkippedLines(pass.skipped, path);
    return true;
}

}  // namespace tallowby
