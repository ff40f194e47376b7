// The database and annotation open dialogs: what they offer, and what a choice changes.

#include "app/FileChoosers.h"
#include "app/Session.h"
#include "support/TestWorkspace.h"

namespace tallowby::test {
namespace {

// Reuses the workspace fixture, whose platform records every open request; with no path queued in
// openFiles the dialog counts as cancelled, so each Choose call below returns false unless a path
// was pushed first.
class FileChoosersTest : public WorkspaceTest {};

TEST_F(FileChoosersTest, DatabaseDialogFollowsTheDatabaseFormat) {
    // With the format left at its default, the dialog offers .fa files and opens in the
    // workspace's database/ folder, as the first recorded request shows.
    EXPECT_FALSE(ChooseDatabaseFile(session.inputs));
    session.inputs.databaseFormat = DatabaseFormat::ChromosomeSet;
    EXPECT_FALSE(ChooseDatabaseFile(session.inputs));
    // A cancelled dialog still records its request, so the two calls leave exactly two entries,
    // one for each format.
    ASSERT_EQ(platform->openRequests.size(), 2u);
    EXPECT_EQ(platform->openRequests[0].filter, "Files (*.fa);;All Files (*)");
    EXPECT_EQ(platform->openRequests[0].defaultExtension, "fa");
    EXPECT_EQ(platform->openRequests[0].initialFolder, workspace + "database/");
    EXPECT_EQ(platform->openRequests[1].filter, "Files (*.txt);;All Files (*)");
    EXPECT_EQ(platform->openRequests[1].defaultExtension, "txt");
}

// A cancel returns false and leaves the old path; a chosen file returns true and is stored exactly
// as given, blank included, for both the database and the annotation.
TEST_F(FileChoosersTest, ChosenFileReplacesThePathAndCancelKeepsIt) {
    session.inputs.databasePath = "/old/genome.fa";
    EXPECT_FALSE(ChooseDatabaseFile(session.inputs));
    EXPECT_EQ(session.inputs.databasePath, "/old/genome.fa");
    platform->openFiles.push_back("/data/my genome.fa");
    EXPECT_TRUE(ChooseDatabaseFile(session.inputs));
    EXPECT_EQ(session.inputs.databasePath, "/data/my genome.fa");

    session.inputs.annotationPath = "/old/genes.gff3";
    EXPECT_FALSE(ChooseAnnotationFile(session.inputs));
    EXPECT_EQ(session.inputs.annotationPath, "/old/genes.gff3");
    platform->openFiles.push_back("/data/genes.gff3");
    EXPECT_TRUE(ChooseAnnotationFile(session.inputs));
    EXPECT_EQ(session.inputs.annotationPath, "/data/genes.gff3");
    // Neither a cancel nor a choice raises a message.
    EXPECT_TRUE(platform->messages.empty());
}

// One annotation type as text for ParseAnnotationType, with the initial name and default extension
// its dialog must carry.
struct AnnotationDialogCase {
    const char* type;
    const char* initialName;
    const char* defaultExtension;
};

class AnnotationDialog : public WorkspaceTest, public ::testing::WithParamInterface<AnnotationDialogCase> {};

TEST_P(AnnotationDialog, OffersFilesOfTheAnnotationType) {
    session.inputs.annotationType = ParseAnnotationType(GetParam().type).value();
    EXPECT_FALSE(ChooseAnnotationFile(session.inputs));
    ASSERT_EQ(platform->openRequests.size(), 1u);
    EXPECT_EQ(platform->openRequests[0].initialName, GetParam().initialName);
    EXPECT_EQ(platform->openRequests[0].defaultExtension, GetParam().defaultExtension);
    // The filter must also list the initial name's pattern, so the preselected name matches a
    // choice the dialog offers.
    EXPECT_NE(platform->openRequests[0].filter.find(GetParam().initialName), std::string::npos);
}

// The refFlat case pins that the initial name and the default extension can differ: it opens on
// *.txt but its default extension is refFlat.
INSTANTIATE_TEST_SUITE_P(Types, AnnotationDialog,
                         ::testing::Values(AnnotationDialogCase{"gff3", "*.gff3", "gff3"},
                                           AnnotationDialogCase{"gtf", "*.gtf", "gtf"},
                                           AnnotationDialogCase{"refFlat", "*.txt", "refFlat"}));

}  // namespace
}  // namespace tallowby::test
