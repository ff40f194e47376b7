// The chooser's info texts and the confirmation of its draw list.

#include "base/Records.h"
#include "site/EntryInfo.h"
#include "site/ModelBuilder.h"
#include "site/SiteDraw.h"
#include "site/SitePipeline.h"
#include "support/TestWorkspace.h"

namespace tallowby::test {
namespace {

// Tests BuildEntryInfo and ConfirmDrawOrder on one gene G at chr1 100–600 with the transcripts
// "first" and "second". The site searched is chr1 170–350, and FindSiteStructures joins the two
// transcripts under the entry "first&second". AllStruct lists every part of each transcript,
// starring those that overlap the site. DrawStruct clips the first transcript's parts to the site.
// ProStruct gives lengths: the CDS at 170–200 is 30, the intron from 200 to 300 is 100, and the
// CDS at 300–350 is 50.
class EntryInfoTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        ModelBuilder model(session.annotation, "chr1");
        model.AddGene("G", 100, 600);
        model.AddTranscript("first", {Utr5(100, 150), Cds(150, 200), Cds(300, 400), Utr3(500, 600)});
        model.AddTranscript("second", {Cds(150, 200), Cds(300, 400), Utr3(450, 470)});
        found = FindSiteStructures(session.annotation, AnnotationType::Gtf, {"chr1", 170, 350});
    }
    std::string Info(EntryInfoMode mode) { return BuildEntryInfo(mode, "first&second", found, session.annotation); }
    SiteStructures found;
    SitePipelineState pipeline;
};

TEST_F(EntryInfoTest, AllStructMarksThePartsTouchingTheSite) {
    ASSERT_EQ(found.structureByEntry.count("first&second"), 1u);
    EXPECT_EQ(Info(EntryInfoMode::AllStruct),
              "( * means having intersection with input site)\r\n\r\n"
              "first\r\n"
              "  100\t150\tfive_prime_UTR\t+\r\n"
              "*150\t200\tCDS\t+\r\n"
              "*300\t400\tCDS\t+\r\n"
              "  500\t600\tthree_prime_UTR\t+\r\n"
              "\r\nsecond\r\n"
              "*150\t200\tCDS\t+\r\n"
              "*300\t400\tCDS\t+\r\n"
              "  450\t470\tthree_prime_UTR\t+\r\n");
}

TEST_F(EntryInfoTest, DrawStructClipsTheFirstIsoformToTheSite) {
    EXPECT_EQ(Info(EntryInfoMode::DrawStruct), "first&second\r\n170\t200\tCDS\t+\r\n300\t350\tCDS\t+\r\n");
}

TEST_F(EntryInfoTest, ProStructShowsTheStructureText) {
    EXPECT_EQ(Info(EntryInfoMode::ProStruct), "first&second\r\nCDS\t30\r\nintron\t100\r\nCDS\t50\r\n\r\n");
}

TEST_F(EntryInfoTest, ConfirmGivesPositionsAndRefusesAnEmptyChoice) {
    pipeline.drawOrder = {{"a", 1}, {"b", 1}, {"c", 1}};
    // Chosen names get their position in the choice, so c is 0 and a is 1. The unchosen b becomes
    // -1.
    EXPECT_TRUE(ConfirmDrawOrder(pipeline, {"c", "a"}));
    EXPECT_EQ(pipeline.drawOrder, (std::map<std::string, int>{{"a", 1}, {"b", -1}, {"c", 0}}));

    // An empty choice is refused with a notice and leaves every entry at -1. When the draw order
    // itself is empty, the empty choice is accepted instead.
    EXPECT_FALSE(ConfirmDrawOrder(pipeline, {}));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please choose at least one isoform"});
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
    EXPECT_EQ(pipeline.drawOrder, (std::map<std::string, int>{{"a", -1}, {"b", -1}, {"c", -1}}));

    // A site without genes has nothing to choose: the empty choice draws the no-gene circle.
    pipeline.drawOrder.clear();
    EXPECT_TRUE(ConfirmDrawOrder(pipeline, {}));
}

}  // namespace
}  // namespace tallowby::test
