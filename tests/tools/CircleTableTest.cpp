// The circle table: every junction's circles as `site` finds them, laid out as BED blocks, with
// genes, type, strand, motif and boundaries; and the run that writes the four files whole or not
// at all, unattended.

#include "genome/AnnotationLoad.h"
#include "genome/AnnotationScan.h"
#include "genome/ReadProblems.h"
#include "site/JunctionCircles.h"
#include "site/ModelBuilder.h"
#include "site/SitePipeline.h"
#include "support/TestWorkspace.h"
#include "tools/CircleTable.h"
#include "tools/CircleTableLines.h"
#include "tools/PredictedJunctions.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kExamples = TALLOWBY_EXAMPLES "/";
const std::string kCiriQuant = TALLOWBY_TEST_DATA "/predictions/CIRIquant_hipk3_cflar.gtf";

PredictedJunction Junction(const std::string& chrom, int start, int end, char strand = '.', double reads = -1) {
    PredictedJunction junction;
    junction.chrom = chrom;
    junction.start = start;
    junction.end = end;
    junction.strand = strand;
    junction.reads = reads;
    return junction;
}

std::vector<std::string> EntryNames(const JunctionCircles& circles) {
    std::vector<std::string> names;
    for (const JunctionEntry& entry : circles.entries) names.push_back(entry.name);
    return names;
}

// The lines of a text whose first column is `first`.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& first) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(first + "\t", 0) == 0) lines.push_back(line);
    return lines;
}

class CircleTableTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        ResetAnnotationBlocks();
    }
    // A GTF table of the predictions, into the workspace's default folder.
    static CircleTableRequest GtfRequest(const std::string& predicted, const std::string& annotation) {
        CircleTableRequest request;
        request.predictedPath = predicted;
        request.annotationPath = annotation;
        request.annotationType = AnnotationType::Gtf;
        return request;
    }
    // The table of the CIRIquant calls of the example loci, into the workspace's default folder.
    CircleTableRun ExampleTable(AnnotationType type, const std::string& annotation, bool database = true) {
        CircleTableRequest request;
        request.predictedPath = kCiriQuant;
        request.annotationPath = kExamples + annotation;
        request.annotationType = type;
        if (database) request.database = DatabaseChoice{kExamples + "CFLAR_HIPK3.fa", DatabaseFormat::SingleFasta};
        return MakeCircleTable(request);
    }
};

// circHIPK3 and CFLAR-001's circle over three exons, in every annotation format of the examples.
TEST_F(CircleTableTest, KnownCirclesOfTheExampleLoci) {
    const struct {
        AnnotationType type;
        const char* file;
    } formats[] = {{AnnotationType::Gtf, "CFLAR_HIPK3.gtf"},
                   {AnnotationType::Gff3, "CFLAR_HIPK3.gff3"},
                   {AnnotationType::RefFlat, "CFLAR_HIPK3.refFlat.txt"}};
    for (const auto& format : formats) {
        CircleTableRun run = ExampleTable(format.type, format.file);
        ASSERT_EQ(run.outcome, TableOutcome::Written) << format.file;
        const std::string table = ReadFile(run.files.table);
        const std::vector<std::string> hipk3 = LinesStarting(table, "HIPK3:29741-30839:+");
        ASSERT_EQ(hipk3.size(), 1u) << format.file;
        EXPECT_EQ(hipk3[0],
                  "HIPK3:29741-30839:+\tHIPK3\t29740\t30839\t+\tHIPK3\texon\t5\t2\t1099,1099\t1099,1099\tAG/GT\t"
                  "both\t300\tCIRIquant")
            << format.file;
        // CFLAR-001's circle over three exons. refFlat lists the isoforms in another order, so
        // another isoform of the same circle comes first there.
        const std::vector<std::string> cflar = LinesStarting(ReadFile(run.files.bed), "CFLAR");
        const std::string first =
            format.type == AnnotationType::RefFlat ? "CFLAR_ENST00000443227" : "CFLAR_ENST00000309955";
        const std::string line = "CFLAR\t29273\t33731\tCFLAR:29274-33731:+|" + first +
                                 "\t165\t+\t29273\t29273\t0\t3\t55,50,82,\t0,3625,4376,";
        EXPECT_NE(std::find(cflar.begin(), cflar.end(), line), cflar.end()) << format.file;
        EXPECT_EQ(run.summary.junctions, 7u);
        EXPECT_EQ(run.summary.exonic, 7u);
        EXPECT_EQ(run.summary.skipped, 1u);  // the "##Sample" line
    }
}

