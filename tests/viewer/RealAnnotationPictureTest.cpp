// The structure picture of a real annotation: GENCODE 29 genes of chromosome 1 (tests/data),
// loaded as the site form loads them and captured as the command line captures it.

#include "ViewerTestSupport.h"

#include "genome/AnnotationLoad.h"
#include "genome/AnnotationModel.h"
#include "site/SiteLocus.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"

#include <gtest/gtest.h>

namespace tallowby::test {
namespace {

using RealAnnotationPictureTest = ViewerTest;

TEST_F(RealAnnotationPictureTest, Noc2lLocusDrawsItsIsoformsAroundTheSite) {
    const std::string annotation = TALLOWBY_TEST_DATA "/genome/annotation/gencode_v29_human_chr1.gtf";
    ASSERT_TRUE(LoadAnnotation(session.annotation, annotation, AnnotationType::Gtf, "chr1", ChromosomePurpose::Site));
    const SiteRange site{"chr1", 950000, 953000};
    const SiteLocus locus = FindViewerLocus(session.annotation, AnnotationType::Gtf, site);
    ASSERT_FALSE(locus.genes.empty());

    ViewerCaptureRequest request;
    request.window =
        StructureViewerInput{ViewerMode::Site, site, locus, {}, ViewerColoursInForce(session.formats, false)};
    request.bmpPath = workspace + "noc2l.bmp";
    const ViewerCaptureResult result = CaptureViewerPicture(request);
    ASSERT_TRUE(result.written);
    const BmpFileContents file = ReadBmp(request.bmpPath);
    ASSERT_EQ(file.image.width, 680);
    ASSERT_EQ(file.image.height, 680);
    // CDS boxes (their gradient's middle), intron bars and the band all show.
    EXPECT_GT(CountNear(file.image, Scaled(0.055, 0.14, 0.7), 25), 200);
    EXPECT_GT(CountNear(file.image, Scaled(0.5, 0.5, 0.68), 2), 200);
    EXPECT_GT(CountNear(file.image, Scaled(0.7, 0.8, 0.95), 2), 20000);
    // The drawn genes reach further than the window: the arrows may pan both ways.
    EXPECT_GT(result.view.leftExtent, 0.8f * 3000);
    EXPECT_GT(result.view.rightExtent, 0.8f * 3000);
}

}  // namespace
}  // namespace tallowby::test
