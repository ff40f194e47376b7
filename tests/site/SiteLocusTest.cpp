// The genes around a site for the linear viewer, over gene models built as local values: which
// genes the lookup takes, what it copies out of the model, and that the copy outlives the model.

#include "site/SiteLocus.h"

#include <gtest/gtest.h>

#include <climits>

namespace tallowby::test {
namespace {

// A gene model held by the test itself, not the process-wide one the forms share.
class LocalModel {
public:
    // A gene with one transcript of two CDS pieces and a 20-base gap between them.
    void AddTwoPartGene(const std::string& chrom, const std::string& gene, const std::string& transcript, int start) {
        const int geneId = Name(gene, true);
        model.genesByChrom[chrom].push_back({start, start + 100, geneId, true});
        AddTranscript(geneId, transcript, true, true,
                      {{start, start + 40, kTypeCds, true}, {start + 60, start + 100, kTypeCds, true}});
    }
    int AddGene(const std::string& chrom, const std::string& name, int start, int end, bool plus) {
        const int id = Name(name, plus);
        model.genesByChrom[chrom].push_back({start, end, id, plus});
        return id;
    }
    // nameStrand is what the name registry says, lineStrand what the transcript line said.
    void AddTranscript(int gene, const std::string& name, bool nameStrand, bool lineStrand,
                       std::vector<StructurePart> parts) {
        const int id = Name(name, nameStrand);
        int start = INT_MAX, end = 0;
        for (const StructurePart& part : parts) {
            start = std::min(start, part.start);
            end = std::max(end, part.end);
        }
        model.partsByTranscript[id] = std::move(parts);
        model.transcriptsByGene[gene].push_back({start, end, id, lineStrand});
    }
    AnnotationModel model;

private:
    int Name(const std::string& name, bool strand) {
        const int id = model.nextNameId++;
        model.idNames.push_back(name);
        model.nameIds[model.idNames.back()] = {id, strand};
        return id;
    }
};

std::vector<int> GeneStarts(const SiteLocus& locus) {
    std::vector<int> starts;
    for (const LocusGene& gene : locus.genes) starts.push_back(gene.span.start);
    return starts;
}

// Genes g1..g9 at 1000, 2000, ... 9000 on chr1, each 100 long with one transcript t1..t9.
LocalModel NineGenes() {
    LocalModel local;
    for (int i = 1; i <= 9; ++i)
        local.AddTwoPartGene("chr1", "g" + std::to_string(i), "t" + std::to_string(i), i * 1000);
    return local;
}

struct LookupCase {
    const char* what;
    const char* chrom;
    int start, end, margin, neighbours;
    std::vector<int> geneStarts;
};

class SiteLocusLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(SiteLocusLookup, TakesNeighboursAndTheMarginEachGeneOnce) {
    const LookupCase& c = GetParam();
    const LocalModel local = NineGenes();
    const SiteLocus locus =
        FindSiteLocus(local.model, AnnotationType::Gtf, {c.chrom, c.start, c.end}, c.margin, c.neighbours);
    EXPECT_EQ(GeneStarts(locus), c.geneStarts) << c.what;
    EXPECT_EQ(locus.HasParts(), !c.geneStarts.empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SiteLocusLookup,
    ::testing::Values(
        LookupCase{"one neighbour each side, margin inside them", "chr1", 5020, 5050, 60, 1, {4000, 5000, 6000}},
        LookupCase{"before the first gene: the first genes on its right", "chr1", 10, 20, 2500, 3, {1000, 2000, 3000}},
        LookupCase{"a gene desert still shows its neighbours",
                   "chr1",
                   5500,
                   5600,
                   10,
                   3,
                   {2000, 3000, 4000, 5000, 6000, 7000, 8000}},
        LookupCase{"a wide margin reaches past the neighbours, right then left",
                   "chr1",
                   5020,
                   5050,
                   2950,
                   0,
                   {5000, 6000, 7000, 4000, 3000, 2000}},
        LookupCase{"a chromosome the model does not hold", "chr2", 5020, 5050, 60, 3, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SiteLocus, CopiesNamesStrandsAndPartsWithTheIntronsBetween) {
    LocalModel local;
    const int plus = local.AddGene("chr1", "G1", 100, 600, true);
    local.AddTranscript(plus, "T1", true, true,
                        {{100, 150, kTypeFivePrimeUtr, true}, {150, 200, kTypeCds, true}, {300, 400, kTypeCds, true}});
    // A transcript line saying '+' under a name registered as '-': the registry wins.
    local.AddTranscript(plus, "T2", false, true, {{120, 180, kTypeCds, true}});
    const int minus = local.AddGene("chr1", "G2", 700, 900, false);
    local.AddTranscript(minus, "T3", false, false, {{800, 900, kTypeCds, false}, {700, 750, kTypeCds, false}});

    const SiteLocus locus = FindSiteLocus(local.model, AnnotationType::Gff3, {"chr1", 300, 400}, 200, 3);
    ASSERT_EQ(locus.genes.size(), 2u);
    EXPECT_EQ(locus.genes[0].name, "G1");
    ASSERT_EQ(locus.genes[0].transcripts.size(), 2u);
    const LocusTranscript& t1 = locus.genes[0].transcripts[0];
    EXPECT_EQ(t1.name, "T1");
    EXPECT_TRUE(t1.plusStrand);
    ASSERT_EQ(t1.parts.size(), 4u);  // touching UTR and CDS get no intron; the 100-base gap does
    EXPECT_EQ(t1.parts[1].type, kTypeCds);
    EXPECT_EQ(t1.parts[2].type, kTypeIntron);
    EXPECT_EQ(t1.parts[2].start, 200);
    EXPECT_EQ(t1.parts[2].end, 300);
    EXPECT_FALSE(locus.genes[0].transcripts[1].plusStrand);

    // GFF3 keeps a minus-strand transcript's parts in transcript order; the locus turns them round.
    const LocusTranscript& t3 = locus.genes[1].transcripts[0];
    EXPECT_EQ(t3.name, "T3");
    EXPECT_FALSE(t3.plusStrand);
    ASSERT_EQ(t3.parts.size(), 3u);
    EXPECT_EQ(t3.parts[0].start, 700);
    EXPECT_EQ(t3.parts[1].type, kTypeIntron);
    EXPECT_EQ(t3.parts[1].start, 750);
    EXPECT_EQ(t3.parts[1].end, 800);
    EXPECT_EQ(t3.parts[2].end, 900);
    EXPECT_EQ(locus.rangeLo, 100);
    EXPECT_EQ(locus.rangeHi, 900);
}

TEST(SiteLocus, AGeneWithoutTranscriptsOrPartsStaysWithoutRows) {
    LocalModel local;
    local.AddGene("chr1", "Bare", 100, 200, true);
    const int gene = local.AddGene("chr1", "Empty", 300, 400, true);
    local.AddTranscript(gene, "NoParts", true, true, {});
    const SiteLocus locus = FindSiteLocus(local.model, AnnotationType::Gtf, {"chr1", 150, 350}, 100, 3);
    ASSERT_EQ(locus.genes.size(), 2u);
    EXPECT_TRUE(locus.genes[0].transcripts.empty());
    ASSERT_EQ(locus.genes[1].transcripts.size(), 1u);
    EXPECT_TRUE(locus.genes[1].transcripts[0].parts.empty());
    EXPECT_FALSE(locus.HasParts());
    EXPECT_EQ(locus.rangeLo, INT_MAX);
    EXPECT_EQ(locus.rangeHi, 0);
}

TEST(SiteLocus, StaysAsItWasWhenItsModelIsReloadedAndTwoModelsGiveTheirOwn) {
    LocalModel first = NineGenes();
    LocalModel second;
    second.AddTwoPartGene("chr2", "other", "u1", 5000);
    const SiteLocus fromFirst = FindSiteLocus(first.model, AnnotationType::Gtf, {"chr1", 5020, 5050}, 60, 1);
    const SiteLocus fromSecond = FindSiteLocus(second.model, AnnotationType::Gtf, {"chr2", 5020, 5050}, 60, 1);

    first.model = AnnotationModel{};  // another chromosome loaded over it
    ASSERT_EQ(fromFirst.genes.size(), 3u);
    EXPECT_EQ(fromFirst.genes[1].name, "g5");
    EXPECT_EQ(fromFirst.genes[1].transcripts[0].name, "t5");
    EXPECT_EQ(fromFirst.genes[1].transcripts[0].parts.size(), 3u);
    EXPECT_EQ(fromFirst.rangeLo, 4000);
    EXPECT_EQ(fromFirst.rangeHi, 6100);
    ASSERT_EQ(fromSecond.genes.size(), 1u);
    EXPECT_EQ(fromSecond.genes[0].transcripts[0].name, "u1");
}

TEST(SiteLocus, TheViewerTakesTwiceTheLengthBelowAThousandBasesAndTheLengthFromThereOn) {
    // Genes 100 bases long every 200 bases: three neighbours reach 600 bases, the margin further.
    LocalModel local;
    for (int i = 1; i <= 200; ++i)
        local.AddTwoPartGene("chr1", "g" + std::to_string(i), "t" + std::to_string(i), i * 200);
    auto reach = [&local](int start, int end) {
        const std::vector<int> starts =
            GeneStarts(FindViewerLocus(local.model, AnnotationType::Gtf, {"chr1", start, end}));
        return std::make_pair(*std::min_element(starts.begin(), starts.end()),
                              *std::max_element(starts.begin(), starts.end()));
    };
    // Genes starting before end + margin, and ending after start - margin.
    EXPECT_EQ(reach(20000, 20900), std::make_pair(18200, 22600));  // 900 bases: margin 1800
    EXPECT_EQ(reach(20001, 21000), std::make_pair(18000, 22800));  // 999 bases: margin 1998
    EXPECT_EQ(reach(20000, 21000), std::make_pair(19000, 21800));  // 1000 bases: margin 1000
}

}  // namespace
}  // namespace tallowby::test