// A batch's entries are those `site` lists for the same site, from a model loaded for the site.
TEST_F(CircleTableTest, EntriesAreTheSitesEntries) {
    std::optional<PredictedJunctions> read = ReadPredictedJunctions(kCiriQuant, {});
    ASSERT_TRUE(read);
    for (const char* chrom : {"CFLAR", "HIPK3"}) {
        AnnotationModel model;
        ASSERT_TRUE(LoadAnnotation(model, kExamples + "CFLAR_HIPK3.gff3", AnnotationType::Gff3, chrom,
                                   ChromosomePurpose::Site));
        const ChromosomeCircles circles(model, AnnotationType::Gff3, chrom);
        for (const PredictedJunction& junction : read->junctions) {
            if (junction.chrom != chrom) continue;
            const SiteStructures site =
                FindSiteStructures(model, AnnotationType::Gff3, {chrom, junction.start, junction.end});
            std::vector<std::string> names;
            for (const auto& [name, text] : site.structureByEntry) names.push_back(name);
            EXPECT_EQ(EntryNames(circles.Of(junction, nullptr)), names) << junction.start << "-" << junction.end;
        }
    }
}

class CircleLayout : public ::testing::Test {
protected:
    // A plus gene whose transcript T has UTR [100,150), CDS [150,200), CDS [300,400), UTR [500,600);
    // and a minus gene (an antisense one) with transcript A: UTR [120,180), UTR [300,350).
    void SetUp() override {
        ModelBuilder model(annotation, "c");
        model.AddGene("G", 100, 600);
        model.AddTranscript("T", {Utr5(100, 150), Cds(150, 200), Cds(300, 400), Utr3(500, 600)});
        model.AddGene("AS", 120, 560, false);
        model.AddTranscript("A", {{120, 180, kTypeUtr, false}, {300, 350, kTypeUtr, false}}, false);
    }
    JunctionCircles Of(int start, int end, char strand = '.') {
        return ChromosomeCircles(annotation, AnnotationType::Gtf, "c").Of(Junction("c", start, end, strand), nullptr);
    }
    AnnotationModel annotation;
};

std::string Blocks(const JunctionEntry& entry) {
    std::string text;
    for (const CircleBlock& block : entry.blocks)
        text += std::to_string(block.offset) + "+" + std::to_string(block.length) + " ";
    return text;
}

TEST_F(CircleLayout, BlocksLeaveOutInnerIntronsAndKeepTheEnds) {
    // On exon boundaries: the exonic pieces only, the touching UTR and CDS joined.
    JunctionCircles exons = Of(100, 400, '+');
    ASSERT_EQ(EntryNames(exons), (std::vector<std::string>{"A", "T"}));
    EXPECT_EQ(Blocks(exons.entries[1]), "0+100 200+100 ");
    EXPECT_EQ(exons.entries[1].length, 300);
    EXPECT_EQ(exons.entries[1].spliced, 200);
    EXPECT_TRUE(exons.entries[1].exonic);
    EXPECT_EQ(exons.type, JunctionType::Exon);
    EXPECT_EQ(exons.boundaries, BoundaryMatch::Both);
    // Starting inside an intron: the intronic piece stays in the first block.
    JunctionCircles intronStart = Of(250, 550, '+');
    EXPECT_EQ(Blocks(intronStart.entries[1]), "0+150 250+50 ");
    EXPECT_FALSE(intronStart.entries[1].exonic);
    EXPECT_EQ(intronStart.boundaries, BoundaryMatch::None);
    // Wholly inside an intron: one block, the whole junction.
    JunctionCircles inside = Of(420, 480, '+');
    ASSERT_EQ(EntryNames(inside), std::vector<std::string>{"T"});
    EXPECT_EQ(Blocks(inside.entries[0]), "0+60 ");
    EXPECT_EQ(inside.entries[0].spliced, 60);
    EXPECT_EQ(inside.type, JunctionType::Intron);
    // Past the gene: intergenic pieces kept at the end.
    JunctionCircles past = Of(300, 700, '+');
    EXPECT_EQ(Blocks(past.entries[1]), "0+100 200+200 ");  // the UTR 500-600 and the stretch past it joined
    EXPECT_EQ(past.boundaries, BoundaryMatch::Start);
    EXPECT_EQ(Of(650, 700).type, JunctionType::Intergenic);
    EXPECT_EQ(Of(650, 700).strand, '.');
    EXPECT_EQ(Of(200, 600).boundaries, BoundaryMatch::End);
}

