// Reading the junctions of prediction files: each program's columns and coordinates, the format
// told from the file, each junction once, and the lines skipped said once.

#include "support/TestWorkspace.h"
#include "tools/JunctionLines.h"
#include "tools/PredictedJunctions.h"
#include "tools/PredictionFormat.h"

namespace tallowby::test {
namespace {

// The trailing slash lets file names be appended directly.
const std::string kPredictions = TALLOWBY_TEST_DATA "/predictions/";

// The junction text is checked only when kind is Junction.
struct LineCase {
    PredictTool tool;
    const char* line;
    LineKind kind;
    const char* junction;  // "chrom start end strand reads" for a Junction line
};

class JunctionLinesOfTools : public ::testing::TestWithParam<LineCase> {};

// Reads are scaled by 1000 and truncated, so fractional counts compare exactly: 2.5 becomes
// "2500". A junction without reads shows "none".
std::string Described(const PredictedJunction& j) {
    return j.chrom + " " + std::to_string(j.start) + " " + std::to_string(j.end) + " " + j.strand + " " +
           (j.HasReads() ? std::to_string(static_cast<long long>(j.reads * 1000)) : "none");
}

// Every program's coordinates come out 0-based start, 1-based end; reads ×1000 in the description.
TEST_P(JunctionLinesOfTools, ReadTheirProgramsColumns) {
    // A reader is made for one tool; Read fills the junction and returns the line's kind.
    JunctionLines lines(GetParam().tool);
    PredictedJunction junction;
    ASSERT_EQ(lines.Read(GetParam().line, junction), GetParam().kind) << GetParam().line;
    if (GetParam().kind == LineKind::Junction) {
        EXPECT_EQ(Described(junction), GetParam().junction);
    }
}

constexpr PredictTool kFindCirc = PredictTool::FindCirc, kCiri = PredictTool::Ciri,
                      kCircExplorer = PredictTool::CircExplorer, kCiriQuant = PredictTool::CiriQuant,
                      kBed = PredictTool::Bed;
constexpr LineKind kJunction = LineKind::Junction, kMalformed = LineKind::Malformed;

// 1-based starts (CIRI2, CIRIquant) lose one: 162432 → 162431, so a start of 0 is malformed there.
// Missing reads or strand columns, non-numbers, zero-length or reversed spans, an empty
// chromosome, a strand "plus" and an end past 3e9 all give Malformed.
INSTANTIATE_TEST_SUITE_P(
    Lines, JunctionLinesOfTools,
    ::testing::Values(
        // find_circ: BED columns as given, reads in column 5, strand in 6, category last.
        LineCase{kFindCirc,
                 "chr2\t40655612\t40657441\tHeartF_rep1_circ_012883\t2300\t-\t658\t40\t40\t4999624\t0\tunknown\t2300\t0"
                 "\t0\t1\tGTAG\tNA\tANCHOR_UNIQUE,CANONICAL,CIRCULAR,PERFECT,UNAMBIGUOUS",
                 kJunction, "chr2 40655612 40657441 - 2300000"},
        LineCase{
            kFindCirc,
            "chr15\t64792365\t64915025\tn\t23\t+\t19\t40\t40\t529\t0\tunknown\t23\t0\t0\t1\tGTAG\tNA\tANCHOR_UNIQUE,"
            "CANONICAL,LINEAR,PERFECT,UNAMBIGUOUS",
            LineKind::Linear, ""},
        LineCase{kFindCirc, "# chrom\tstart\tend\tname\tn_reads\tstrand\tcategory", LineKind::Header, ""},
        LineCase{kFindCirc, "# a note", LineKind::Comment, ""},
        LineCase{kFindCirc, "chr1\t10\t20\tn\tmany\t+\tCIRCULAR", kMalformed, ""},
        LineCase{kFindCirc, "chr1\t10\t20\tn\t3", kMalformed, ""},
        // CIRI2: 1-based start in column 3, strand in column 11.
        LineCase{kCiri, "chr9:162432|172172\tchr9\t162432\t172172\t5\t5_5_0\t30\t0.25\texon\tENSG00000172785.17,\t-",
                 kJunction, "chr9 162431 172172 - 5000"},
        LineCase{kCiri, "circRNA_ID\tchr\tcircRNA_start\tcircRNA_end\t#junction_reads", LineKind::Header, ""},
        LineCase{kCiri, "x\tchr9\t0\t10\t5\t.\t.\t.\t.\t.\t+", kMalformed, ""},
        LineCase{kCiri, "x\tchr9\t1\t10\t5\t.\t.\t.\t.\t.", kMalformed, ""},
        // CIRCexplorer: BED columns 1-3 and 6, reads in column 13.
        LineCase{kCircExplorer,
                 "chr21\t16386664\t16415895\tcircular_RNA/518\t0\t-\t16386664\t16386664\t0,0,0\t2\t123,80\t0,29151\t518"
                 "\tcircRNA\tNRIP1\tNM_003489\t3,2\tchr21:16340847-16386664|chr21:16415895-16437065",
                 kJunction, "chr21 16386664 16415895 - 518000"},
        LineCase{kCircExplorer, "chr21\t16386664\t16415895\tc\t0\t-\t1\t1\t0\t2\t123,80\t0,29151", kMalformed, ""},
        // CIRIquant: circRNA lines, 1-based, reads in bsj (not always whole).
        LineCase{kCiriQuant,
                 "chr1\tCIRIquant\tcircRNA\t1223245\t1223968\t0.020\t-\t.\tcirc_id \"chr1:1223245|1223968\"; "
                 "circ_type \"exon\"; bsj 2.500; fsj 25.000;",
                 kJunction, "chr1 1223244 1223968 - 2500"},
        LineCase{kCiriQuant, "chr1\tCIRIquant\tcircRNA\t5\t9\t.\t+\t.\tcirc_id \"x\";", kJunction, "chr1 4 9 + none"},
        LineCase{kCiriQuant, "chr1\tCIRIquant\texon\t5\t9\t.\t+\t.\tbsj 2;", kMalformed, ""},
        LineCase{kCiriQuant, "##Sample: x", LineKind::Comment, ""},
        // BED3 to BED12: strand and score when given.
        LineCase{kBed, "chr1\t100\t200", kJunction, "chr1 100 200 . none"},
        LineCase{kBed, "chr1\t100\t200\tname\t7\t-\t100\t100\t0\t1\t100,\t0,", kJunction, "chr1 100 200 - 7000"},
        LineCase{kBed, "chr1\t100\t200\tname\t.\t+", kJunction, "chr1 100 200 + none"},
        LineCase{kBed, "track name=junctions", LineKind::Header, ""}, LineCase{kBed, "chr1\t200\t200", kMalformed, ""},
        LineCase{kBed, "chr1\t300\t200", kMalformed, ""}, LineCase{kBed, "chr1\t-1\t200", kMalformed, ""},
        LineCase{kBed, "\t1\t200", kMalformed, ""}, LineCase{kBed, "chr1\t1\t200\tn\t1\tplus", kMalformed, ""},
        LineCase{kBed, "chr1\t1\t3000000000", kMalformed, ""}));

struct FormatCase {
    const char* file;
    PredictTool tool;
};

class RealFilesFormat : public ::testing::TestWithParam<FormatCase> {};

// The programs' real files are told apart by their headers or first lines.
TEST_P(RealFilesFormat, IsToldFromTheFile) {
    // Lines are fed one at a time until Take reports the format settled.
    PredictionFormatGuess guess;
    const std::string text = ReadFile(kPredictions + GetParam().file);
    size_t at = 0;
    bool settled = false;
    while (!settled && at < text.size()) {
        size_t feed = text.find('\n', at);
        settled = guess.Take(std::string_view(text).substr(at, feed - at));
        at = feed + 1;
    }
    ASSERT_TRUE(guess.Tool().has_value());
    // Names are compared as strings so a failure prints readable tools.
    EXPECT_EQ(PredictToolName(*guess.Tool()), std::string(PredictToolName(GetParam().tool)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RealFilesFormat,
    ::testing::Values(FormatCase{"ENCODE_HeartF_rep1_sites.bed", PredictTool::FindCirc},
                      FormatCase{"find_circ_test_cdr1as_reference.bed", PredictTool::FindCirc},
                      FormatCase{"HEK_riborezo_CIRI_sites_chr9.txt", PredictTool::Ciri},
                      FormatCase{"CIRCexplorer_output_example_first_release.txt", PredictTool::CircExplorer},
                      FormatCase{"CIRCexplorer_output_example.txt", PredictTool::CircExplorer},
                      FormatCase{"CIRCexplorer2_test_circ_fusion_chr21.txt", PredictTool::CircExplorer},
                      FormatCase{"CIRIquant_hipk3_cflar.gtf", PredictTool::CiriQuant}));

class PredictedJunctionsTest : public WorkspaceTest {
protected:
    // Writes the text into the workspace and returns its full path.
    std::string File(const std::string& name, const std::string& text) {
        WriteFile(workspace + name, text);
        return workspace + name;
    }
};

TEST_F(PredictedJunctionsTest, FindCircKeepsTheCircularJunctionsInTableOrder) {
    // An empty tool makes the format be guessed from the file.
    std::optional<PredictedJunctions> read = ReadPredictedJunctions(kPredictions + "ENCODE_HeartF_rep1_sites.bed", {});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tool, PredictTool::FindCirc);
    std::vector<std::string> found;
    // Junctions come out in JunctionBefore order, with chromosomes compared by bytes.
    for (const PredictedJunction& j : read->junctions) found.push_back(Described(j));
    // chr15 before chr2: byte order.
    EXPECT_EQ(found, (std::vector<std::string>{"chr15 64791491 64792365 + 33000", "chr2 40655612 40657441 - 2300000",
                                               "chr2 40655612 40657444 - 14892000", "chr2 40655614 40657441 - 41000"}));
    EXPECT_EQ(read->skips.linear.count, 28u);
    EXPECT_EQ(read->skips.comments.count, 0u);  // its "# chrom" line is its header
    EXPECT_EQ(SkippedPredictionText(read->skips, "f.bed"),
              "Skipped 28 lines of f.bed (first: line 3): 28 linear junctions.");
}

// Each real file must give its known junction count, with no malformed line, sorted, and with no
// message.
TEST_F(PredictedJunctionsTest, RealFilesGiveEveryJunctionOnce) {
    struct Count {
        const char* file;
        size_t junctions;
    };
    for (const Count& c :
         {Count{"HEK_riborezo_CIRI_sites_chr9.txt", 227}, Count{"CIRCexplorer2_test_circ_fusion_chr21.txt", 250},
          Count{"CIRCexplorer_output_example_first_release.txt", 10}, Count{"find_circ_test_cdr1as_reference.bed", 1},
          Count{"CIRIquant_hipk3_cflar.gtf", 7}}) {
        std::optional<PredictedJunctions> read = ReadPredictedJunctions(kPredictions + c.file, {});
        ASSERT_TRUE(read) << c.file;
        EXPECT_EQ(read->junctions.size(), c.junctions) << c.file;
        EXPECT_EQ(read->skips.malformed.count, 0u) << c.file;
        EXPECT_TRUE(std::is_sorted(read->junctions.begin(), read->junctions.end(), JunctionBefore)) << c.file;
    }
    EXPECT_TRUE(platform->messages.empty());
}

// CIRCexplorer lists a junction once per isoform: it counts once, its reads not summed. The same
// place on the other strand is another junction.
TEST_F(PredictedJunctionsTest, AJunctionListedTwiceCountsOnceWithItsFirstReads) {
    // Both lines share place and strand and differ only in reads (7, then 9). The first is kept
    // and the second is counted in repeated, while the minus-strand line stays its own junction.
    const std::string line = "chr1\t100\t900\tc\t0\t+\t100\t100\t0,0,0\t1\t800\t0\t";
    std::optional<PredictedJunctions> read = ReadPredictedJunctions(
        File("twice.txt", line + "7\tcircRNA\tG\tNM_1\n" + line + "9\tcircRNA\tG\tNM_2\n" +
                              "chr1\t100\t900\tc\t0\t-\t100\t100\t0,0,0\t1\t800\t0\t3\tcircRNA\tG\tNM_3\n"),
        PredictTool::CircExplorer);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->junctions.size(), 2u);
    EXPECT_EQ(Described(read->junctions[0]), "chr1 100 900 + 7000");
    EXPECT_EQ(Described(read->junctions[1]), "chr1 100 900 - 3000");
    EXPECT_EQ(read->repeated, 1u);
}

TEST_F(PredictedJunctionsTest, SkippedLinesAreCountedByKindAndSaidOnce) {
    std::optional<PredictedJunctions> read = ReadPredictedJunctions(
        File("mixed.bed", "# made by hand\n\nchr1\t1\t10\nchr1\tx\t10\n#\nchr2\t5\t2\nchr1\t3\t9\n"), PredictTool::Bed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->junctions.size(), 2u);
    EXPECT_EQ(SkippedPredictionText(read->skips, "m.bed"),
              "Skipped 4 lines of m.bed (first: line 1): 2 malformed, 2 comment lines.");
    PredictionSkips onlyMalformed;
    // Add takes a line number; the first one added, 4, stays the reported first line.
    onlyMalformed.malformed.Add(4);
    onlyMalformed.malformed.Add(6);
    EXPECT_EQ(SkippedPredictionText(onlyMalformed, "m.bed"), "Skipped 2 malformed lines of m.bed (first: line 4).");
    // With no skips there is nothing to say, so the text is empty.
    EXPECT_EQ(SkippedPredictionText({}, "m.bed"), "");
}

TEST_F(PredictedJunctionsTest, FilesThatCannotBeReadAreRefusedNamingTheFile) {
    // A missing file and files fitting no format, including an empty one, are refused. So is a
    // forced CIRI file whose only line is malformed, with its skip text appended to the message.
    EXPECT_FALSE(ReadPredictedJunctions(workspace + "none.bed", {}));
    EXPECT_FALSE(ReadPredictedJunctions(File("words.txt", "these are\tno junctions\tat all\n"), {}));
    EXPECT_FALSE(ReadPredictedJunctions(File("empty.txt", ""), {}));
    EXPECT_FALSE(ReadPredictedJunctions(File("ciri.txt", "id\tchr1\tx\t9\t5\n"), PredictTool::Ciri));
    ASSERT_EQ(platform->messages.size(), 4u);
    EXPECT_EQ(platform->messages[0].text, "The input circle file " + workspace + "none.bed dosn't exists.");
    const std::string formats =
        " fits none of the formats read: find_circ's sites.bed (a \"# chrom\" header or a last column of CIRCULAR or "
        "LINEAR categories), CIRI2's table (a header starting \"circRNA_ID\"), CIRCexplorer's circularRNA_known.txt "
        "(BED12 with the reads in column 13), CIRIquant's GTF (circRNA lines) or BED3 to BED12 (chromosome, start, "
        "end).";
    EXPECT_EQ(platform->messages[1].text, "The predicted circle file " + workspace + "words.txt" + formats);
    EXPECT_EQ(platform->messages[2].text, "The predicted circle file " + workspace + "empty.txt" + formats);
    EXPECT_EQ(platform->messages[3].text, "No junction of " + workspace + "ciri.txt could be read as CIRI output: " +
                                              "Skipped 1 malformed lines of " + workspace +
                                              "ciri.txt (first: line 1).");
    // Every refusal is posted as an Error.
    for (const auto& message : platform->messages) EXPECT_EQ(message.kind, MessageKind::Error);
    // A file of comments and headers only holds no junction, and that is no error.
    std::optional<PredictedJunctions> none = ReadPredictedJunctions(File("header.txt", "circRNA_ID\tchr\n"), {});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->junctions.empty());
}

}  // namespace
}  // namespace tallowby::test
