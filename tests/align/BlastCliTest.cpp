// tallowby-cli index and blast: the result lines on stdout, BLAST+'s own output and every message
// on stderr, and the exit status.

#include "align/BlastTestSupport.h"
#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Each test runs the CLI binary against a workspace named ws and matches its stdout, stderr and
// exit status exactly or by substring.
class BlastCliTest : public CliTestBase {
protected:
    void SetUp() override {
        CliTestBase::SetUp();
        // The CLI reports absolute paths, so expectations build them on folder + "ws/", the
        // absolute form of the relative "ws" passed below.
        ws = folder + "ws/";
    }
    // Every run gets the same workspace, so a later command sees what an earlier one built.
    CommandOutput Run(const std::string& arguments) { return RunCli("--workspace ws " + arguments); }
    bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    std::string ws;
};

// The genome stands in a folder with a blank (only the copy's name reaches makeblastdb), the
// queries come with Windows line ends.
TEST_F(BlastCliTest, IndexThenBlastOneGenome) {
    // The blank sits only in the source folder; the copy lands as ws/database/genome.fa, which has
    // no blank in its path.
    fs::create_directories(folder + "my data");
    fs::copy_file(kExampleGenome, folder + "my data/genome.fa");
    // The single quotes keep 'my data/genome.fa' one argument.
    CommandOutput index = Run("index --database 'my data/genome.fa'");
    ASSERT_EQ(index.status, 0) << index.err;
    // stdout holds only one tab-separated "database" line with the copy's path; every status line
    // goes to stderr.
    EXPECT_EQ(index.out, "database\t" + ws + "database/genome.fa\n");
    EXPECT_TRUE(Contains(index.err, "status: Copying file genome.fa to " + ws +
                                        "database\n"
                                        "status: Making database genome.fa.\n"))
        << index.err;
    EXPECT_TRUE(Contains(index.err, "Building a new DB")) << index.err;  // makeblastdb's own report
    EXPECT_TRUE(Contains(index.err, "status: Done!\nTallowby-Message: A database for blast has been built under " + ws +
                                        "database as genome.fa\n"))
        << index.err;

    std::string query = Hipk3Query("q1");
    std::string windows;
    // Each "\n" becomes "\r\n", e.g. ">q1\nACGT\n" turns into ">q1\r\nACGT\r\n".
    for (char c : query) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(folder + "queries.fa", windows);
    CommandOutput blast = Run("blast --database ws/database/genome.fa --query queries.fa");
    ASSERT_EQ(blast.status, 0) << blast.err;
    EXPECT_EQ(blast.out, "result\t" + ws + "output/blast_result/blast.txt\n");
    // The saved query equals the "\n" original, so the carriage returns were dropped before the
    // search.
    EXPECT_EQ(ReadFile(ws + "output/blast_result/seq_to_blast.txt"), query);
    const std::string report = ReadFile(ws + "output/blast_result/blast.txt");
    EXPECT_TRUE(Contains(report, "Query= q1")) << report;
    EXPECT_TRUE(Contains(report, ">HIPK3")) << report;
    EXPECT_TRUE(Contains(blast.err, "status: " + ws + "database/genome.fa\n")) << blast.err;
}

