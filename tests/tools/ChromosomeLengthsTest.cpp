// The chromosome length tool's core: the table "Get Len" writes, chromosome sets with missing
// files, the per-run cache, and the failures a user's files and disk bring.

#include "app/Session.h"
#include "base/Workspace.h"
#include "support/TestWorkspace.h"
#include "tools/ChromosomeLengths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// The reference the first test reads: chr1, chr2 and chr3 of lengths 40000, 10000 and 45000, in
// that order.
const std::string kHg19Sub = TALLOWBY_TEST_DATA "/genome/reference/hg19sub.fa";
// A folder of one-chromosome FASTA files, from which chr1.fa and chr3.fa are copied.
const std::string kChromSet = TALLOWBY_TEST_DATA "/genome/reference/chromset";

// Builds the workspace tree after the base set-up, then clears what that step recorded, so each
// test sees only its own statuses and messages.
class ChromLengthToolTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        CreateWorkspaceTree();
        platform->Clear();
    }
    // Names a list file as a chromosome-set database.
    static DatabaseChoice Set(const std::string& list) { return {list, DatabaseFormat::ChromosomeSet}; }
};

// One call writes the table with a Database header line, opens it, reports progress and fills the
// shared length index.
TEST_F(ChromLengthToolTest, TableListsEveryChromosomeInFileOrderAndIsOpened) {
    std::optional<std::string> table =
        GetChromosomeLengthTable(session.tools, session.chromosomeLengths, {kHg19Sub, DatabaseFormat::SingleFasta});
    ASSERT_TRUE(table);
    EXPECT_EQ(*table, workspace + "output/tools/chrom_len/chrom_len.txt");
    EXPECT_EQ(ReadFile(*table), "Database:" + kHg19Sub + "\nchrom\tlength\nchr1\t40000\nchr2\t10000\nchr3\t45000\n");
    EXPECT_EQ(platform->opened, std::vector<std::string>{*table});
    // The reading status is followed by an empty one once reading ends.
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"Reading reference file...", ""}));
    EXPECT_TRUE(platform->messages.empty());
    // The lengths feed the site checks' index too.
    EXPECT_EQ((session.chromosomeLengths.Find(kHg19Sub, "chr3")), 45000);
}

TEST_F(ChromLengthToolTest, AMissingListedFileIsReportedAndTheOthersAreStillRead) {
    const std::string folder = workspace + "set/";
    fs::create_directories(folder);
    fs::copy_file(kChromSet + "/chr1.fa", folder + "chr1.fa");
    fs::copy_file(kChromSet + "/chr3.fa", folder + "chr3.fa");
    // Blank lines and a Windows line end; chr2.fa is not there.
    WriteFile(folder + "list.txt", "chr1.fa\r\n\n\nchr2.fa\nchr3.fa\n\n");
    // A missing listed file does not fail the whole preparation.
    ASSERT_TRUE(PrepareChromosomeLengths(session.tools, session.chromosomeLengths, Set(folder + "list.txt")));
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The input file on your list " + folder + "chr2.fa dosn't exists."});
    // The cache is keyed by the list path and holds only the chromosomes found, in list order.
    EXPECT_EQ(session.tools.chromListCache.at(folder + "list.txt"),
              (ChromosomeLengthList{{"chr1", 40000}, {"chr3", 45000}}));
    // One status per file actually read; none for chr2.fa.
    EXPECT_EQ(platform->statuses,
              (std::vector<std::string>{"Reading reference file...", "Reading reference file:\n" + folder + "chr1.fa",
                                        "Reading reference file:\n" + folder + "chr3.fa", ""}));
}

// One name for two sequences, in one file or in two files of a set: no length of that name is
// right, and circos refuses the picture.
TEST_F(ChromLengthToolTest, ANameGivenTwiceIsRefusedByName) {
    const std::string folder = workspace + "set/";
    WriteFile(folder + "a.fa", ">chrX\nACGT\n");
    WriteFile(folder + "b.fa", ">chrY\nAC\n>chrX\nACGTACGT\n");
    WriteFile(folder + "list.txt", "a.fa\nb.fa\n");
    WriteFile(folder + "one.fa", ">chrX first\nACGT\n>chrY\nA\n>chrX second\nACGTACGT\n");
    // The same duplicate chrX must be refused both across two set files and within one FASTA.
    for (const DatabaseChoice& database :
         {Set(folder + "list.txt"), {folder + "one.fa", DatabaseFormat::SingleFasta}}) {
        // Cleared per database so each pass checks its own single message.
        platform->Clear();
        EXPECT_FALSE(PrepareChromosomeLengths(session.tools, session.chromosomeLengths, database));
        EXPECT_EQ(platform->MessageTexts(),
                  std::vector<std::string>{"The sequence name chrX is used twice in " + database.path +
                                           "; each sequence needs a name of its own."});
        // A refused database is neither cached nor entered in the length index.
        EXPECT_EQ(session.tools.chromListCache.count(database.path), 0u);
        EXPECT_FALSE(session.chromosomeLengths.Find(database.path, "chrX"));
    }
}