// The antisense gene's circle stays in the table's counts, but a plus-strand junction gets no BED,
// GTF or FASTA line for it; a junction without a strand takes that of its isoforms when they agree.
TEST_F(CircleLayout, OtherStrandCirclesStayInTheCountsOnly) {
    JunctionCircles plus = Of(100, 400, '+');
    EXPECT_EQ(plus.genes, (std::vector<std::string>{"AS", "G"}));
    EXPECT_EQ(plus.isoforms, 2);
    EXPECT_TRUE(plus.entries[0].otherStrand);
    EXPECT_FALSE(plus.entries[1].otherStrand);
    EXPECT_EQ(LinesStarting(CircleBedLines(plus), "c").size(), 1u);
    EXPECT_EQ(CircleGtfLines(plus).find("|A\""), std::string::npos);
    EXPECT_NE(CircleTableLine(plus, PredictTool::Bed).find("\tAS,G\texon\t2\t2\t300,300\t"), std::string::npos);
    EXPECT_EQ(Of(420, 480).strand, '+');  // only T gives a circle there
    EXPECT_EQ(Of(100, 400).strand, '.');  // T and A disagree
    EXPECT_EQ(LinesStarting(CircleBedLines(Of(100, 400)), "c").size(), 2u);
}

TEST_F(CircleLayout, LinesOfTheFourFiles) {
    JunctionCircles circles = Of(120, 350, '-');
    circles.junction.reads = 2300;
    circles.motif = "AC/CT";
    EXPECT_EQ(CircleTableLine(circles, PredictTool::FindCirc),
              "c:121-350:-\tc\t120\t350\t-\tAS,G\texon\t2\t2\t230,230\t110,130\tAC/CT\tboth\t2300\tfind_circ\n");
    // Only A lies on the minus strand; the score is capped at 1000.
    EXPECT_EQ(CircleBedLines(circles), "c\t120\t350\tc:121-350:-|A\t1000\t-\t120\t120\t0\t2\t60,50,\t0,180,\n");
    const std::string attributes =
        "gene_id \"AS\"; transcript_id \"c:121-350:-|A\"; gene_name \"AS\"; circ_id \"c:121-350:-\";";
    EXPECT_EQ(CircleGtfLines(circles),
              "c\ttallowby\ttranscript\t121\t350\t.\t-\t.\t" + attributes + " isoforms \"A\";\n" +
                  "c\ttallowby\texon\t121\t180\t.\t-\t.\t" + attributes + " exon_number \"2\";\n" +
                  "c\ttallowby\texon\t301\t350\t.\t-\t.\t" + attributes + " exon_number \"1\";\n");
    // The blocks joined and read on the minus strand, case kept.
    std::string sequence(400, 'N');
    for (int i = 120; i < 180; ++i) sequence[static_cast<size_t>(i)] = i < 140 ? 'a' : 'C';
    for (int i = 300; i < 350; ++i) sequence[static_cast<size_t>(i)] = 'G';
    const std::string bases = std::string(50, 'C') + std::string(40, 'G') + std::string(20, 't');
    EXPECT_EQ(CircleFastaRecords(circles, sequence),
              ">c:121-350:-|A\n" + bases.substr(0, 60) + "\n" + bases.substr(60) + "\n");
    circles.junction.reads = -1;
    EXPECT_NE(CircleTableLine(circles, PredictTool::Bed).find("\tboth\t.\tbed\n"), std::string::npos);
    circles.junction.reads = 2.5;
    EXPECT_NE(CircleTableLine(circles, PredictTool::CiriQuant).find("\tboth\t2.5\tCIRIquant\n"), std::string::npos);
}

