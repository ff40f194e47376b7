// The count matrix across samples: per-sample read evidence tables merged into one row per exact
// junction, in the circRNA table's order, with the refusals that keep a matrix's ids and columns
// sound, and the three files written whole or not at all.

#include "support/TestWorkspace.h"
#include "tools/CountMatrix.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Folder of the sample tables S1.tsv, S2.tsv and S3.tsv; the trailing slash lets a file name be
// appended directly.
const std::string kCounts = TALLOWBY_TEST_DATA "/counts/";
// Each matrix file is expected to open with these six junction columns, then one column per sample
// in the order the tables were given, each named by its sample name.
const std::string kHeader = "circ_id\tchrom\tstart\tend\tstrand\tgene\tS1\tS2\tS3\n";
// Header of the hand-made evidence tables below; it names bsj and fsj, which a table must hold, as
// the nofsj case shows.
const std::string kTableHeader =
    "circ_id\tchrom\tstart\tend\tstrand\tgene\tbsj\tfsj\tratio\tambiguous\tboundaries\tmotif\tshift\n";

class CountMatrixTest : public WorkspaceTest {
protected:
    // S1 and S2 as they stand, S3 gzip-compressed as S3.tsv.gz.
    std::vector<std::string> ThreeSamples() {
        // S3 is compressed into the workspace on each call, so every merge meets one gzip table;
        // calling this twice rewrites the same file.
        const std::string gzipped = workspace + "S3.tsv.gz";
        EXPECT_EQ(RunShell("gzip -c " + ShellQuote(kCounts + "S3.tsv") + " > " + ShellQuote(gzipped)).status, 0);
        return {kCounts + "S1.tsv", kCounts + "S2.tsv", gzipped};
    }
    // Keeps only the texts of Error messages the fake platform recorded, so other message kinds
    // never count toward the one-error rule of the refusal tests.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const RecordedMessage& message : platform->messages)
            if (message.kind == MessageKind::Error) errors.push_back(message.text);
        return errors;
    }
};

// Rows 1 base apart, or at one place on two strands, stay apart; chr10 sorts before chr2 (byte
// order); a sample's missing row is 0 in the counts and NA in the ratio; columns are found by name
// (S2 lists them in another order, with CR LF line ends); the gene is the first table's.
TEST_F(CountMatrixTest, MergesSamplesIntoOneRowPerExactJunction) {
    // ASSERT stops the test on nullopt, since every later line dereferences the matrix.
    std::optional<CountMatrix> matrix = MergeEvidenceTables(ThreeSamples());
    ASSERT_TRUE(matrix);
    // Ids give start + 1, so the row with start 200 is chr1:201-800. Byte order puts chr1 before
    // chr10 before chr2, and at chr2 1000 the + row before the - row. Ratio worked: chr2:1001 in
    // S1 has bsj 5 and fsj 10, so 2*5/(2*5+10) = 0.5; in S3, 2/(2+199998) = 0.00001.
    const struct {
        CountKind kind;
        std::string rows;
    } expected[] = {
        {CountKind::Bsj,
         "chr1:201-800:.\tchr1\t200\t800\t.\t.\t0\t0\t0\n"
         "chr10:9-20:+\tchr10\t8\t20\t+\tGENED\t0\t0\t2\n"
         "chr10:501-900:-\tchr10\t500\t900\t-\tGENEB\t3\t0\t0\n"
         "chr2:1001-2000:+\tchr2\t1000\t2000\t+\tGENEA\t5\t7\t1\n"
         "chr2:1001-2000:-\tchr2\t1000\t2000\t-\tGENEA-AS\t0\t1\t0\n"
         "chr2:1002-2000:+\tchr2\t1001\t2000\t+\tGENEA\t2\t0\t0\n"},
        {CountKind::Fsj,
         "chr1:201-800:.\tchr1\t200\t800\t.\t.\t4\t0\t0\n"
         "chr10:9-20:+\tchr10\t8\t20\t+\tGENED\t0\t0\t2\n"
         "chr10:501-900:-\tchr10\t500\t900\t-\tGENEB\t3\t0\t0\n"
         "chr2:1001-2000:+\tchr2\t1000\t2000\t+\tGENEA\t10\t0\t199998\n"
         "chr2:1001-2000:-\tchr2\t1000\t2000\t-\tGENEA-AS\t0\t1\t0\n"
         "chr2:1002-2000:+\tchr2\t1001\t2000\t+\tGENEA\t0\t0\t0\n"},
        {CountKind::Ratio,
         "chr1:201-800:.\tchr1\t200\t800\t.\t.\t0\tNA\tNA\n"
         "chr10:9-20:+\tchr10\t8\t20\t+\tGENED\tNA\tNA\t0.666667\n"
         "chr10:501-900:-\tchr10\t500\t900\t-\tGENEB\t0.666667\tNA\tNA\n"
         "chr2:1001-2000:+\tchr2\t1000\t2000\t+\tGENEA\t0.5\t1\t0.00001\n"
         "chr2:1001-2000:-\tchr2\t1000\t2000\t-\tGENEA-AS\tNA\t0.666667\tNA\n"
         "chr2:1002-2000:+\tchr2\t1001\t2000\t+\tGENEA\t1\tNA\tNA\n"},
    };
    // Each kind is compared on its own; the streamed number tells which kind failed.
    for (const auto& [kind, rows] : expected)
        EXPECT_EQ(CountMatrixText(*matrix, kind), kHeader + rows) << static_cast<int>(kind);
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 2 malformed lines of " + kCounts + "S2.tsv (first: line 5)."});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(CountMatrixTest, SampleNamesAreFileNamesWithoutTheirExtension) {
    // A trailing .gz goes first, then one extension more; a dot in a folder name, or a leading dot
    // as in .hidden, is not taken as an extension.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/data/S1.tsv", "S1"},       {"/data/S1.tsv.gz", "S1"}, {"S1", "S1"}, {"/a.b/liver.rep1.tsv", "liver.rep1"},
        {"/data/.hidden", ".hidden"}, {"/data/S2.gz", "S2"}};
    for (const auto& [path, name] : cases) EXPECT_EQ(SampleName(path), name) << path;
}

