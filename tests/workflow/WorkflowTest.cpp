// The Snakemake workflow run as a researcher runs it, on two small samples of real reads (one FASTA,
// one gzip-compressed FASTQ) split into several chunks each: the matrices hold circHIPK3 and the
// CFLAR circle in both samples, each sample's table is the one a search of the whole sample gives,
// and the union of junctions reaches the circRNA table.

#include "support/CliRun.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kWorkflow = TALLOWBY_WORKFLOW "/";
const std::string kExamples = TALLOWBY_EXAMPLES "/";
const std::string kHipk3 = "HIPK3:29741-30839:+";
const std::string kCflar = "CFLAR:29274-33731:+";

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// A TAB-separated table with a header line: each row by its first field, as column -> value.
std::map<std::string, std::map<std::string, std::string>> TableById(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = Fields(line);
    std::map<std::string, std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Fields(line);
        for (size_t i = 0; i < header.size() && i < fields.size(); ++i) rows[fields[0]][header[i]] = fields[i];
    }
    return rows;
}

class WorkflowTest : public CliTestBase {
protected:
    void SetUp() override {
        CliTestBase::SetUp();
        if (RunShell("command -v snakemake").status != 0) GTEST_SKIP() << "snakemake is not installed (scripts/setup)";
    }
    // The config of the example samples, in chunks of 150 reads (A: 404 reads, B: 290).
    void WriteConfig(const std::string& samples) {
        WriteFile(folder + "config.yaml", "samples: " + samples + "\ngenome: " + kExamples +
                                              "CFLAR_HIPK3.fa\nannotation: " + kExamples +
                                              "CFLAR_HIPK3.gtf\nannotation_type: gtf\nchunk_reads: 150\nout: out\n"
                                              "tallowby: " +
                                              kCli + "\n");
    }
    CommandOutput Snakemake(const std::string& arguments) {
        return RunInFolder("snakemake -s " + ShellQuote(kWorkflow + "Snakefile") +
                           " --configfile config.yaml --cores 2 " + arguments);
    }
};

TEST_F(WorkflowTest, TwoSamplesGiveMatricesAndTheCircleTable) {
    WriteConfig(kWorkflow + "example/samples.tsv");
    const CommandOutput run = Snakemake("");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string out = folder + "out/";
    // A's 404 reads in three chunks, B's 290 (FASTQ, gzip-compressed) in two.
    EXPECT_TRUE(fs::exists(out + "chunks/A/0003.fa"));
    EXPECT_TRUE(fs::exists(out + "chunks/B/0002.fq"));
    EXPECT_FALSE(fs::exists(out + "chunks/B/0003.fq"));
    EXPECT_TRUE(fs::exists(out + "hits/A/0003.hits"));

    auto bsj = TableById(ReadFile(out + "counts.bsj.tsv"));
    auto fsj = TableById(ReadFile(out + "counts.fsj.tsv"));
    auto ratio = TableById(ReadFile(out + "counts.ratio.tsv"));
    for (const std::string& circle : {kHipk3, kCflar}) {
        ASSERT_TRUE(bsj.count(circle)) << circle;
        for (const char* sample : {"A", "B"}) {
            EXPECT_GT(std::stoll(bsj[circle][sample]), 0) << circle << " " << sample;
            EXPECT_NO_THROW((void)std::stoll(fsj[circle][sample])) << circle << " " << sample;
            EXPECT_NE(ratio[circle][sample], "NA") << circle << " " << sample;
        }
    }
    EXPECT_EQ(bsj[kHipk3]["gene"], "HIPK3");

    // The union reaches `circles` with every sample's back-splice reads as its score.
    const std::string bed = ReadFile(out + "union.bed");
    const long long hipk3Reads = std::stoll(bsj[kHipk3]["A"]) + std::stoll(bsj[kHipk3]["B"]);
    EXPECT_NE(bed.find("HIPK3\t29740\t30839\t" + kHipk3 + "\t" + std::to_string(hipk3Reads) + "\t+\n"),
              std::string::npos)
        << bed;
    auto circles = TableById(ReadFile(out + "circles/circles.tsv"));
    ASSERT_TRUE(circles.count(kHipk3));
    EXPECT_EQ(circles[kHipk3]["reads"], std::to_string(hipk3Reads));
    EXPECT_EQ(circles[kHipk3]["type"], "exon");
    EXPECT_EQ(circles.size(), bsj.size());
}

