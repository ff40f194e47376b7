// picture.txt, the settings every R drawing reads beside its format file, and the names of the
// pictures a drawing gives in each format: what is written, which isoforms are named, and which
// older pictures a new drawing clears away before R runs.

#include "site/PictureSettings.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// The expected text is one tab-separated key and value per line for format, dpi and mature (true
// gives "yes"), then one "isoform" line per entry with its gene and "+" or "-" from the strand
// flag, here in the order ENST0001, ENST0002.
TEST(PictureSettingsText, HoldsTheChoicesAndEveryIsoformWithGeneAndStrand) {
    PictureSettings settings;
    settings.choice = {PictureFormat::Png, 150};
    settings.mature = true;
    settings.isoforms["ENST0001"] = {"HIPK3", true};
    settings.isoforms["ENST0002"] = {"CFLAR-AS1", false};
    EXPECT_EQ(PictureSettingsText(settings),
              "format\tpng\ndpi\t150\nmature\tyes\nisoform\tENST0001\tHIPK3\t+\nisoform\tENST0002\tCFLAR-AS1\t-\n");
}

// Settings left at their defaults give format pdf and mature "no", so only the dpi and the isoform
// are set here.
TEST(PictureSettingsText, KeepsEveryLineOneSettingWhateverTheNamesHold) {
    PictureSettings settings;
    settings.choice.dpi = 5000;  // beyond what R is asked to draw
    // The tab and the newline inside the names each come out as a single space, so a name cannot
    // split its line or add a field.
    settings.isoforms["odd\tname"] = {"gene\nname", true};
    EXPECT_EQ(PictureSettingsText(settings), "format\tpdf\ndpi\t1200\nmature\tno\nisoform\todd name\tgene name\t+\n");
}

// Entry "A&B" yields a label for A and one for B, and D is left out because its entry carries -1,
// so three labels remain.
TEST(IsoformLabels, NamesTheIsoformsOfDrawnEntriesOnly) {
    CircleSet circles;
    circles.drawOrder = {{"A&B", 0}, {"C", 1}, {"D", -1}};
    circles.strandByIsoform = {{"A", true}, {"B", true}, {"C", false}, {"D", true}};
    circles.geneByIsoform = {{"A", "G1"}, {"B", "G1"}, {"C", "G2-AS1"}, {"D", "G3"}};
    std::map<std::string, IsoformLabel> labels = IsoformLabels(circles);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels["A"].gene, "G1");
    EXPECT_EQ(labels["B"].gene, "G1");
    EXPECT_EQ(labels["C"].gene, "G2-AS1");
    EXPECT_FALSE(labels["C"].plus);
    // count is used because labels["D"] would insert an empty label and change the map.
    EXPECT_EQ(labels.count("D"), 0u);
}

// The picture takes the PDF's folder and stem with the format's extension, and a page adds a dash
// and a three-digit, zero-padded number, so page 1 gives "-001" and page 120 gives "-120".
TEST(PicturePaths, SitBesideThePdfWithTheirOwnExtension) {
    EXPECT_EQ(PicturePath("/w/site/circle.pdf", PictureFormat::Pdf), "/w/site/circle.pdf");
    EXPECT_EQ(PicturePath("/w/site/circle.pdf", PictureFormat::Svg), "/w/site/circle.svg");
    EXPECT_EQ(PicturePath("/w/site/Seq.pdf", PictureFormat::Png), "/w/site/Seq.png");
    EXPECT_EQ(PicturePagePath("/w/t/circles.pdf", PictureFormat::Svg, 1), "/w/t/circles-001.svg");
    EXPECT_EQ(PicturePagePath("/w/t/circles.pdf", PictureFormat::Png, 120), "/w/t/circles-120.png");
    // The settings file is picture.txt in the same folder as the format file.
    EXPECT_EQ(PictureSettingsPath("/w/R_script/Setting/circ_format.txt"), "/w/R_script/Setting/picture.txt");
}

class PictureFilesTest : public WorkspaceTest {};

// For circle.pdf and SVG, the single picture circle.svg, its three-digit pages and a page name
// followed by ".part-" go, while the PDF, a one-digit page, a PNG page and pages of another stem
// that shares the prefix stay.
TEST_F(PictureFilesTest, OlderPicturesOfTheFormatGoAndOthersStay) {
    const std::string folder = workspace + "site/";
    for (const char* name : {"circle.pdf", "circle.svg", "circle-001.svg", "circle-002.svg", "circle-1.svg",
                             "circle-001.png", "circles-001.svg", "circle-003.svg.part-999999999"})
        WriteFile(folder + name, "old");
    RemoveOlderPictures(folder + "circle.pdf", PictureFormat::Svg);
    for (const char* gone : {"circle.svg", "circle-001.svg", "circle-002.svg", "circle-003.svg.part-999999999"})
        EXPECT_FALSE(fs::exists(folder + gone)) << gone;
    for (const char* kept : {"circle.pdf", "circle-1.svg", "circle-001.png", "circles-001.svg"})
        EXPECT_TRUE(fs::exists(folder + kept)) << kept;
}

// With nothing on disk the list is empty, and pages written out of order come back sorted by page
// number.
TEST_F(PictureFilesTest, WrittenPicturesAreTheOneFileOrThePagesInOrder) {
    const std::string pdf = workspace + "circles.pdf";
    EXPECT_TRUE(WrittenPictures(pdf, PictureFormat::Svg).empty());
    WriteFile(workspace + "circles-002.svg", "2");
    WriteFile(workspace + "circles-001.svg", "1");
    EXPECT_EQ(WrittenPictures(pdf, PictureFormat::Svg),
              (std::vector<std::string>{workspace + "circles-001.svg", workspace + "circles-002.svg"}));
    // A single circles.png with no pages is returned alone for PNG.
    WriteFile(workspace + "circles.png", "one page");
    EXPECT_EQ(WrittenPictures(pdf, PictureFormat::Png), std::vector<std::string>{workspace + "circles.png"});
}

}  // namespace
}  // namespace tallowby::test
