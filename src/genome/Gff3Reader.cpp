// GFF3 lines: genes (gene-level types), transcripts (mRNA and every other feature whose Parent is a
// gene of the chromosome), their CDS and UTR pieces, and exons kept aside. A line that names several
// parents (Parent=T1,T2) belongs to each of them.

#include "genome/AnnotationColumns.h"
#include "genome/AnnotationReaders.h"
#include "genome/AttributeValue.h"

namespace tallowby {

namespace {

constexpr AttributeDialect kGff3 = AttributeDialect::Gff3;

bool IsPieceType(std::string_view type) {
    return type == "exon" || type == "CDS" || type == "five_prime_UTR" || type == "three_prime_UTR" || type == "UTR" ||
           type == "intron" || type == "start_codon" || type == "stop_codon";
}

short TypeOf(const AnnotationModel& model, std::string_view name) {
    auto found = model.typeIndex.find(name);
    return found == model.typeIndex.end() ? static_cast<short>(kTypeOther) : found->second;
}

// Columns 3 and 4 as the model stores them (start 0-based); nothing when they are impossible.
std::optional<std::pair<int, int>> Bounds(std::string_view startText, std::string_view endText) {
    std::optional<int> start = Coordinate(startText, 1), end = Coordinate(endText, 1);
    if (!start || !end || *start > *end) return std::nullopt;
    return std::make_pair(*start - 1, *end);
}

}  // namespace

bool IsGff3GeneType(std::string_view type) {
    constexpr std::string_view kSuffix = "_gene";
    return type == "gene" || type == "pseudogene" ||
           (type.size() > kSuffix.size() && type.substr(type.size() - kSuffix.size()) == kSuffix);
}

bool Gff3Chromosome::IsTranscriptLine(std::string_view type, std::string_view id, std::string_view parents) const {
    if (type == "mRNA") return true;
    if (id.empty() || IsPieceType(type) || IsGff3GeneType(type)) return false;
    bool underGene = false;
    ForEachListedValue(parents, [&](std::string_view parent) { underGene = underGene || geneIds_.count(parent); });
    return underGene;
}

void Gff3Chromosome::LearnIds(const std::vector<std::string_view>& lines, AnnotationModel& model) {
    std::string id, parent;
    // Malformed lines are skipped by the reading too: their IDs take no part.
    auto wellFormed = [](const std::array<std::string_view, 9>& columns) {
        return Bounds(columns[3], columns[4]).has_value();
    };
    for (std::string_view line : lines) {
        auto columns = SplitColumns<9>(line);
        if (!IsGff3GeneType(columns[2]) || !wellFormed(columns)) continue;
        AttributeValueInto(columns[8], "ID=", kGff3, id);
        geneIds_.insert(id);
    }
    for (std::string_view line : lines) {
        auto columns = SplitColumns<9>(line);
        if (!wellFormed(columns)) continue;
        bool strand = PlusStrand(columns[6]);
        AttributeValueInto(columns[8], "ID=", kGff3, id);
        if (IsGff3GeneType(columns[2])) {
            model.RegisterName(id, strand);
            continue;
        }
        AttributeValueInto(columns[8], "Parent=", kGff3, parent);
        if (IsTranscriptLine(columns[2], id, parent)) transcriptIds_.insert(model.RegisterName(id, strand));
    }
}

bool ReadGff3Line(std::string_view line, AnnotationModel& model, Gff3Chromosome& chromosome, AnnotationLine& fields) {
    fields.chromosome.clear();
    fields.type = kTypeOther;
    fields.ownId = fields.parentId = 0;
    auto columns = SplitColumns<9>(line);
    fields.chromosome.assign(columns[0]);
    std::string_view typeName = columns[2];
    fields.type = TypeOf(model, typeName);
    std::optional<std::pair<int, int>> bounds = Bounds(columns[3], columns[4]);
    if (!bounds) return false;
    // Plain names, not a structured binding: the lambdas below capture them.
    const int start = bounds->first, end = bounds->second;
    bool strand = PlusStrand(columns[6]);
    std::string& id = fields.scratchA;
    std::string& parents = fields.scratchB;
    AttributeValueInto(columns[8], "Parent=", kGff3, parents);
    if (fields.type == kTypeExon) {
        // Exons only count for transcripts that turn out to have no CDS or UTR lines.
        ForEachListedValue(parents, [&](std::string_view parent) {
            auto found = model.nameIds.find(parent);
            if (found != model.nameIds.end() && chromosome.IsTranscriptId(found->second.id))
                chromosome.ExonsByTranscript()[found->second.id].push_back({start, end, kTypeExon, strand});
        });
        return true;
    }
    // Each listed parent's id; a name never declared, and a line without a Parent, give id 0.
    auto forEachParent = [&](auto use) {
        bool any = false;
        ForEachListedValue(parents, [&](std::string_view parent) {
            int parentId = model.LookUpNameId(parent);
            if (!any) fields.parentId = parentId;
            any = true;
            use(parentId);
        });
        if (!any) use(0);
    };
    AttributeValueInto(columns[8], "ID=", kGff3, id);
    if (IsGff3GeneType(typeName)) {
        fields.ownId = model.RegisterName(id, strand);
        model.genesByChrom[fields.chromosome].push_back({start, end, fields.ownId, strand});
        // Ensembl and NCBI name a gene by Name, GENCODE by gene_name.
        std::string name = AttributeValue(columns[8], "Name=", kGff3);
        if (name.empty()) name = AttributeValue(columns[8], "gene_name=", kGff3);
        model.SetGeneName(fields.ownId, name);
    } else if (chromosome.IsTranscriptLine(typeName, id, parents)) {
        fields.ownId = model.RegisterName(id, strand);
        forEachParent([&](int gene) { model.transcriptsByGene[gene].push_back({start, end, fields.ownId, strand}); });
    } else if (fields.type == kTypeCds || fields.type == kTypeFivePrimeUtr || fields.type == kTypeThreePrimeUtr) {
        forEachParent([&](int transcript) {
            model.partsByTranscript[transcript].push_back({start, end, fields.type, strand});
        });
    }
    return true;
}

}  // namespace tallowby