// Chunks far smaller than a sample change no count: each sample's table is byte for byte the one a
// search of the whole sample writes, the linear reads of a circle included, which a chunk without
// one of the circle's back-splice reads would not count.
TEST_F(WorkflowTest, EachSampleTableIsThatOfOneSearchOfTheWholeSample) {
    WriteConfig(kWorkflow + "example/samples.tsv");
    const CommandOutput run = Snakemake("");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* sample : {"A.fa", "B.fastq.gz"}) {
        const std::string name(sample, 1);
        const CommandOutput whole =
            RunCli("--workspace ws seq --database \"$(cut -f2 out/index/database.path)\" --annotation " +
                   ShellQuote(kExamples + "CFLAR_HIPK3.gtf") + " --type gtf --query " +
                   ShellQuote(kWorkflow + "example/" + sample) + " --table " + name + ".tsv > /dev/null");
        ASSERT_EQ(whole.status, 0) << whole.err;
        const std::string single = ReadFile(folder + name + ".tsv");
        EXPECT_GT(std::count(single.begin(), single.end(), '\n'), 2) << single;
        EXPECT_EQ(ReadFile(folder + "out/samples/" + name + ".tsv"), single) << name;
    }
    // In A, in chunks of 150 reads, this circle's back-splice reads and its linear reads lie in
    // different chunks.
    auto sampleA = TableById(ReadFile(folder + "out/samples/A.tsv"));
    EXPECT_EQ(sampleA["HIPK3:84296-85014:+"]["fsj"], "6");
}

// Chunks of a fixed number of reads (0: every read in one), whatever the reads' line ends, wrapping
// and compression.
TEST_F(WorkflowTest, ReadsSplitIntoChunksOfTheirOwnFormat) {
    WriteFile(folder + "wrapped.fa", "\xef\xbb\xbf>r1 first\r\nACGT\r\nACGT\r\n>r2\r\nGGGG\r\n>r3\r\nTTTT\r\n");
    WriteFile(folder + "reads.fq", "@r1 1 length=4\nACGT\n+\nIIII\n@r2\nGGGG\n+r2\nIIII\n@r3\nTTTT\n+\nIIII\n");
    ASSERT_EQ(RunInFolder("gzip -c reads.fq > reads.fq.gz").status, 0);
    const struct {
        const char* reads;
        const char* size;
        std::vector<std::string> chunks;  // name, text, name, text...
    } cases[] = {
        {"wrapped.fa", "2", {"0001.fa", ">r1 first\nACGT\nACGT\n>r2\nGGGG\n", "0002.fa", ">r3\nTTTT\n"}},
        {"reads.fq.gz",
         "2",
         {"0001.fq", "@r1 1 length=4\nACGT\n+\nIIII\n@r2\nGGGG\n+r2\nIIII\n", "0002.fq", "@r3\nTTTT\n+\nIIII\n"}},
        {"wrapped.fa", "0", {"0001.fa", ">r1 first\nACGT\nACGT\n>r2\nGGGG\n>r3\nTTTT\n"}},
    };
    for (const auto& [reads, size, chunks] : cases) {
        fs::remove_all(folder + "chunks");
        const CommandOutput run = RunInFolder("python3 " + ShellQuote(kWorkflow + "scripts/split_reads.py") + " " +
                                              reads + " chunks " + size);
        ASSERT_EQ(run.status, 0) << run.err;
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder + "chunks")) files += entry.is_regular_file();
        EXPECT_EQ(files, chunks.size() / 2) << reads;
        for (size_t i = 0; i < chunks.size(); i += 2)
            EXPECT_EQ(ReadFile(folder + "chunks/" + chunks[i]), chunks[i + 1]) << reads;
    }
    WriteFile(folder + "cut.fq", "@r1\nACGT\n+\nIIII\n@r2\nGGGG\n");
    const CommandOutput cut =
        RunInFolder("python3 " + ShellQuote(kWorkflow + "scripts/split_reads.py") + " cut.fq cut 2");
    EXPECT_NE(cut.status, 0);
    EXPECT_NE(cut.err.find("cut.fq cannot be split"), std::string::npos) << cut.err;
    EXPECT_FALSE(fs::exists(folder + "cut"));
    EXPECT_FALSE(fs::exists(folder + "cut.part"));
}

// A sample sheet the workflow cannot use stops it before any job, saying why.
TEST_F(WorkflowTest, BadSampleSheetsAreRefusedBeforeAnyJob) {
    const struct {
        const char* sheet;
        const char* says;
    } cases[] = {
        {"sample\treads\nA\tA.fa\nA\tB.fa\n", "names the sample A twice"},
        {"name\tfile\nA\tA.fa\n", "must start with the header line sample<TAB>reads"},
        {"sample\treads\nA.1\tA.fa\n", "The sample name 'A.1'"},
        {"sample\treads\nA\n", "Line 2 of the sample sheet"},
    };
    for (const auto& [sheet, says] : cases) {
        WriteFile(folder + "sheet.tsv", sheet);
        WriteConfig(folder + "sheet.tsv");
        const CommandOutput run = Snakemake("--dry-run");
        EXPECT_NE(run.status, 0) << sheet;
        EXPECT_NE((run.out + run.err).find(says), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(fs::exists(folder + "out"));
    }
}

}  // namespace
}  // namespace tallowby::test