TEST_F(CountMatrixTest, RatioIsTwiceTheBackSplicesOverAllJunctionReads) {
    // The third value marks whether the sample had the row. Worked: {1, 1} gives 2/(2+1), printed
    // 0.666667; {0, 0} is NA even when present; for {4000000000, 1} the doubled count 8000000000
    // does not fit in 32 bits and the expected text is still 1.
    const struct {
        SampleCounts counts;
        const char* text;
    } cases[] = {{{0, 0, false}, "NA"},
                 {{0, 0, true}, "NA"},
                 {{0, 5, true}, "0"},
                 {{3, 0, true}, "1"},
                 {{1, 2, true}, "0.5"},
                 {{1, 1, true}, "0.666667"},
                 {{1, 199998, true}, "0.00001"},
                 {{4000000000ULL, 1, true}, "1"}};
    for (const auto& [counts, text] : cases)
        EXPECT_EQ(JunctionRatioText(counts), text) << counts.bsj << " " << counts.fsj;
}

// Each refusal names the file in one message and writes nothing; the files of an earlier run stay.
TEST_F(CountMatrixTest, RefusedTablesWriteNothing) {
    // The first run writes the files that every refusal must leave untouched; earlier keeps its
    // bsj matrix for comparison.
    const std::string prefix = workspace + "out/counts";
    ASSERT_TRUE(WriteCountMatrices({kCounts + "S1.tsv"}, prefix));
    const std::string earlier = ReadFile(prefix + ".bsj.tsv");
    const std::string row = "chr2:1001-2000:+\tchr2\t1000\t2000\t+\tGENEA\t5\t10\t0.5\t0\tboth\tAG/GT\t0\n";
    // Its file name gives the sample name S1 again, clashing with the first table of that case.
    WriteFile(workspace + "other/S1.tsv.gz", kTableHeader + row);
    WriteFile(workspace + "nofsj.tsv", "circ_id\tchrom\tstart\tend\tstrand\tgene\tbsj\n");
    WriteFile(workspace + "twice.tsv", kTableHeader + row + row);
    // An empty file has no header, so every required column is missing.
    WriteFile(workspace + "empty.tsv", "");
    // The sample name gene would repeat one of the six fixed column names.
    WriteFile(workspace + "gene.tsv", kTableHeader + row);
    const struct {
        std::vector<std::string> tables;
        std::string named;  // the file the message names
        std::string says;
    } cases[] = {
        {{kCounts + "S1.tsv", workspace + "other/S1.tsv.gz"}, workspace + "other/S1.tsv.gz", "sample name S1"},
        {{kCounts + "S2.tsv", workspace + "nofsj.tsv"}, workspace + "nofsj.tsv", "lacks the column fsj."},
        {{workspace + "twice.tsv"}, workspace + "twice.tsv", "chr2:1001-2000:+ twice (lines 2 and 3)"},
        {{workspace + "empty.tsv"}, workspace + "empty.tsv", "lacks the columns circ_id, chrom"},
        {{workspace + "gene.tsv"}, workspace + "gene.tsv", "sample name 'gene'"},
        {{workspace + "missing.tsv"}, workspace + "missing.tsv", "dosn't exists"},
    };
    // Messages are cleared per case, so the one-error count and the naming check see that case
    // alone; the bsj file must still hold the first run's text.
    for (const auto& [tables, named, says] : cases) {
        platform->messages.clear();
        EXPECT_FALSE(WriteCountMatrices(tables, prefix)) << named;
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << named;
        EXPECT_NE(errors[0].find(named), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(says), std::string::npos) << errors[0];
        EXPECT_EQ(ReadFile(prefix + ".bsj.tsv"), earlier) << named;
    }
    // No .part- file may remain in out after the refusals, so nothing written part way lingers
    // beside the kept matrices.
    for (const auto& entry : fs::directory_iterator(workspace + "out"))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
}

