// Gene models as values: two files' chromosomes held at once, loaded alternately so that every
// later load is served from its own file's remembered byte ranges; and the example loci read the
// same from their GTF and their GFF3.

#include "AnnotationTestSupport.h"
#include "GenomeTest.h"
#include "genome/AnnotationLoad.h"

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

namespace tallowby::test {
namespace {

const std::string kExampleGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
const std::string kExampleGff3 = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gff3";

class TwoModelsTest : public GenomeTest {
protected:
    // The listing of one chromosome loaded alone, into a new model, from a file read anew.
    static std::string FreshListing(const std::string& path, AnnotationType type, const std::string& chrom) {
        ResetAnnotationBlocks();
        AnnotationModel model;
        EXPECT_TRUE(LoadAnnotation(model, path, type, chrom, ChromosomePurpose::Site));
        ResetAnnotationBlocks();
        return ModelListing(model);
    }
};

// A model copied, moved or assigned holds names of its own: each outlives the model it came from,
// and every name (short enough to be kept in place or not) finds its id and strand.
TEST_F(TwoModelsTest, CopiesAndMovesKeepTheirOwnNames) {
    auto loaded = std::make_unique<AnnotationModel>();
    ASSERT_TRUE(LoadAnnotation(*loaded, kExampleGtf, AnnotationType::Gtf, "HIPK3", ChromosomePurpose::Site));
    loaded->RegisterName("short", false);
    const std::string listing = ModelListing(*loaded);
    AnnotationModel copied(*loaded);
    AnnotationModel assigned;
    assigned = *loaded;
    AnnotationModel moved(std::move(*loaded));
    loaded.reset();
    for (const AnnotationModel* model : {&copied, &assigned, &moved}) {
        EXPECT_EQ(ModelListing(*model), listing);
        ASSERT_EQ(model->nameIds.size(), model->idNames.size());
        for (size_t id = 0; id < model->idNames.size(); ++id) {
            EXPECT_EQ(model->LookUpNameId(model->idNames[id]), static_cast<int>(id)) << model->idNames[id];
            EXPECT_EQ(model->nameIds.find(model->idNames[id])->first.data(), model->idNames[id].data());
        }
        EXPECT_FALSE(model->StrandOfName("short", true));
    }
}

TEST_F(TwoModelsTest, TwoFilesChromosomesLoadIntoTwoModelsAlternately) {
    const std::string gtfCflar = FreshListing(kExampleGtf, AnnotationType::Gtf, "CFLAR");
    const std::string gtfHipk3 = FreshListing(kExampleGtf, AnnotationType::Gtf, "HIPK3");
    const std::string gff3Cflar = FreshListing(kExampleGff3, AnnotationType::Gff3, "CFLAR");
    const std::string gff3Hipk3 = FreshListing(kExampleGff3, AnnotationType::Gff3, "HIPK3");
    ASSERT_NE(gtfCflar, gtfHipk3);
    ASSERT_NE(gff3Cflar, gff3Hipk3);

    AnnotationModel fromGtf, fromGff3;
    const std::string sharedBefore = ModelListing(session.annotation);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LoadAnnotation(fromGtf, kExampleGtf, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site));
        ASSERT_TRUE(LoadAnnotation(fromGff3, kExampleGff3, AnnotationType::Gff3, "HIPK3", ChromosomePurpose::Site));
        EXPECT_EQ(ModelListing(fromGtf), gtfCflar) << "round " << round;
        EXPECT_EQ(ModelListing(fromGff3), gff3Hipk3) << "round " << round;
        ASSERT_TRUE(LoadAnnotation(fromGtf, kExampleGtf, AnnotationType::Gtf, "HIPK3", ChromosomePurpose::Site));
        ASSERT_TRUE(LoadAnnotation(fromGff3, kExampleGff3, AnnotationType::Gff3, "CFLAR", ChromosomePurpose::Sequence));
        EXPECT_EQ(ModelListing(fromGtf), gtfHipk3) << "round " << round;
        EXPECT_EQ(ModelListing(fromGff3), gff3Cflar) << "round " << round;
    }
    EXPECT_EQ(fromGtf.loadedAnnotationPath, kExampleGtf);
    EXPECT_EQ(fromGff3.loadedAnnotationPath, kExampleGff3);
    // The shared instance took no part.
    EXPECT_EQ(ModelListing(session.annotation), sharedBefore);
    EXPECT_TRUE(platform->messages.empty());
}

struct ExampleSite {
    const char* chrom;
    int start, end;
};

// Each transcript's pieces that reach into the site, the UTR kinds made one, as (start, end, coding).
std::map<std::string, std::set<std::tuple<int, int, bool>>> PiecesAt(const AnnotationModel& model,
                                                                     const ExampleSite& site) {
    std::map<std::string, std::set<std::tuple<int, int, bool>>> pieces;
    for (const auto& [id, parts] : model.partsByTranscript)
        for (const StructurePart& part : parts)
            if (part.start < site.end && site.start < part.end)
                pieces[model.NameOfId(id)].insert({part.start, part.end, part.type == kTypeCds});
    return pieces;
}

class ExampleFormats : public GenomeTest, public ::testing::WithParamInterface<ExampleSite> {};

// GTF writes the stop codon beside the CDS, GFF3 inside it: read, both give the same pieces at the
// README's sites, and so the same circles (3 bases apart before). (Away from them the two files
// differ: the GTF lacks CFLAR-001's last exon.)
TEST_P(ExampleFormats, GtfAndGff3GiveTheSamePiecesAtTheSite) {
    AnnotationModel fromGtf, fromGff3;
    const char* chrom = GetParam().chrom;
    ASSERT_TRUE(LoadAnnotation(fromGtf, kExampleGtf, AnnotationType::Gtf, chrom, ChromosomePurpose::Site));
    ASSERT_TRUE(LoadAnnotation(fromGff3, kExampleGff3, AnnotationType::Gff3, chrom, ChromosomePurpose::Site));
    auto gtf = PiecesAt(fromGtf, GetParam()), gff3 = PiecesAt(fromGff3, GetParam());
    EXPECT_GE(gtf.size(), 4u);
    EXPECT_EQ(gtf, gff3);
    // CFLAR_ENST00000439154: its last CDS piece (29274-29278) takes its stop codon (29279-29281).
    if (std::string(chrom) == "CFLAR") {
        std::vector<std::string> parts = ListingLines("part", "CFLAR_ENST00000439154", fromGtf);
        EXPECT_NE(std::find(parts.begin(), parts.end(), "part\tCFLAR_ENST00000439154\t29273\t29281\tCDS\t+"),
                  parts.end());
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, ExampleFormats,
                         ::testing::Values(ExampleSite{"CFLAR", 29273, 33731}, ExampleSite{"HIPK3", 29740, 30839},
                                           ExampleSite{"HIPK3", 29740, 71961}));

}  // namespace
}  // namespace tallowby::test