TEST_F(BlastCliTest, IndexThenBlastAChromosomeSetAndAPartialResult) {
    for (const char* name : {"chr1.fa", "chr2.fa", "chr3.fa", "chromosomes.txt"})
        fs::copy_file(kChromSetFolder + name, folder + name);
    CommandOutput index = Run("index --chromosome-set --database chromosomes.txt");
    ASSERT_EQ(index.status, 0) << index.err;
    const std::string list = ws + "database/chromosomes/chromosomes.txt";
    EXPECT_EQ(index.out, "database\t" + list + "\n");
    EXPECT_TRUE(Contains(index.err, "Tallowby-Message: Database on your list for blast has been built under " + ws +
                                        "database/chromosomes.\n"))
        << index.err;

    WriteFile(folder + "q.fa", ChromSetQuery());
    // --max 5 and --penalty -2 are accepted values, unlike the ones the refusal test below tries.
    CommandOutput blast = Run("blast --chromosome-set --database " + list + " --query q.fa --max 5 --penalty -2");
    ASSERT_EQ(blast.status, 0) << blast.err;
    const std::string resultPath = ws + "output/blast_result/blast.txt";
    EXPECT_EQ(blast.out, "result\t" + resultPath + "\n");
    const std::string result = ReadFile(resultPath);
    // rfind at 0 is a starts-with check: the result opens with a header naming the set list, then
    // the fields line.
    EXPECT_EQ(result.rfind("# Database sets: " + list + "\n# Fields: ", 0), 0u) << result;
    EXPECT_TRUE(Contains(result, "\nfromChr1\tchr1\t")) << result;
    EXPECT_TRUE(Contains(result, "\nfromChr3\tchr3\t")) << result;

    // Removing one index file of chr2 breaks only that chromosome's database.
    fs::remove(ws + "database/chromosomes/chr2.fa.nsq");
    CommandOutput partial = Run("blast --chromosome-set --database " + list + " --query q.fa");
    // Exit 1, yet the result line is still printed because a partial result file exists.
    EXPECT_EQ(partial.status, 1);
    EXPECT_EQ(partial.out, "result\t" + resultPath + "\n");
    EXPECT_TRUE(Contains(partial.err, "Tallowby-Message: Blast index file " + ws + "database/chromosomes/chr2.fa.nsq"))
        << partial.err;
    const std::string kept = ReadFile(resultPath);
    EXPECT_TRUE(Contains(kept, "\nfromChr1\tchr1\t")) << kept;
    // chr1's hits are kept and chr3's are absent, so the search stopped at the broken chr2.
    EXPECT_FALSE(Contains(kept, "chr3")) << kept;
}

TEST_F(BlastCliTest, ValuesOutsideTheFormsListsAreAWrongCommandLine) {
    WriteFile(folder + "q.fa", ">q\nACGT\n");
    // Each option is either outside its allowed list or written in a form the parser rejects; any
    // one alone is enough to refuse the command.
    for (const char* option : {"--evalue 5", "--max 7", "--penalty -1", "--penalty=-6"}) {
        CommandOutput result = Run(std::string("blast --database q.fa --query q.fa ") + option);
        EXPECT_EQ(result.status, 2) << option << "\n" << result.err;
        EXPECT_EQ(result.out, "") << option;
        // Exit 2 with no workspace folder: the command line is refused before anything is created.
        EXPECT_FALSE(fs::exists(ws)) << option;  // refused before start-up
    }
}

// Checked refusals exit 1, print no result line, and write exactly one message to stderr.
TEST_F(BlastCliTest, RefusalsExitOneWithTheirMessageAndNoResultLine) {
    WriteFile(folder + "genome.fa", ">g\nACGTACGTACGT\n");
    CommandOutput noQuery = Run("blast --database genome.fa --query none.fa");
    EXPECT_EQ(noQuery.status, 1);
    EXPECT_EQ(noQuery.out, "");
    EXPECT_EQ(noQuery.err, "Tallowby-Error: The input fasta sequence " + folder + "none.fa dosn't exists.\n");

    // A query without a leading '>' header line is refused before any search.
    WriteFile(folder + "q.fa", "ACGT\n");
    CommandOutput headerless = Run("blast --database genome.fa --query q.fa");
    EXPECT_EQ(headerless.status, 1);
    EXPECT_EQ(headerless.out, "");
    EXPECT_EQ(headerless.err, "Tallowby-Message: There should be '>' at the begining of queried sequence ID.\n");

    CommandOutput missing = Run("index --database none.fa");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Tallowby-Error: The input gene reference file " + folder + "none.fa dosn't exists.\n");
}

}  // namespace
}  // namespace tallowby::test
