// The site checks against the chromosome a handle holds and the length index.

#include "GenomeTest.h"
#include "genome/ReferenceChecks.h"

namespace tallowby::test {
namespace {

// Checks that a site and a chromosome name are validated against two stores: the chromosome text
// held in the reference handle, and the length index keyed by database path. Each parameter runs
// both checks, so a failing case expects its message twice. In the splice cases, a 100-base chr1
// flags starts 0 and 1 but not 2, and flags ends 98 and 100 but not 97. Every splice case must
// post no message.
struct SiteCase {
    const char* chrom;
    int start, end;
    bool passes;
    const char* message;  // "" for none
};

class SiteInReference : public GenomeTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(SiteInReference, ChecksBothStoresAlike) {
    reference = {"/g.fa", "chr1", std::string(100, 'A')};
    // chr2 is recorded only under /other.fa, so the /g.fa lookup fails for it just as the held
    // store does.
    lengths.Record("/g.fa", "chr1", 100);
    lengths.Record("/other.fa", "chr2", 1000);
    const SiteCase& c = GetParam();
    EXPECT_EQ(CheckSiteInReference(reference, c.chrom, c.start, c.end), c.passes);
    EXPECT_EQ(CheckSiteInLengthIndex(lengths, "/g.fa", c.chrom, c.start, c.end), c.passes);
    std::vector<std::string> expected;
    // Empty message means no expected text; otherwise one copy from each of the two checks.
    if (*c.message) expected = {c.message, c.message};
    EXPECT_EQ(platform->MessageTexts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sites, SiteInReference,
                         ::testing::Values(SiteCase{"chr1", 10, 100, true, ""}, SiteCase{"chr1", 0, 1, true, ""},
                                           SiteCase{
                                               "chr1", 10, 101, false,
                                               "The length of chr1 is 100.Input site chr1:10..101 is out of range."},
                                           // Known for another database only.
                                           SiteCase{"chr2", 10, 20, false, "Input chrom \"chr2\" doesn't exist."},
                                           SiteCase{"1", 10, 20, false, "Input chrom \"1\" doesn't exist."}));

struct EdgeCase {
    int start, end;
    SpliceEdge code;
};

class SpliceEdges : public GenomeTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(SpliceEdges, TellsWhichEndsLackRoomForAMotif) {
    reference = {"/g.fa", "chr1", std::string(100, 'A')};
    EXPECT_EQ(CheckSpliceEdge(reference, "chr1", GetParam().start, GetParam().end), GetParam().code);
    EXPECT_TRUE(platform->messages.empty());
}

// start 1 and end 98 on 100 bases give Both, the union of the Start case (1, 97) and the End case
// (2, 98).
INSTANTIATE_TEST_SUITE_P(Ends, SpliceEdges,
                         ::testing::Values(EdgeCase{2, 97, SpliceEdge::None}, EdgeCase{1, 97, SpliceEdge::Start},
                                           EdgeCase{0, 50, SpliceEdge::Start}, EdgeCase{2, 98, SpliceEdge::End},
                                           EdgeCase{1, 98, SpliceEdge::Both}, EdgeCase{50, 100, SpliceEdge::End}));

// An unknown chromosome still returns None, but it posts the missing-chromosome message.
TEST_F(GenomeTest, SpliceEdgeOfAnUnloadedChromosomeIsReported) {
    EXPECT_EQ(CheckSpliceEdge(reference, "chr9", 10, 20), SpliceEdge::None);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Input chrom \"chr9\" doesn't exist."});
}

}  // namespace
}  // namespace tallowby::test
