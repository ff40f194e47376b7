// The circle each isoform forms at a site, over small hand-made models.

#include "site/ModelBuilder.h"
#include "site/SiteDraw.h"
#include "site/SitePipeline.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// A hand-made model, and what the last search over it found.
class SiteStructuresTest : public ::testing::Test {
protected:
    // Runs FindSiteStructures over this test's model for the region {chrom, start, end} and
    // overwrites found, so each check reads only the latest search.
    void Find(AnnotationType type, const std::string& chrom, int start, int end) {
        found = FindSiteStructures(annotation, type, {chrom, start, end});
    }

    // One plus-strand gene with transcript T: 5'UTR [100,150) touching CDS [150,200), CDS [300,400),
    // 3'UTR [500,600).
    void BuildOneTranscript() {
        // The builder writes into the fixture's annotation under chr1; every part is a half-open
        // range, so Utr5(100, 150) and Cds(150, 200) touch with no gap between them.
        ModelBuilder model(annotation, "chr1");
        model.AddGene("G", 100, 600);
        model.AddTranscript("T", {Utr5(100, 150), Cds(150, 200), Cds(300, 400), Utr3(500, 600)});
    }

    // Filled only through ModelBuilder and searched by each Find call; gtest makes a new fixture
    // for every test, so models never carry over from one test to the next.
    AnnotationModel annotation;
    // Each entry maps an isoform key to its circle text, one "kind\tlength\n" line per segment in
    // ascending order.
    SiteStructures found;
};

struct WalkCase {
    const char* what;
    // The site is half-open: 220..280 inside the intron [200, 300) gives "intron\t60".
    int start, end;
    const char* structure;  // "" for no entry
};

// Every case searches the same single transcript T, which SetUp builds before the test body runs.
class StructureWalk : public SiteStructuresTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override { BuildOneTranscript(); }
};

TEST_P(StructureWalk, GivesTheCircleOfTheSite) {
    const WalkCase& c = GetParam();
    Find(AnnotationType::Gtf, "chr1", c.start, c.end);
    const auto& entries = found.structureByEntry;
    // An empty expected text (first character is the terminator) means the site overlaps no gene,
    // so no entry at all.
    if (!*c.structure) {
        EXPECT_TRUE(entries.empty()) << c.what;
        return;
    }
    // ASSERT rather than EXPECT, so that begin() is never dereferenced on an empty map.
    ASSERT_EQ(entries.size(), 1u) << c.what;
    EXPECT_EQ(entries.begin()->first, "T");
    EXPECT_EQ(entries.begin()->second, c.structure) << c.what;
}

