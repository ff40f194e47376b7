// The gene index a batch of sites searches: the same genes, in the same order, as the site search
// finds at every site; and the splice pairs around a site's ends.

#include "genome/AnnotationLoad.h"
#include "genome/AnnotationScan.h"
#include "site/GeneIndex.h"
#include "site/GeneSearch.h"
#include "site/SiteInfo.h"
#include "support/TestWorkspace.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

namespace tallowby::test {
namespace {

using Spans = std::vector<std::tuple<int, int, int, bool>>;

Spans Listed(const std::vector<FeatureSpan>& genes) {
    Spans spans;
    for (const FeatureSpan& gene : genes) spans.emplace_back(gene.start, gene.end, gene.id, gene.strand);
    return spans;
}

// Every site from the list against both searches.
void ExpectSameGenes(const std::vector<FeatureSpan>& genes, const std::vector<std::pair<int, int>>& sites) {
    const GeneIndex index(genes);
    for (const auto& [start, end] : sites)
        ASSERT_EQ(Listed(index.Overlapping(start, end)), Listed(OverlappingGenes(genes, start, end)))
            << start << "-" << end;
}

// Sites at and around every gene's ends, and sites across the whole range.
std::vector<std::pair<int, int>> SitesAround(const std::vector<FeatureSpan>& genes, int step) {
    std::vector<std::pair<int, int>> sites;
    for (const FeatureSpan& gene : genes)
        for (int d : {-1, 0, 1}) {
            sites.emplace_back(gene.start + d, gene.start + d + 1);
            sites.emplace_back(gene.end + d - 1, gene.end + d);
            sites.emplace_back(gene.start + d, gene.end + d);
        }
    const int last = genes.empty() ? 0 : genes.back().end;
    for (int start = 0; start < last + step; start += step) sites.emplace_back(start, start + step / 2 + 1);
    return sites;
}

class GeneIndexTest : public WorkspaceTest {};

TEST_F(GeneIndexTest, FindsTheSiteSearchsGenesOnARealChromosome) {
    ResetAnnotationBlocks();
    AnnotationModel model;
    ASSERT_TRUE(LoadAnnotation(model, TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf",
                               AnnotationType::Gtf, "9", ChromosomePurpose::Site));
    const std::vector<FeatureSpan>& genes = GenesOf(model, "9");
    ASSERT_EQ(genes.size(), 23u);
    ExpectSameGenes(genes, SitesAround(genes, 997));
}

// Nested genes, genes that share an end and genes that share a start, in random places: the ties
// must come out in the search's order too.
TEST_F(GeneIndexTest, KeepsTheSearchsOrderAmongNestedAndTiedGenes) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> place(0, 20000), length(1, 3000), tied(0, 3);
    std::vector<FeatureSpan> genes;
    for (int id = 0; id < 400; ++id) {
        int start = place(random);
        int end = start + length(random);
        if (!genes.empty() && tied(random) == 0) end = genes[static_cast<size_t>(id) / 2].end + (end > start ? 0 : 1);
        if (end <= start) end = start + 1;
        genes.push_back({start, end, id, id % 2 == 0});
    }
    genes.push_back({0, 40000, 400, true});  // one gene over everything
    std::stable_sort(genes.begin(), genes.end(),
                     [](const FeatureSpan& a, const FeatureSpan& b) { return a.start < b.start; });
    ExpectSameGenes(genes, SitesAround(genes, 113));
    ExpectSameGenes({}, {{0, 10}, {5, 6}});
}

struct PairCase {
    const char* sequence;
    int start, end;
    const char* pairs;
};

class SplicePairsOfSites : public ::testing::TestWithParam<PairCase> {};

TEST_P(SplicePairsOfSites, AreTheBasesBesideTheEndsAsStored) {
    EXPECT_EQ(SplicePairs(GetParam().sequence, GetParam().start, GetParam().end), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Sites, SplicePairsOfSites,
                         ::testing::Values(PairCase{"ccAGacgtGTcc", 4, 8, "AG/GT"},
                                           PairCase{"ccagacgtgtcc", 4, 8, "ag/gt"},
                                           PairCase{"AGacgtGTcc", 1, 6, "none/GT"},
                                           PairCase{"ccAGacgtGT", 4, 8, "AG/none"},
                                           PairCase{"ccAGacgtGT", 12, 14, "none/none"}));

}  // namespace
}  // namespace tallowby::test
