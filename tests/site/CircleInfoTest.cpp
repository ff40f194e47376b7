// The site folder the R scripts read, byte for byte.

#include "site/CircleInfo.h"
#include "support/TestWorkspace.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Creates output/R_result so WriteCircleInfo only has to add the site folder chr7_10_500 inside
// it.
class CircleInfoTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        fs::create_directories(workspace + "output/R_result");
    }
    std::string Folder() { return workspace + "output/R_result/chr7_10_500/"; }
    // plusA and plusB lie on the plus strand and minusC on the minus strand. The strand line of
    // info.txt is taken from these.
    void Prepare(std::map<std::string, std::string> entries, std::map<std::string, int> order) {
        circles.structureByEntry = std::move(entries);
        circles.drawOrder = std::move(order);
        circles.site = {"chr7", 10, 500};
        circles.strandByIsoform = {{"plusA", true}, {"plusB", true}, {"minusC", false}};
    }
    CircleSet circles;
};

// With no entries, a no_gene file holds the intergenic length 500 − 10 = 490, and info.txt lists
// one entry, no_gene, with strand 0.
TEST_F(CircleInfoTest, NoGeneSite) {
    Prepare({}, {});
    ASSERT_TRUE(WriteCircleInfo(circles));
    EXPECT_EQ(ReadFile(Folder() + "no_gene"), "\"inter\"\t490\n");
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "1\nno_gene\nchr7_10_500\n0\n");
    EXPECT_EQ(SiteFolder(circles.site), workspace + "output/R_result/chr7_10_500");
}

// Only entries with a draw order of 0 or more get a file, so minusC at −1 is left out. Each
// structure file gets one more newline at its end. Every isoform in plusA&plusB is plus, so the
// strand is "+".
TEST_F(CircleInfoTest, DrawnEntriesInOrderWithTheirStrand) {
    Prepare(
        {{"plusA&plusB", "intron\t90\nCDS\t100\nintron\t300\n"}, {"minusC", "intron\t290\nCDS\t100\nintron\t100\n"}},
        {{"plusA&plusB", 0}, {"minusC", -1}});
    ASSERT_TRUE(WriteCircleInfo(circles));
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "1\nplusA&plusB\nchr7_10_500\n+\n");
    EXPECT_EQ(ReadFile(Folder() + "plusA&plusB"), "intron\t90\nCDS\t100\nintron\t300\n\n");
    EXPECT_FALSE(fs::exists(Folder() + "minusC"));
    EXPECT_TRUE(platform->messages.empty());
}

// Entries are listed by draw order, and equal orders fall back to name order, so minusC comes
// first both times. Mixed strands give 0, and minus alone gives "-".
TEST_F(CircleInfoTest, MixedStrandsAndOrderTiesByName) {
    Prepare({{"plusA&plusB", "CDS\t1\n"}, {"minusC", "CDS\t2\n"}}, {{"plusA&plusB", 1}, {"minusC", 0}});
    ASSERT_TRUE(WriteCircleInfo(circles));
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "2\nminusC\tplusA&plusB\nchr7_10_500\n0\n");
    Prepare({{"plusA&plusB", "CDS\t1\n"}, {"minusC", "CDS\t2\n"}}, {{"plusA&plusB", 3}, {"minusC", 3}});
    ASSERT_TRUE(WriteCircleInfo(circles));
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "2\nminusC\tplusA&plusB\nchr7_10_500\n0\n");
    Prepare({{"minusC", "CDS\t2\n"}}, {{"minusC", 0}});
    ASSERT_TRUE(WriteCircleInfo(circles));
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "1\nminusC\nchr7_10_500\n-\n");
}

// With nothing chosen, info.txt still says 1 and leaves the name line empty. Files already in the
// folder are not cleared.
TEST_F(CircleInfoTest, NothingChosenAndOlderFilesStay) {
    WriteFile(Folder() + "earlier", "kept\n");
    Prepare({{"minusC", "CDS\t2\n"}}, {{"minusC", -1}});
    ASSERT_TRUE(WriteCircleInfo(circles));
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "1\n\nchr7_10_500\n0\n");
    EXPECT_EQ(ReadFile(Folder() + "earlier"), "kept\n");
}

