// The sequence pictures of real reads: back-splice reads of circHIPK3 and spliced reads of the
// example loci, aligned by the real blastn, classified and refined by the search, and captured as
// the command line captures them.

#include "ViewerTestSupport.h"

#include "align/SequenceDraw.h"
#include "align/SequenceDrawing.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationModel.h"
#include "site/SiteLocus.h"
#include "viewer/SequenceLayout.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tallowby::test {
namespace {

constexpr int kSize = 680;
const std::string kAnnotation = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";

class RealSequencePictureTest : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        std::filesystem::create_directories(workspace + "output/blast_result");
        database = workspace + "database/CFLAR_HIPK3.fa";
        WriteFile(database, ReadFile(TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa"));
        ASSERT_EQ(RunShell("makeblastdb -in " + ShellQuote(database) + " -dbtype nucl -parse_seqids").status, 0);
    }

    bool Search(const std::string& reads) {
        SequenceDrawRequest request;
        request.blast.queryText = ReadFile(TALLOWBY_TEST_DATA "/sequence/" + reads);
        request.blast.database = {database, DatabaseFormat::SingleFasta};
        request.blast.toolPaths.blastPathMode = BlastLocation::SearchPath;
        request.annotationPath = kAnnotation;
        request.annotationType = AnnotationType::Gtf;
        return DrawSequenceQueries(results, model, session.sequenceReference, session.chromosomeLengths, request);
    }

    // The genes around the site, its chromosome loaded as the result window loads it.
    SiteLocus LocusOf(const SiteKey& site) {
        EXPECT_TRUE(LoadAnnotation(model, kAnnotation, AnnotationType::Gtf, site.chrom, ChromosomePurpose::Sequence));
        return FindViewerLocus(model, AnnotationType::Gtf, SiteRangeOf(site));
    }

    std::string database;
    SequenceResults results;
    AnnotationModel model;
};

// Whether a pixel lies on a piece's gradient: each component between the top's and the bottom's.
bool OnGradient(const Colour& pixel, const PieceColours& colours) {
    const Colour top = Scaled(colours.top.red, colours.top.green, colours.top.blue);
    const Colour bottom = Scaled(colours.bottom.red, colours.bottom.green, colours.bottom.blue);
    auto between = [](int value, int a, int b) { return value >= std::min(a, b) - 6 && value <= std::max(a, b) + 6; };
    return between(pixel.red, top.red, bottom.red) && between(pixel.green, top.green, bottom.green) &&
           between(pixel.blue, top.blue, bottom.blue);
}

TEST_F(RealSequencePictureTest, EveryCircHipk3ReadReachesBothEndsOfItsSite) {
    ASSERT_TRUE(Search("circHIPK3_bsj_reads.fa"));
    ASSERT_EQ(results.circleSites.size(), 1u);
    const auto& [site, ids] = *results.circleSites.begin();
    std::vector<CircleChain> circles;
    for (const CircleId& id : ids) circles.push_back(results.circles.at(id));
    const QueryCircleDrawing drawing = CircleDrawingOf(results, site, circles);

    const std::string bmp = workspace + "circHIPK3_reads.bmp";
    ASSERT_TRUE(CaptureViewerPicture(SequenceCaptureRequest(drawing, LocusOf(site), session.formats, bmp)).written);
    const BgrImage picture = ReadBmp(bmp).image;
    const PieceColours head = HeadColours(session.formats.seqColours), tail = TailColours(session.formats.seqColours);
    const SequenceRows layout = PlaceSequenceRows(circles.size());
    const Colour white{255, 255, 255};
    for (size_t r = 0; r < circles.size(); ++r) {
        // Eight rows leave a bar under 2 pixels high: sample the pixels whose centres lie inside.
        const int genomeY = PixelY(layout.tops[r] - 0.75 * layout.BarHeight(), kSize, -1);
        const int queryY = PixelY(layout.tops[r] - 0.5 * layout.BarHeight(), kSize, -1);
        const Colour atEnd = PixelAt(picture, PixelX(0.497, kSize), genomeY);
        const Colour atStart = PixelAt(picture, PixelX(-0.497, kSize), genomeY);
        EXPECT_TRUE(OnGradient(atEnd, head)) << "row " << r << ": " << Describe(atEnd);
        EXPECT_TRUE(OnGradient(atStart, tail)) << "row " << r << ": " << Describe(atStart);
        // The read's bar ends where its length puts it, 50 bases of the 1099 of the site.
        const int queryLength = drawing.LengthOf(circles[r].headHits[0].qseqid);
        const double barEnd = QueryScaleOf(queryLength, site.end - site.start).width - 0.92;
        EXPECT_FALSE(Near(PixelAt(picture, PixelX(barEnd - 0.003, kSize), queryY), white, 0)) << "row " << r;
        EXPECT_TRUE(Near(PixelAt(picture, PixelX(barEnd + 0.004, kSize), queryY), white, 0)) << "row " << r;
    }
}

TEST_F(RealSequencePictureTest, SplicedReadsDrawTheirChainsOverTheirSite) {
    ASSERT_TRUE(Search("linear_reads.fa"));
    ASSERT_FALSE(results.linearSites.empty());
    const auto& [site, chains] = *results.linearSites.begin();
    const QueryChainDrawing drawing = ChainDrawingOf(results, site, chains);
    const std::string bmp = workspace + "linear_reads.bmp";
    ASSERT_TRUE(CaptureViewerPicture(SequenceCaptureRequest(drawing, LocusOf(site), session.formats, bmp)).written);
    const BgrImage picture = ReadBmp(bmp).image;
    // The middle of the first row's first piece on the genome.
    const SequenceRows layout = PlaceSequenceRows(chains.size());
    const int y = PixelY(layout.tops[0] - 0.75 * layout.BarHeight(), kSize, -1);
    const HitChain& chain = chains[0];
    const double firstMiddle = (chain[0].adjSStart - 1 + chain[0].adjSEnd) / 2.0;
    const double x = (firstMiddle - (site.start + site.end) / 2.0) / (site.end - site.start);
    EXPECT_TRUE(OnGradient(PixelAt(picture, PixelX(x, kSize), y), LinearColours(session.formats.seqColours)))
        << Describe(PixelAt(picture, PixelX(x, kSize), y));
}

}  // namespace
}  // namespace tallowby::test