// The cache is keyed by path alone, so a later call with another format reuses the first result.
TEST_F(ChromLengthToolTest, ADatabaseIsReadOncePerRunWhateverItsFormatBecomes) {
    const std::string path = workspace + "g.fa";
    WriteFile(path, ">one\nACGT\n");
    ASSERT_TRUE(
        PrepareChromosomeLengths(session.tools, session.chromosomeLengths, {path, DatabaseFormat::SingleFasta}));
    WriteFile(path, ">two\nAC\n");
    ASSERT_TRUE(PrepareChromosomeLengths(session.tools, session.chromosomeLengths, Set(path)));
    // The first read of ">one\nACGT" gave {"one", 4}; the rewritten ">two" content was never read.
    EXPECT_EQ(session.tools.chromListCache.at(path), (ChromosomeLengthList{{"one", 4}}));
}

TEST_F(ChromLengthToolTest, RefusedDatabasePathsChangeNothing) {
    // An empty path, a missing file and a directory are each refused with one error message and
    // nothing opened.
    for (const std::string& path : {std::string(), workspace + "none.fa", workspace}) {
        platform->Clear();
        EXPECT_FALSE(
            GetChromosomeLengthTable(session.tools, session.chromosomeLengths, {path, DatabaseFormat::SingleFasta}));
        ASSERT_EQ(platform->messages.size(), 1u) << path;
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
        EXPECT_TRUE(platform->opened.empty());
    }
    // The platform is cleared before each path, so the remaining message is the last case's, the
    // directory one.
    EXPECT_EQ(platform->MessageTexts()[0], "The input database file " + workspace + " is not a file but a directory.");
    EXPECT_TRUE(session.tools.chromListCache.empty());
    // No table file is created by any refused path.
    EXPECT_FALSE(fs::exists(ChromosomeLengthTablePath()));
}

TEST_F(ChromLengthToolTest, ATruncatedGzipIsReportedAndNotRemembered) {
    const std::string path = workspace + "g.fa.gz";
    // Cutting the compressed stream at 20000 bytes leaves a gzip that fails partway through.
    ASSERT_EQ(RunShell("gzip -c " + ShellQuote(kHg19Sub) + " | head -c 20000 > " + ShellQuote(path)).status, 0);
    EXPECT_FALSE(
        GetChromosomeLengthTable(session.tools, session.chromosomeLengths, {path, DatabaseFormat::SingleFasta}));
    ASSERT_EQ(platform->messages.size(), 1u);
    // rfind at position 0 checks that the message starts with the read failure text.
    EXPECT_EQ(platform->messages[0].text.rfind("Failed to read " + path + ":", 0), 0u) << platform->messages[0].text;
    // A failed read is not cached, so the retry below reads the file afresh and finds all 3
    // chromosomes.
    EXPECT_TRUE(session.tools.chromListCache.empty());
    // Once the file is whole, the next try reads it.
    ASSERT_EQ(RunShell("gzip -c " + ShellQuote(kHg19Sub) + " > " + ShellQuote(path)).status, 0);
    EXPECT_TRUE(
        GetChromosomeLengthTable(session.tools, session.chromosomeLengths, {path, DatabaseFormat::SingleFasta}));
    EXPECT_EQ(session.tools.chromListCache.at(path).size(), 3u);
}

TEST_F(ChromLengthToolTest, ATableThatCannotBeWrittenIsReportedAndNotOpened) {
    // A folder in the table's place: the finished text cannot be renamed over it.
    const std::string table = ChromosomeLengthTablePath();
    // Creating table/x makes the table path a non-empty folder that no file can replace.
    fs::create_directories(table + "/x");
    EXPECT_FALSE(
        GetChromosomeLengthTable(session.tools, session.chromosomeLengths, {kHg19Sub, DatabaseFormat::SingleFasta}));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed to write " + table + "."});
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_TRUE(platform->opened.empty());
    // The single entry is the blocking folder, so no partial file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(workspace + "output/tools/chrom_len"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tallowby::test