// The list in info.txt holds file names, not entry names. Both long entries shorten to the first
// isoform plus "&+1". The second of them then takes "~2", and the slash in the other name becomes
// "_" with "&+2" for its two further isoforms.
TEST_F(CircleInfoTest, EntryNamesThatCannotBeFileNamesGetShortUniqueOnes) {
    std::string longA = std::string(150, 'a') + "&" + std::string(150, 'b');
    std::string longB = std::string(150, 'a') + "&" + std::string(60, 'd');
    std::string slash = "ENST1/2&ENST3&ENST4";
    Prepare({{longA, "CDS\t1\n"}, {slash, "CDS\t2\n"}, {longB, "CDS\t3\n"}}, {{longA, 0}, {slash, 1}, {longB, 2}});
    ASSERT_TRUE(WriteCircleInfo(circles));
    std::string shortA = std::string(150, 'a') + "&+1";
    EXPECT_EQ(ReadFile(Folder() + "info.txt"), "3\n" + shortA + "\tENST1_2&+2\t" + shortA + "~2\nchr7_10_500\n+\n");
    EXPECT_EQ(ReadFile(Folder() + shortA), "CDS\t1\n\n");
    EXPECT_EQ(ReadFile(Folder() + "ENST1_2&+2"), "CDS\t2\n\n");
    EXPECT_EQ(ReadFile(Folder() + shortA + "~2"), "CDS\t3\n\n");
}

// Without "&", a name is cut to 200 characters. A taken name gets the first free "~N" from 2
// upward. info.txt is treated like any other taken name.
TEST(EntryFileName, SuffixesWhenTaken) {
    std::string longName = std::string(210, 'x');
    EXPECT_EQ(EntryFileName("T1&T2", {}), "T1&T2");
    EXPECT_EQ(EntryFileName(longName, {}), std::string(200, 'x'));
    EXPECT_EQ(EntryFileName("a/b", {"a_b"}), "a_b~2");
    EXPECT_EQ(EntryFileName("a/b", {"a_b", "a_b~2"}), "a_b~3");
    EXPECT_EQ(EntryFileName("info.txt", {"info.txt"}), "info.txt~2");
}

// A full disk, injected as a file-size limit in a child process: the writing stops at the first
// file with "Failed to write", and leaves no empty or cut structure file and no info.txt.
TEST_F(CircleInfoTest, AFullDiskLeavesNoHalfWrittenFile) {
    Prepare({{"plusA&plusB", std::string(3000, 'x')}, {"minusC", "CDS\t2\n"}}, {{"plusA&plusB", 0}, {"minusC", 1}});
    // Running in a child keeps the 1024-byte file-size limit away from the test process. The child
    // reports through its exit status, because its messages cannot reach the parent.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ turns writing past the limit into a write error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool written = WriteCircleInfo(circles);
        // The child exits 0 only if writing failed with exactly the one message for the 3000-byte
        // first file.
        _exit(!written && platform->MessageTexts() ==
                              std::vector<std::string>{"Failed to write " + Folder() + "plusA&plusB."}
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::is_directory(Folder()));
    // An empty folder shows the cut file was removed, and that neither minusC nor info.txt was
    // written after the failure.
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(CircleInfoTest, FileThatCannotBeWrittenStopsWithAnError) {
    // A plain file where the site folder should be makes the first structure file impossible to
    // write, and the error names that file's path.
    WriteFile(workspace + "output/R_result/chr7_10_500", "a file where the folder should be");
    Prepare({{"minusC", "CDS\t2\n"}}, {{"minusC", 0}});
    EXPECT_FALSE(WriteCircleInfo(circles));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_EQ(platform->messages[0].text, "Failed to write " + workspace + "output/R_result/chr7_10_500/minusC.");
}

}  // namespace
}  // namespace tallowby::test
