// The Snakemake workflow run as a researcher runs it, on two small samples of real reads (one FASTA,
// one gzip-compressed FASTQ) split into several chunks each: the matrices hold circHIPK3 and the
// CFLAR circle in both samples, the chunks merge to what one search of the whole sample gives, and
// the union of junctions reaches the circRNA table.

#include "support/CliRun.h"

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
    EXPECT_TRUE(fs::exists(out + "tables/A/0003.tsv"));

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

    // Each read is decided in its own chunk: merged, the chunks count the back-splice and tied reads
    // one search of the whole sample counts.
    const CommandOutput whole =
        RunCli("--workspace ws seq --database \"$(cut -f2 out/index/database.path)\" --annotation " +
               ShellQuote(kExamples + "CFLAR_HIPK3.gtf") + " --type gtf --query " +
               ShellQuote(kWorkflow + "example/A.fa") + " --table whole.tsv > /dev/null");
    ASSERT_EQ(whole.status, 0) << whole.err;
    auto merged = TableById(ReadFile(out + "samples/A.tsv"));
    auto single = TableById(ReadFile(folder + "whole.tsv"));
    ASSERT_FALSE(single.empty());
    std::map<std::string, std::string> mergedBsj, singleBsj;
    for (auto& [id, row] : merged)
        if (row["bsj"] != "0" || row["ambiguous"] != "0") mergedBsj[id] = row["bsj"] + "/" + row["ambiguous"];
    for (auto& [id, row] : single)
        if (row["bsj"] != "0" || row["ambiguous"] != "0") singleBsj[id] = row["bsj"] + "/" + row["ambiguous"];
    EXPECT_EQ(mergedBsj, singleBsj);
}

// The sample's table from its chunks: reads summed, the ratio computed again from the sums, the
// shift most back-splice reads have, rows in the circRNA table's order.
TEST_F(WorkflowTest, ChunksMergeIntoTheSampleTable) {
    const std::string header =
        "circ_id\tchrom\tstart\tend\tstrand\tgene\tbsj\tfsj\tratio\tambiguous\tboundaries\tmotif\tshift\n";
    WriteFile(folder + "1.tsv", header +
                                    "chr2:11-90:+\tchr2\t10\t90\t+\tG\t1\t3\t0.4000\t0\tboth\tAG/GT\t2\n"
                                    "chr2:21-90:+\tchr2\t20\t90\t+\tG\t1\t0\t1.0000\t0\tboth\tAG/GT\t1\n"
                                    "chr10:11-90:-\tchr10\t10\t90\t-\tH\t0\t0\tNA\t1\tnone\t.\tNA\n");
    WriteFile(folder + "2.tsv", header +
                                    "chr2:11-90:+\tchr2\t10\t90\t+\tG\t3\t0\t1.0000\t1\tboth\tAG/GT\t0\n"
                                    "chr2:21-90:+\tchr2\t20\t90\t+\tG\t1\t0\t1.0000\t0\tboth\tAG/GT\t-1\n"
                                    "chr2:11-90:-\tchr2\t10\t90\t-\tG2\t0\t5\t0.0000\t0\tnone\t.\tNA\n");
    WriteFile(folder + "3.tsv", header);
    const CommandOutput run =
        RunInFolder("python3 " + ShellQuote(kWorkflow + "scripts/merge_chunks.py") + " S.tsv 1.tsv 2.tsv 3.tsv");
    ASSERT_EQ(run.status, 0) << run.err;
    // 3 reads with shift 0 outweigh 1 with 2; a tie of -1 and 1 goes to -1, as seq --table breaks it.
    EXPECT_EQ(ReadFile(folder + "S.tsv"), header +
                                              "chr10:11-90:-\tchr10\t10\t90\t-\tH\t0\t0\tNA\t1\tnone\t.\tNA\n"
                                              "chr2:11-90:+\tchr2\t10\t90\t+\tG\t4\t3\t0.7273\t1\tboth\tAG/GT\t0\n"
                                              "chr2:11-90:-\tchr2\t10\t90\t-\tG2\t0\t5\t0.0000\t0\tnone\t.\tNA\n"
                                              "chr2:21-90:+\tchr2\t20\t90\t+\tG\t2\t0\t1.0000\t0\tboth\tAG/GT\t-1\n");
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