// Worked example for "beyond both ends", 50..650: [50,100) intergenic 50, then 5'UTR 50, CDS 50,
// intron [200,300) 100, CDS 100, intron [400,500) 100, 3'UTR 100, and [600,650) intergenic 50,
// which sums to 600. In the last two cases the site only touches the gene at 600 or 100, and
// half-open ranges that touch do not overlap.
INSTANTIATE_TEST_SUITE_P(
    Sites, StructureWalk,
    ::testing::Values(WalkCase{"inside an intron", 220, 280, "intron\t60\n"},
                      WalkCase{"beyond both ends", 50, 650,
                               "intergenic\t50\nfive_prime_UTR\t50\nCDS\t50\nintron\t100\nCDS\t100\nintron\t100\n"
                               "three_prime_UTR\t100\nintergenic\t50\n"},
                      WalkCase{"starting inside a CDS", 170, 350, "CDS\t30\nintron\t100\nCDS\t50\n"},
                      WalkCase{"starting inside an intron", 250, 350, "intron\t50\nCDS\t50\n"},
                      WalkCase{"ending inside an intron", 350, 450, "CDS\t50\nintron\t50\n"},
                      WalkCase{"touching parts, no intron", 120, 180, "five_prime_UTR\t30\nCDS\t30\n"},
                      WalkCase{"exactly one part", 300, 400, "CDS\t100\n"},
                      WalkCase{"gene ending at the site start", 600, 700, ""},
                      WalkCase{"gene starting at the site end", 20, 100, ""}),
    [](const auto& info) {
        // gtest accepts only letters, digits and '_' in parameter names, so every other character
        // becomes '_'; for example "inside an intron" becomes "inside_an_intron".
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The segments of every entry must add up to the site length for each start and end pair,
// including sites that run past either end of the gene.
TEST_F(SiteStructuresTest, SegmentLengthsAddUpToTheSite) {
    BuildOneTranscript();
    for (int start : {50, 120, 170, 250, 420}) {
        for (int end : {180, 310, 450, 550, 700}) {
            // Pairs such as 250..180 or 420..310 do not form a site and are skipped.
            if (end <= start) continue;
            Find(AnnotationType::Gtf, "chr1", start, end);
            for (const auto& [entry, text] : found.structureByEntry) {
                int sum = 0;
                // Each tab is followed by a length, and stoi stops at the next newline;
                // "CDS\t30\nintron\t100\n" adds 30 + 100.
                for (size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at + 1))
                    sum += std::stoi(text.substr(at + 1));
                EXPECT_EQ(sum, end - start) << start << ".." << end << "\n" << text;
            }
        }
    }
}

// Clipped to [150, 350), both "second" and "first" give CDS 50, intron 100, CDS 50, so they share
// one entry. The expected key joins the ids with '&' and puts "second", which was added first,
// before "first".
TEST_F(SiteStructuresTest, IsoformsWithTheSameCircleShareOneEntryLowerIdFirst) {
    ModelBuilder model(annotation, "chr1");
    model.AddGene("G", 0, 1000);
    model.AddTranscript("second", {Cds(100, 200), Cds(300, 400)});
    model.AddTranscript("first", {Cds(50, 200), Cds(300, 500)});  // same circle inside [150, 350)
    // This isoform begins at 160, so [150, 160) is intergenic and its circle differs from the
    // other two.
    model.AddTranscript("other", {Cds(160, 200), Cds(300, 400)});
    Find(AnnotationType::Gtf, "chr1", 150, 350);
    const auto& entries = found.structureByEntry;
    // Two entries: the shared one and "other".
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("second&first"), "CDS\t50\nintron\t100\nCDS\t50\n");
    // The site starts before this isoform begins: the stretch before it is intergenic.
    EXPECT_EQ(entries.at("other"), "intergenic\t10\nCDS\t40\nintron\t100\nCDS\t50\n");
    // The chooser's info reads the unclipped overlapping parts per isoform.
    EXPECT_EQ(found.overlapPartsByTranscript.at("first").size(), 2u);
    // "first" really starts at 50, well before the site start of 150, which shows these parts are
    // kept unclipped.
    EXPECT_EQ(found.overlapPartsByTranscript.at("first")[0].start, 50);
}

// The site [5000, 5100) lies inside long-1's intron [200, 9000). The short gene, added later, ends
// at 600, before the site. The search must still reach back to the earlier, longer gene.
TEST_F(SiteStructuresTest, LongGeneBeforeAShortLastGeneIsFound) {
    ModelBuilder model(annotation, "chr1");
    model.AddGene("long", 100, 10000);
    model.AddTranscript("long-1", {Cds(100, 200), Cds(9000, 10000)});
    model.AddGene("short", 500, 600);
    model.AddTranscript("short-1", {Cds(500, 600)});
    Find(AnnotationType::Gtf, "chr1", 5000, 5100);
    ASSERT_EQ(found.structureByEntry.size(), 1u);
    EXPECT_EQ(found.structureByEntry.at("long-1"), "intron\t100\n");
}

// Genes sit at [i*1000, i*1000+500). The site [456400, 457100) takes the last 100 bases of t456
// and the first 100 of t457. Each circle counts only its own isoform's parts, so t456 has [456500,
// 457100) intergenic, which is 600. t457 has [456400, 457000) intergenic, also 600.
TEST_F(SiteStructuresTest, BisectionFindsTheGenesAmongMany) {
    ModelBuilder model(annotation, "chr1");
    for (int i = 0; i < 1000; ++i) {
        model.AddGene("g" + std::to_string(i), i * 1000, i * 1000 + 500);
        model.AddTranscript("t" + std::to_string(i), {Cds(i * 1000, i * 1000 + 500)});
    }
    Find(AnnotationType::Gtf, "chr1", 456400, 457100);
    const auto& entries = found.structureByEntry;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("t456"), "CDS\t100\nintergenic\t600\n");
    EXPECT_EQ(entries.at("t457"), "intergenic\t600\nCDS\t100\n");
}