// The motif is read as Site Info reads the bases beside the ends, soft-masked bases upper-cased.
TEST(JunctionMotifs, AreTheBasesBesideTheEnds) {
    const std::string sequence = "ccagacgtgtcc";
    EXPECT_EQ(JunctionMotif(sequence, Junction("c", 4, 8)), "AG/GT");
    EXPECT_EQ(JunctionMotif(sequence, Junction("c", 1, 8)), "none/GT");
    EXPECT_EQ(JunctionMotif(sequence, Junction("c", 4, 10)), "AG/none");
    EXPECT_EQ(JunctionMotif(sequence, Junction("c", 4, 13)), "");  // beyond the sequence
}

TEST_F(CircleTableTest, UnannotatedChromosomesKeepTheirRowsAndAreNamedOnce) {
    WriteFile(workspace + "j.bed", "chrM\t10\t90\nchrM\t20\t90\nHIPK3\t29740\t30839\t.\t300\t+\nchrUn\t5\t50\n");
    CircleTableRun run = MakeCircleTable(GtfRequest(workspace + "j.bed", kExamples + "CFLAR_HIPK3.gtf"));
    ASSERT_EQ(run.outcome, TableOutcome::Written);
    EXPECT_EQ(run.files.table, workspace + "output/circles/j/circles.tsv");
    EXPECT_EQ(run.files.fasta, "");
    const std::string table = ReadFile(run.files.table);
    EXPECT_EQ(LinesStarting(table, "chrM:11-90:.")[0],
              "chrM:11-90:.\tchrM\t10\t90\t.\t.\tunannotated\t0\t0\t.\t.\t.\tnone\t.\tbed");
    EXPECT_NE(LinesStarting(table, "HIPK3:29741-30839:+")[0].find("\t.\tboth\t300\tbed"), std::string::npos);
    EXPECT_EQ(run.summary.unannotated, 3u);
    EXPECT_EQ(CircleTableSummaryText(run.summary),
              "Read 4 junctions (0 skipped): 1 exonic, 0 intronic, 0 intergenic, 3 unannotated; 2 circles.");
    EXPECT_EQ(platform->statuses.back(), CircleTableSummaryText(run.summary));
    EXPECT_NE(std::find(platform->statuses.begin(), platform->statuses.end(),
                        "3 junctions lie on chromosomes the annotation lacks (chrM, chrUn): listed as unannotated, "
                        "without circles."),
              platform->statuses.end());
    EXPECT_TRUE(platform->messages.empty());
}

// Malformed annotation lines are said once, counted once each, also in a chromosome whose lines
// stand in two blocks and is built again whole; a chromosome without junctions counts none.
TEST_F(CircleTableTest, MalformedAnnotationLinesAreCountedOnce) {
    WriteFile(workspace + "scattered.gtf",
              "c1\tt\texon\t101\t200\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\"; gene_name \"GA\";\n"
              "c1\tt\texon\tx\t10\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n"
              "c2\tt\texon\t1\t10\t.\t+\t.\tgene_id \"B\"; transcript_id \"B1\";\n"
              "c3\tt\texon\t9\t5\t.\t+\t.\tgene_id \"C\"; transcript_id \"C1\";\n"
              "c1\tt\texon\t301\t400\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n"
              "c1\tt\texon\t30\t20\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n");
    WriteFile(workspace + "j.bed", "c1\t100\t400\t.\t7\t+\nc2\t0\t10\t.\t3\t+\n");
    CircleTableRun run = MakeCircleTable(GtfRequest(workspace + "j.bed", workspace + "scattered.gtf"));
    ASSERT_EQ(run.outcome, TableOutcome::Written);
    const std::string skipped = SkippedLinesText({2, 2}, workspace + "scattered.gtf");
    EXPECT_EQ(std::count(platform->statuses.begin(), platform->statuses.end(), skipped), 1);
    // c1 was built whole: its circle runs over both of its exons.
    const std::vector<std::string> c1 = LinesStarting(ReadFile(run.files.table), "c1:101-400:+");
    ASSERT_EQ(c1.size(), 1u);
    EXPECT_NE(c1[0].find("\tGA\texon\t1\t1\t300\t200\t"), std::string::npos) << c1[0];
}

