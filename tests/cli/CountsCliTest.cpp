// tallowby-cli counts: the matrices of three samples' tables as R reads them for DESeq2 and edgeR
// (unique row names, whole-number counts, one column per sample), and the refusals on the command
// line.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kCounts = TALLOWBY_TEST_DATA "/counts/";

class CountsCliTest : public CliTestBase {
protected:
    // Every run uses the workspace ws; arguments are the counts options and the sample tables.
    CommandOutput Counts(const std::string& arguments) { return RunCli("--workspace ws counts " + arguments); }
};

TEST_F(CountsCliTest, MatricesReadInRAsCountData) {
    // The third sample is gzipped so the run reads a compressed table. Its column is still named
    // S3, with both suffixes dropped.
    ASSERT_EQ(RunInFolder("gzip -c " + ShellQuote(kCounts + "S3.tsv") + " > S3.tsv.gz").status, 0);
    // --out is a path prefix. The three matrices get the .bsj.tsv, .fsj.tsv and .ratio.tsv endings
    // under folder.
    const CommandOutput run = Counts("--out out/counts " + ShellQuote(kCounts + "S1.tsv") + " " +
                                     ShellQuote(kCounts + "S2.tsv") + " S3.tsv.gz");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "bsj\t" + folder + "out/counts.bsj.tsv\nfsj\t" + folder + "out/counts.fsj.tsv\nratio\t" +
                           folder + "out/counts.ratio.tsv\n");
    EXPECT_NE(run.err.find("status: Wrote the counts of 6 circRNAs in 3 samples."), std::string::npos) << run.err;
    // What a DESeq2 user does first: the sample columns as an integer matrix, the ids as row names.
    const std::string script =
        "b <- read.delim('out/counts.bsj.tsv', row.names = 1, check.names = FALSE);"
        "f <- read.delim('out/counts.fsj.tsv', row.names = 1, check.names = FALSE);"
        "r <- read.delim('out/counts.ratio.tsv', row.names = 1, check.names = FALSE);"
        "m <- as.matrix(b[, -(1:5)]);"
        "stopifnot(is.integer(m), is.integer(as.matrix(f[, -(1:5)])), is.numeric(as.matrix(r[, -(1:5)])),"
        "  identical(colnames(m), c('S1', 'S2', 'S3')), identical(rownames(b), rownames(r)));"
        "cat(rownames(m), sep = ' '); cat('\\n'); cat(colSums(m), sep = ' '); cat('\\n');"
        "cat(r['chr2:1001-2000:+', 'S3'], sum(is.na(r[, -(1:5)])), '\\n')";
    // R drops the first five columns after the row names, leaving one column per sample. It then
    // checks the types and prints the row names, the per-sample BSJ sums and one ratio cell.
    const CommandOutput r = RunInFolder("Rscript -e " + ShellQuote(script));
    ASSERT_EQ(r.status, 0) << r.err;
    // Row names come sorted as text, so chr10 precedes chr2. Both strands of chr2:1001-2000 stay
    // separate rows.
    EXPECT_EQ(r.out,
              "chr1:201-800:. chr10:9-20:+ chr10:501-900:- chr2:1001-2000:+ chr2:1001-2000:- chr2:1002-2000:+\n"
              "10 8 3\n"
              "1e-05 10 \n");
}

TEST_F(CountsCliTest, RefusalsAndWrongCommandLines) {
    // The header has every column but gene, and no data rows.
    WriteFile(folder + "S1.tsv", "circ_id\tchrom\tstart\tend\tstrand\tbsj\tfsj\n");
    const CommandOutput missingGene = Counts("--out counts S1.tsv");
    EXPECT_EQ(missingGene.status, 1);
    EXPECT_EQ(missingGene.err, "Tallowby-Error: " + folder +
                                   "S1.tsv is no read evidence table of `seq --table`: its header line lacks the "
                                   "column gene.\n");
    EXPECT_TRUE(missingGene.out.empty());
    // A refused table writes no matrix at all.
    EXPECT_FALSE(fs::exists(folder + "counts.bsj.tsv"));

    // Two tables from different folders share the file name S1.tsv, so both would give the sample
    // column S1.
    const CommandOutput sameName = Counts("--out counts " + ShellQuote(kCounts + "S1.tsv") + " S1.tsv");
    EXPECT_EQ(sameName.status, 1);
    EXPECT_NE(sameName.err.find("both give the sample name S1"), std::string::npos) << sameName.err;

    // The cases are no tables, no --out, and an empty --out. Each is refused while the command
    // line is read, with status 2.
    for (const char* arguments : {"--out counts", "S1.tsv", "--out '' S1.tsv"}) {
        const CommandOutput wrong = Counts(arguments);
        EXPECT_EQ(wrong.status, 2) << arguments;
        EXPECT_NE(wrong.err.find("counts"), std::string::npos) << wrong.err;
    }
}

}  // namespace
}  // namespace tallowby::test