// A circ_id that names another junction than its line's columns would give two rows one id: the
// line is skipped, not trusted.
TEST_F(CountMatrixTest, LineWhoseIdNamesAnotherJunctionIsSkipped) {
    WriteFile(workspace + "S1.tsv", kTableHeader +
                                        "chr2:1001-2000:+\tchr2\t1001\t2000\t+\tG\t5\t10\t0.5\t0\tboth\tAG/GT\t0\n"
                                        "chr2:1002-2000:+\tchr2\t1001\t2000\t+\tG\t2\t0\t1\t0\tnone\t.\t0\n");
    std::optional<CountMatrix> matrix = MergeEvidenceTables({workspace + "S1.tsv"});
    ASSERT_TRUE(matrix);
    EXPECT_EQ(CountMatrixText(*matrix, CountKind::Bsj),
              "circ_id\tchrom\tstart\tend\tstrand\tgene\tS1\nchr2:1002-2000:+\tchr2\t1001\t2000\t+\tG\t2\n");
    EXPECT_EQ(platform->statuses,
              std::vector<std::string>{"Skipped 1 malformed lines of " + workspace + "S1.tsv (first: line 2)."});
}

TEST_F(CountMatrixTest, WritesTheThreeFilesIntoANewFolder) {
    const std::string prefix = workspace + "new/folder/counts";
    // The folders new/folder do not exist beforehand; writing creates them.
    std::optional<CountMatrixFiles> files = WriteCountMatrices(ThreeSamples(), prefix);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->bsj, prefix + ".bsj.tsv");
    EXPECT_EQ(platform->statuses.back(), "Wrote the counts of 6 circRNAs in 3 samples.");
    // A second merge of the same inputs gives the text each written file must equal byte for byte.
    std::optional<CountMatrix> matrix = MergeEvidenceTables(ThreeSamples());
    ASSERT_TRUE(matrix);
    EXPECT_EQ(ReadFile(files->bsj), CountMatrixText(*matrix, CountKind::Bsj));
    EXPECT_EQ(ReadFile(files->fsj), CountMatrixText(*matrix, CountKind::Fsj));
    EXPECT_EQ(ReadFile(files->ratio), CountMatrixText(*matrix, CountKind::Ratio));
    // Exactly three entries: no temporary is left beside the matrices.
    EXPECT_EQ(std::distance(fs::directory_iterator(workspace + "new/folder"), fs::directory_iterator()), 3);
}

TEST_F(CountMatrixTest, PrefixNamingAFolderIsRefused) {
    // The workspace path with its trailing slash and without it; both name a folder and each gives
    // exactly one error.
    for (const std::string& prefix : {workspace, workspace.substr(0, workspace.size() - 1)}) {
        platform->messages.clear();
        EXPECT_FALSE(WriteCountMatrices({kCounts + "S1.tsv"}, prefix));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find("names a folder"), std::string::npos);
    }
    // A prefix with an empty file part must not produce a hidden file such as workspace/.bsj.tsv.
    EXPECT_FALSE(fs::exists(workspace + ".bsj.tsv"));
}

}  // namespace
}  // namespace tallowby::test
