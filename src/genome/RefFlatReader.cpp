// refFlat lines: one transcript per line with its exon lists; the exon boundary indexes and the
// CDS and UTR pieces come straight from the line.

#include "genome/AnnotationColumns.h"
#include "genome/AnnotationReaders.h"

namespace tallowby {

namespace {

// A list of positions, each ended by a comma; the last may lack its comma. The list ends at the
// first TAB (columns that follow in extended files). False when a value is no position.
bool ReadPositionList(std::string_view list, std::vector<int>& values) {
    values.clear();
    list = list.substr(0, list.find('\t'));
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::optional<int> value = Coordinate(list.substr(0, comma), 0);
        if (!value) return false;
        values.push_back(*value);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return true;
}

// The exon [s, e) cut at the coding range [cs, ce), in genomic order.
void AppendExonParts(std::vector<StructurePart>& parts, int s, int e, int cs, int ce, bool strand) {
    auto add = [&](int from, int to, short type) { parts.push_back({from, to, type, strand}); };
    if (s >= ce || e <= cs) {
        add(s, e, kTypeUtr);
    } else if (s < cs && ce < e) {
        add(s, cs, kTypeUtr);
        add(cs, ce, kTypeCds);
        add(ce, e, kTypeUtr);
    } else if (s < cs) {
        add(s, cs, kTypeUtr);
        add(cs, e, kTypeCds);
    } else if (ce >= e) {
        add(s, e, kTypeCds);
    } else {
        add(s, ce, kTypeCds);
        add(ce, e, kTypeUtr);
    }
}

// The line's positions check out: every one a whole number from 0, txStart <= txEnd, cdsStart <=
// cdsEnd, as many exon starts as ends, each exon's start <= its end, and the exons in ascending
// order without overlap (the exon numbers follow the list).
bool ReadPositions(const std::array<std::string_view, 11>& columns, int& cdsStart, int& cdsEnd,
                   std::vector<int>& starts, std::vector<int>& ends) {
    std::optional<int> txStart = Coordinate(columns[4], 0), txEnd = Coordinate(columns[5], 0);
    std::optional<int> cs = Coordinate(columns[6], 0), ce = Coordinate(columns[7], 0);
    if (!txStart || !txEnd || !cs || !ce || *txStart > *txEnd || *cs > *ce) return false;
    if (!ReadPositionList(columns[9], starts) || !ReadPositionList(columns[10], ends)) return false;
    if (starts.size() != ends.size()) return false;
    for (size_t i = 0; i < starts.size(); ++i)
        if (starts[i] > ends[i] || (i > 0 && starts[i] < ends[i - 1])) return false;
    cdsStart = *cs;
    cdsEnd = *ce;
    return true;
}

}  // namespace

bool ReadRefFlatLine(std::string_view line, AnnotationModel& model, AnnotationLine& fields) {
    fields.chromosome.clear();
    fields.type = kTypeOther;
    fields.ownId = fields.parentId = 0;
    auto columns = SplitColumns<11>(line);
    int cdsStart = 0, cdsEnd = 0;
    std::vector<int>& starts = fields.exonStarts;
    std::vector<int>& ends = fields.exonEnds;
    if (!ReadPositions(columns, cdsStart, cdsEnd, starts, ends)) return false;
    fields.chromosome.assign(columns[2]);
    bool strand = PlusStrand(columns[3]);
    int geneId = model.RegisterName(columns[0], strand);
    int transcriptId = model.RegisterName(columns[1], strand);
    fields.ownId = transcriptId;
    fields.parentId = geneId;
    model.SetGeneOfTranscript(transcriptId, geneId, true);
    if (ends.empty()) return true;
    std::vector<StructurePart>& parts = model.partsByTranscript[transcriptId];
    const int count = static_cast<int>(ends.size());
    for (int i = 0; i < count; ++i) {
        int s = starts[static_cast<size_t>(i)];
        int e = ends[static_cast<size_t>(i)];
        int number = strand ? i : count - 1 - i;
        if (fields.indexBoundaries) {
            model.exonStartIndex[s].push_back({transcriptId, number});
            model.exonEndIndex[e].push_back({transcriptId, number});
        }
        AppendExonParts(parts, s, e, cdsStart, cdsEnd, strand);
    }
    return true;
}

}  // namespace tallowby