// The GFF3 parts are given in transcript order, which is descending on the minus strand. The
// search walks them ascending, so the text matches the GTF model below, whose parts are already
// ascending.
TEST_F(SiteStructuresTest, Gff3MinusStrandPartsAreWalkedAscending) {
    ModelBuilder model(annotation, "chr1");
    model.AddGene("G", 100, 400, false);
    model.AddTranscript("minus", {Utr3(300, 400), Cds(100, 200)}, false);  // transcript order
    Find(AnnotationType::Gff3, "chr1", 150, 350);
    EXPECT_EQ(found.structureByEntry.at("minus"), "CDS\t50\nintron\t100\nthree_prime_UTR\t50\n");
    // Other formats store parts ascending and are taken as they are.
    ModelBuilder ascending(annotation, "chr1");
    ascending.AddGene("G", 100, 400, false);
    ascending.AddTranscript("minus", {Cds(100, 200), Utr3(300, 400)}, false);
    Find(AnnotationType::Gtf, "chr1", 150, 350);
    EXPECT_EQ(found.structureByEntry.at("minus"), "CDS\t50\nintron\t100\nthree_prime_UTR\t50\n");
}

// "early" ends at 200, before the site [500, 600), so it gets no entry. The site falls inside
// late's intron [200, 900), giving intron 100.
TEST_F(SiteStructuresTest, TranscriptMissedOutsideAnyGapGivesNoEntry) {
    ModelBuilder model(annotation, "chr1");
    model.AddGene("G", 100, 1000);
    model.AddTranscript("early", {Cds(100, 200)});
    model.AddTranscript("late", {Cds(100, 200), Cds(900, 1000)});
    Find(AnnotationType::Gtf, "chr1", 500, 600);
    ASSERT_EQ(found.structureByEntry.size(), 1u);
    EXPECT_EQ(found.structureByEntry.at("late"), "intron\t100\n");
}

// The builder adds no gene, so chr1 exists but is empty, while chr2 was never added; both searches
// must come back empty.
TEST_F(SiteStructuresTest, EmptyOrMissingChromosomeHasNoGene) {
    ModelBuilder model(annotation, "chr1");
    Find(AnnotationType::Gtf, "chr1", 1, 100);
    EXPECT_TRUE(found.structureByEntry.empty());
    Find(AnnotationType::Gtf, "chr2", 1, 100);
    EXPECT_TRUE(found.overlapTranscripts.empty());
    SitePipelineState pipeline;
    // The CurrentSite fields are chrom, start text, end text, start and end. Even with no gene,
    // the site is still copied into drawSite.
    ComputeSiteCircles(pipeline, CurrentSite{"chr2", "1", "100", 1, 100}, annotation, AnnotationType::Gtf);
    EXPECT_TRUE(pipeline.drawOrder.empty());
    EXPECT_EQ(pipeline.drawSite.chrom, "chr2");
}

// Each entry found is given draw order 1. The plus-strand transcript T is recorded as true in
// strandByIsoform.
TEST_F(SiteStructuresTest, ComputeMarksEveryEntryForDrawing) {
    BuildOneTranscript();
    SitePipelineState pipeline;
    ComputeSiteCircles(pipeline, CurrentSite{"chr1", "120", "180", 120, 180}, annotation, AnnotationType::Gtf);
    EXPECT_EQ(pipeline.drawOrder, (std::map<std::string, int>{{"T", 1}}));
    EXPECT_EQ(pipeline.strandByIsoform, (std::map<std::string, bool>{{"T", true}}));
}

}  // namespace
}  // namespace tallowby::test
