// Chaining hits into circles and linear chains: seeds, the limits of each rule, coverage held as a
// 32-bit float, duplicates, the choice of one result per query, and the bounded resolution.

#include "SequenceTestSupport.h"
#include "align/BestPerQuery.h"
#include "align/HitParsing.h"
#include "align/JunctionClassifier.h"
#include "align/ResolutionStates.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

// A plus-strand piece of q1 (length 100) on chr1 at query [qstart, qend] and genome from sstart.
HitLineFields Piece(int qstart, int qend, int sstart, const char* evalue = "1e-20") {
    HitLineFields f;
    f.qstart = qstart;
    f.qend = qend;
    f.sstart = sstart;
    f.send = sstart + qend - qstart;
    f.evalue = evalue;
    return f;
}

SequenceResults Classify(const std::vector<HitLineFields>& pieces, int queryLength = 100) {
    SequenceResults results;
    AddQuery(results, "q1", queryLength);
    for (const HitLineFields& piece : pieces)
        EXPECT_EQ(ParseHitLine(BlastLine(piece), results.querySequences, results.hitsByQueryChrom), HitLine::Filed);
    ChainHits(results);
    return results;
}

size_t CircleCount(const SequenceResults& results) { return results.circles.size(); }

TEST(JunctionClassifier, APieceDownstreamOfTheReadsLastBasesMakesACircle) {
    SequenceResults results = Classify({Piece(1, 50, 2001), Piece(51, 100, 1001)});
    ASSERT_EQ(CircleCount(results), 1u);
    const CircleChain& circle = results.circles.begin()->second;
    ASSERT_EQ(circle.headHits.size(), 1u);
    ASSERT_EQ(circle.tailHits.size(), 1u);
    EXPECT_EQ(circle.headHits[0].qstart, 1);
    EXPECT_EQ(circle.tailHits[0].qstart, 51);
    EXPECT_FLOAT_EQ(CircleCoverage(results, circle.headHits, circle.tailHits), 1.0f);
    EXPECT_TRUE(results.linearSites.empty());
}

TEST(JunctionClassifier, PiecesInGenomicOrderMakeALinearChainFiledUnderItsSpan) {
    SequenceResults results = Classify({Piece(1, 50, 2001), Piece(51, 100, 3001)});
    EXPECT_EQ(CircleCount(results), 0u);
    ASSERT_EQ(results.linearSites.size(), 1u);
    const auto& [key, chains] = *results.linearSites.begin();
    EXPECT_EQ(key, (SiteKey{"chr1", 2000, 3050}));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].size(), 2u);
}

struct LimitCase {
    const char* name;
    std::vector<HitLineFields> pieces;
    size_t circles;
    size_t linearSites;
};

class ClassificationLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ClassificationLimits, HoldAtTheirEdge) {
    SequenceResults results = Classify(GetParam().pieces);
    EXPECT_EQ(CircleCount(results), GetParam().circles);
    EXPECT_EQ(results.linearSites.size(), GetParam().linearSites);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ClassificationLimits,
    ::testing::Values(
        // A head seed may start 6 bases into the query, not 7.
        LimitCase{"HeadSeedAtQueryPosition7", {Piece(7, 50, 2007), Piece(51, 100, 1001)}, 1, 0},
        LimitCase{"HeadSeedAtQueryPosition8", {Piece(8, 50, 2008), Piece(51, 100, 1001)}, 0, 0},
        // The tail piece must lie less than 20000 bases upstream of the head seed.
        LimitCase{"TailPiece19999Upstream", {Piece(1, 50, 30001), Piece(51, 100, 9953)}, 1, 0},
        LimitCase{"TailPiece20000Upstream", {Piece(1, 50, 30001), Piece(51, 100, 9952)}, 0, 0},
        // The two junction pieces may share 20 query bases, not 21.
        LimitCase{"JunctionPiecesSharing20Bases", {Piece(1, 60, 2001), Piece(40, 100, 1001)}, 1, 0},
        LimitCase{"JunctionPiecesSharing21Bases", {Piece(1, 60, 2001), Piece(39, 100, 1001)}, 0, 0},
        // Touching junction pieces make a circle; one unaligned base between them does not.
        LimitCase{"JunctionPiecesTouching", {Piece(1, 48, 2001), Piece(49, 100, 1001)}, 1, 0},
        LimitCase{"OneBaseBetweenTheJunctionPieces", {Piece(1, 48, 2001), Piece(50, 100, 1001)}, 0, 0},
        // Coverage is a 32-bit float compared in double precision: 0.7f and 0.9f fall short.
        LimitCase{"LinearChainCovering70Of100", {Piece(1, 70, 2001)}, 0, 0},
        LimitCase{"LinearChainCovering71Of100", {Piece(1, 71, 2001)}, 0, 1},
        LimitCase{"CircleCovering90Of100", {Piece(1, 30, 2001), Piece(41, 50, 2041), Piece(51, 100, 1001)}, 0, 0},
        LimitCase{"CircleCovering91Of100", {Piece(1, 30, 2001), Piece(40, 50, 2040), Piece(51, 100, 1001)}, 1, 0},
        // Neither strict (E-value 1e-6 is above 1e-7) nor gapless on the query: refused.
        LimitCase{"LooseAndGappedCircle",
                  {Piece(1, 30, 2001, "1e-6"), Piece(32, 50, 2032, "1e-6"), Piece(51, 100, 1001, "1e-6")},
                  0,
                  0},
        // The same loose pieces leaving no query base between them are accepted.
        LimitCase{"LooseButGaplessCircle",
                  {Piece(1, 31, 2001, "1e-6"), Piece(32, 50, 2032, "1e-6"), Piece(51, 100, 1001, "1e-6")},
                  1,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JunctionClassifier, AQueryReachingItsSiteTwiceInTheSameWayIsFiledOnce) {
    // The same piece written twice by blastn reaches the same circle on two paths.
    SequenceResults results = Classify({Piece(1, 50, 2001), Piece(1, 50, 2001), Piece(51, 100, 1001)});
    EXPECT_EQ(CircleCount(results), 1u);
}

TEST(JunctionClassifier, RevisitedStatesAreSkippedWithoutChangingTheResults) {
    // Many head pieces of one query that conflict with one another: every subset is a state.
    std::vector<HitLineFields> pieces{Piece(1, 20, 5001)};
    for (int k = 0; k < 5; ++k) pieces.push_back(Piece(15 + k, 50, 5021 + 3 * k));
    pieces.push_back(Piece(51, 100, 1001));
    pieces.push_back(Piece(45, 100, 6000));
    SequenceResults skipping;
    SequenceResults exploring;
    for (SequenceResults* results : {&skipping, &exploring}) {
        AddQuery(*results, "q1", 100);
        for (const HitLineFields& piece : pieces)
            ASSERT_NE(ParseHitLine(BlastLine(piece), results->querySequences, results->hitsByQueryChrom),
                      HitLine::Skipped);
    }
    ChainSettings exploreAgain;
    exploreAgain.revisits = RevisitRule::ExploreAgain;
    ChainHits(skipping);
    ChainHits(exploring, exploreAgain);
    ASSERT_GT(CircleCount(skipping) + skipping.linearSites.size(), 0u);
    ASSERT_EQ(skipping.circles.size(), exploring.circles.size());
    for (auto a = skipping.circles.begin(), b = exploring.circles.begin(); a != skipping.circles.end(); ++a, ++b) {
        EXPECT_EQ(a->first.chrom, b->first.chrom);
        EXPECT_TRUE(SameCircle(a->second, b->second));
    }
    ASSERT_EQ(skipping.linearSites.size(), exploring.linearSites.size());
    for (const auto& [key, chains] : skipping.linearSites) {
        const auto& others = exploring.linearSites.at(key);
        ASSERT_EQ(chains.size(), others.size());
        for (size_t i = 0; i < chains.size(); ++i) EXPECT_TRUE(SameChain(chains[i], others[i]));
    }
}

// The pieces of a read that starts in the last 40 bases of a circle of three exons (55, 50 and 82
// bases, CFLAR's 29274-29328, 32899-32948, 33650-33731), goes round it `rounds` times and ends in its
// first 40 bases: one piece per exon and round, as blastn finds them.
std::vector<HitLineFields> RoundTheCircle(const std::string& query, int rounds) {
    const std::vector<std::pair<int, int>> exons{{29274, 29328}, {32899, 32948}, {33650, 33731}};
    std::vector<HitLineFields> pieces;
    int q = 1;
    auto add = [&](int sstart, int length) {
        HitLineFields piece = Piece(q, q + length - 1, sstart);
        piece.query = query;
        piece.chrom = "CFLAR";
        pieces.push_back(piece);
        q += length;
    };
    add(33731 - 39, 40);
    for (int round = 0; round < rounds; ++round)
        for (const auto& [start, end] : exons) add(start, end - start + 1);
    add(29274, 40);
    return pieces;
}

SequenceResults ResolvedRounds(const std::map<std::string, int>& roundsByRead) {
    SequenceResults results;
    for (const auto& [query, rounds] : roundsByRead) {
        AddQuery(results, query, 80 + 187 * rounds);
        for (const HitLineFields& piece : RoundTheCircle(query, rounds))
            EXPECT_EQ(ParseHitLine(BlastLine(piece), results.querySequences, results.hitsByQueryChrom), HitLine::Filed);
    }
    return results;
}

TEST(JunctionClassifier, ReadsWithTooManyPiecesToCombineAreResolvedFromTheirBestAndCounted) {
    struct Case {
        std::map<std::string, int> roundsByRead;
        size_t cutShort;
    };
    // Two rounds are few enough to try everything; 11 rounds (35 pieces) would take minutes.
    for (const Case& c :
         {Case{{{"two", 2}}, 0}, Case{{{"eleven", 11}}, 1}, Case{{{"two", 2}, {"eleven", 11}, {"twelve", 12}}, 2}}) {
        SequenceResults results = ResolvedRounds(c.roundsByRead);
        EXPECT_EQ(ChainHits(results).cutShort, c.cutShort) << c.roundsByRead.size() << " reads";
    }
}

// Two halves of a spliced read 25 kb apart: beyond the default reach they give nothing, and the read
// is counted; a longer reach chains them. A read that one piece covers whole is never counted, however
// far its other pieces lie (repeats give such pieces).
TEST(JunctionClassifier, ReadsWhosePiecesLieBeyondTheReachAreCountedOnce) {
    struct Case {
        const char* name;
        std::vector<HitLineFields> pieces;
        int reach;
        size_t linearSites, beyondReach;
    };
    for (const Case& c : {Case{"HalvesBeyondTheReach", {Piece(1, 50, 2001), Piece(51, 100, 27001)}, 20000, 0, 1},
                          Case{"HalvesWithinALongerReach", {Piece(1, 50, 2001), Piece(51, 100, 27001)}, 30000, 1, 0},
                          Case{"HalvesWithinTheReach", {Piece(1, 50, 2001), Piece(51, 100, 7001)}, 20000, 1, 0},
                          Case{"AWholeReadWithFarPieces",
                               {Piece(1, 100, 2001), Piece(1, 50, 40001), Piece(51, 100, 70001)},
                               20000,
                               1,
                               0}}) {
        SequenceResults results;
        AddQuery(results, "q1", 100);
        for (const HitLineFields& piece : c.pieces)
            ASSERT_EQ(ParseHitLine(BlastLine(piece), results.querySequences, results.hitsByQueryChrom), HitLine::Filed);
        ChainSettings settings;
        settings.reach = c.reach;
        EXPECT_EQ(ChainHits(results, settings).beyondReach, c.beyondReach) << c.name;
        EXPECT_EQ(results.linearSites.size(), c.linearSites) << c.name;
    }
}

TEST(ResolutionStates, TellsRevisitsFromNewStatesExactly) {
    ResolutionStates states;
    EXPECT_TRUE(states.Insert({1, 2}, {3}));
    EXPECT_FALSE(states.Insert({1, 2}, {3}));
    // The same positions split otherwise between the lists are another state.
    EXPECT_TRUE(states.Insert({1}, {2, 3}));
    EXPECT_TRUE(states.Insert({}, {1, 2, 3}));
    EXPECT_TRUE(states.Insert({}, {}));
    EXPECT_FALSE(states.Insert({}, {}));
    // Thousands of states, as a read with many conflicting pieces reaches, each remembered once.
    for (int round = 0; round < 2; ++round)
        for (int a = 0; a < 60; ++a)
            for (int b = 0; b < 60; ++b) EXPECT_EQ(states.Insert({a, b}, {b}), round == 0) << a << " " << b;
    EXPECT_FALSE(states.Insert({1}, {2, 3}));
}

BlastHit Scored(int qstart, int qend, float bitscore) {
    BlastHit hit;
    hit.qseqid = "q1";
    hit.sseqid = "chr1";
    hit.qstart = qstart;
    hit.qend = qend;
    hit.bitscore = bitscore;
    return hit;
}

TEST(BestPerQuery, CoverageCountsOnlyWhenCompleteThenTheWholeMeanBitscoreDecides) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    CircleChain covers95{{Scored(1, 45, 80.9f)}, {Scored(46, 95, 80.0f)}};  // mean 80.45
    CircleChain covers99{{Scored(1, 49, 81.0f)}, {Scored(50, 99, 81.4f)}};  // mean 81.2
    CircleChain covers100{{Scored(1, 50, 20.0f)}, {Scored(51, 100, 20.0f)}};
    EXPECT_EQ(CompareCircles(results, covers95, covers99), 1);
    EXPECT_EQ(CompareCircles(results, covers99, covers95), -1);
    EXPECT_EQ(CompareCircles(results, covers99, covers100), 1);
    CircleChain sameWholeScore{{Scored(1, 45, 80.1f)}, {Scored(46, 95, 80.2f)}};
    EXPECT_EQ(CompareCircles(results, covers95, sameWholeScore), 0);

    std::vector<CircleId> filed;
    for (const CircleChain& circle : {covers99, covers95, covers99, sameWholeScore})
        filed.push_back(results.FileCircle(circle));
    results.circles.at(filed[2]).headHits[0].qseqid = "q2";
    AddQuery(results, "q2", 100);
    results.circleSites[{"chr1", 10, 20}] = filed;
    KeepBestPerQuery(results);
    // The first beats q1's other circles, so the tie between the second and fourth never arises;
    // q2's is alone.
    EXPECT_EQ((results.circleSites[{"chr1", 10, 20}]), (std::vector<CircleId>{filed[0], filed[2]}));
}

TEST(BestPerQuery, TiedChainsAreBothKept) {
    SequenceResults results;
    AddQuery(results, "q1", 100);
    HitChain first{Scored(1, 80, 50.2f)};
    HitChain second{Scored(5, 90, 50.7f)};
    HitChain better{Scored(1, 100, 10.0f)};
    results.linearSites[{"chr1", 0, 100}] = {first, second};
    results.linearSites[{"chr1", 0, 200}] = {first, better, second};
    KeepBestPerQuery(results);
    EXPECT_EQ((results.linearSites[{"chr1", 0, 100}].size()), 2u);
    ASSERT_EQ((results.linearSites[{"chr1", 0, 200}].size()), 1u);
    EXPECT_TRUE(SameChain((results.linearSites[{"chr1", 0, 200}][0]), better));
}

}  // namespace
}  // namespace tallowby::test