TEST_F(CircleTableTest, JunctionsUnderTheMinimumAreLeftOutAndCounted) {
    CircleTableRequest request;
    request.predictedPath = kCiriQuant;
    request.annotationPath = kExamples + "CFLAR_HIPK3.gtf";
    request.annotationType = AnnotationType::Gtf;
    request.minReads = 5;
    request.outputFolder = workspace + "five";
    CircleTableRun run = MakeCircleTable(request);
    ASSERT_EQ(run.outcome, TableOutcome::Written);
    EXPECT_EQ(run.files.folder, workspace + "five/");
    EXPECT_EQ(run.summary.junctions, 3u);
    EXPECT_EQ(run.summary.skipped, 5u);  // the comment line and four junctions of 2 or 4 reads
}

// Cancelled or failed, a run leaves none of the four files, and what an earlier run wrote stays.
TEST_F(CircleTableTest, ACancelledRunLeavesNoFileOfTheFour) {
    const std::string folder = workspace + "output/circles/CIRIquant_hipk3_cflar/";
    WriteFile(folder + "circles.tsv", "earlier\n");
    std::atomic<bool> cancel{true};
    CircleTableRequest request;
    request.predictedPath = kCiriQuant;
    request.annotationPath = kExamples + "CFLAR_HIPK3.gtf";
    request.annotationType = AnnotationType::Gtf;
    request.database = DatabaseChoice{kExamples + "CFLAR_HIPK3.fa", DatabaseFormat::SingleFasta};
    size_t reports = 0;
    CircleTableRun run = MakeCircleTable(request, {[&](size_t, size_t) { ++reports; }, &cancel});
    EXPECT_EQ(run.outcome, TableOutcome::Cancelled);
    EXPECT_EQ(reports, 0u);
    EXPECT_EQ(ReadFile(folder + "circles.tsv"), "earlier\n");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"circles.tsv"});
    EXPECT_TRUE(platform->messages.empty());
    // Not cancelled, the same run reports its progress and writes the four.
    cancel = false;
    run =
        MakeCircleTable(request, {[&](size_t done, size_t total) { reports += done == total && total == 7; }, &cancel});
    EXPECT_EQ(run.outcome, TableOutcome::Written);
    EXPECT_EQ(reports, 1u);
    for (const char* name : {"circles.tsv", "circles.bed", "circles.gtf", "circles.fa"})
        EXPECT_TRUE(fs::is_regular_file(folder + name)) << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
    // A later run without a database leaves no FASTA of the earlier one beside its table.
    request.database.reset();
    ASSERT_EQ(MakeCircleTable(request).outcome, TableOutcome::Written);
    EXPECT_FALSE(fs::exists(folder + "circles.fa"));
}

TEST_F(CircleTableTest, AFolderThatCannotBeMadeIsReportedAndNothingIsWritten) {
    WriteFile(workspace + "plain", "a file, not a folder\n");
    CircleTableRequest request;
    request.predictedPath = kCiriQuant;
    request.annotationPath = kExamples + "CFLAR_HIPK3.gtf";
    request.annotationType = AnnotationType::Gtf;
    request.outputFolder = workspace + "plain/tables";
    EXPECT_EQ(MakeCircleTable(request).outcome, TableOutcome::Failed);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "Failed to write " + workspace + "plain/tables/.");
    // A wrong annotation type is refused before anything is read.
    platform->Clear();
    request.outputFolder = workspace + "t";
    request.annotationType = AnnotationType::Gff3;
    EXPECT_EQ(MakeCircleTable(request).outcome, TableOutcome::Failed);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text,
              "The gff3 annotation file should be *.gff3. Your input annotation file is *.gtf, please check the file "
              "type.");
    EXPECT_FALSE(fs::exists(workspace + "t"));
}

}  // namespace
}  // namespace tallowby::test
