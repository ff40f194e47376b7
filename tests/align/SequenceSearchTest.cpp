// The sequence search with the real blastn: reads of the example loci through the query checks,
// blastn on one FASTA database and on a chromosome set, and the sites found.

#include "align/BlastTestSupport.h"
#include "align/QueryFasta.h"
#include "align/ResultPositions.h"
#include "align/SampleTable.h"
#include "align/SequenceBlast.h"
#include "align/SequenceDraw.h"
#include "align/SequenceInfoFiles.h"
#include "align/SequenceSites.h"
#include "align/SequenceTestSupport.h"
#include "genome/LineReader.h"
#include "support/TestWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace tallowby::test {
namespace {

namespace fs = std::filesystem;

const std::string kExampleFasta = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa";
const std::string kExampleGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
const std::string kExampleGff3 = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gff3";

class SequenceSearch : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        fs::create_directories(workspace + "output/blast_result");
        fs::create_directories(workspace + "database");
    }

    // A BLAST database of the example loci made by the real makeblastdb; its path.
    std::string BuildDatabase(const std::string& name = "CFLAR_HIPK3.fa", const std::string& text = "") {
        std::string path = workspace + "database/" + name;
        WriteFile(path, text.empty() ? ReadFile(kExampleFasta) : text);
        EXPECT_EQ(RunShell("makeblastdb -in " + ShellQuote(path) + " -dbtype nucl -parse_seqids").status, 0);
        return path;
    }

    SequenceDrawRequest Request(const std::string& queryText, const std::string& database,
                                DatabaseFormat format = DatabaseFormat::SingleFasta) {
        SequenceDrawRequest request;
        request.blast.queryText = queryText;
        request.blast.database = {database, format};
        request.blast.toolPaths.blastPathMode = BlastLocation::SearchPath;
        request.annotationPath = kExampleGtf;
        request.annotationType = AnnotationType::Gtf;
        return request;
    }

    bool Search(const SequenceDrawRequest& request) {
        return DrawSequenceQueries(results, model, session.sequenceReference, session.chromosomeLengths, request);
    }

    // "circle CHROM:START..END QUERY SHIFT" and "linear CHROM:START..END QUERY" lines, as the CLI prints them.
    std::vector<std::string> SiteLines() const {
        std::vector<std::string> lines;
        for (const auto& [key, ids] : results.circleSites)
            for (const CircleId& id : ids) {
                const std::string& query = results.circles.at(id).headHits[0].qseqid;
                lines.push_back("circle " + key.chrom + ":" + std::to_string(key.start) + ".." +
                                std::to_string(key.end) + " " + query + " " +
                                std::to_string(results.junctionShifts.at({key, query})));
            }
        for (const auto& [key, chains] : results.linearSites)
            for (const HitChain& chain : chains)
                lines.push_back("linear " + key.chrom + ":" + std::to_string(key.start) + ".." +
                                std::to_string(key.end) + " " + chain[0].qseqid);
        return lines;
    }

    // Everything a search leaves for the result window and its drawings: the site lines, every
    // piece with its adjusted coordinates, and the info files of each circle site's drawing.
    std::string Snapshot() const {
        std::string text;
        for (const std::string& line : SiteLines()) text += line + "\n";
        auto add = [&text](const HitChain& pieces) {
            for (const BlastHit& hit : pieces)
                text += hit.qseqid + " " + std::to_string(hit.adjQStart) + "-" + std::to_string(hit.adjQEnd) + " " +
                        std::to_string(hit.adjSStart) + "-" + std::to_string(hit.adjSEnd) + "\n";
        };
        for (const auto& [id, circle] : results.circles) {
            add(circle.headHits);
            add(circle.tailHits);
        }
        for (const auto& [key, chains] : results.linearSites)
            for (const HitChain& chain : chains) add(chain);
        for (const SiteKey& site : CirclePositions(results)) {
            const QueryCircleDrawing drawing = CircleDrawingOf(results, site, CirclesAt(results, site));
            text += SequenceSiteFileText(drawing) + SequenceQueryFileText(drawing);
        }
        return text;
    }

    SequenceResults results;
    AnnotationModel model;
};

// The same search twice in one session, and again after a search over another annotation of the
// loci, gives the same sites, shifts, pieces and info files, with the overlaps of either kind of
// chain adjusted: no step reads what an earlier search left behind.
class RepeatedSearch : public SequenceSearch, public ::testing::WithParamInterface<bool> {};

TEST_P(RepeatedSearch, GivesWhatTheFirstSearchGave) {
    SequenceDrawRequest request = Request(ReadFile(TALLOWBY_EXAMPLES "/demo_queries.fa"), BuildDatabase());
    request.blastOverlapAdjust = GetParam();
    ASSERT_TRUE(Search(request));
    const std::string first = Snapshot();
    ASSERT_NE(first.find("circle HIPK3:29740..30839"), std::string::npos) << first;
    ASSERT_NE(first.find("linear HIPK3:82144..82700"), std::string::npos) << first;

    ASSERT_TRUE(Search(request));
    EXPECT_EQ(Snapshot(), first) << "the second search";
    SequenceDrawRequest other = request;
    other.annotationPath = kExampleGff3;
    other.annotationType = AnnotationType::Gff3;
    ASSERT_TRUE(Search(other));
    ASSERT_TRUE(Search(request));
    EXPECT_EQ(Snapshot(), first) << "after a search over the GFF3 annotation";
}

// The search's gene model still holds chr1, with exon boundaries where a spliced read's two pieces
// overlap, as an earlier search may leave it: the chain is split as on a first search, which holds no
// model yet.
TEST_F(SequenceSearch, AModelAnEarlierSearchLeftDoesNotMoveTheSplitOfALinearChain) {
    AddQuery(results, "q1", 100);
    HitLineFields first, second;
    first.qstart = 1, first.qend = 55, first.sstart = 1001, first.send = 1055;
    second.qstart = 46, second.qend = 100, second.sstart = 2001, second.send = 2055;
    WriteFile(workspace + "hits.csv", BlastLine(first) + "\n" + BlastLine(second) + "\n");
    SequenceSiteInputs inputs;
    inputs.database = {kExampleFasta, DatabaseFormat::SingleFasta};
    inputs.annotationPath = kExampleGtf;
    inputs.annotationType = AnnotationType::Gtf;
    inputs.blastOverlapAdjust = false;
    auto search = [&] {
        return FindSequenceSites(results, workspace + "hits.csv", inputs, model, session.sequenceReference,
                                 session.chromosomeLengths);
    };
    ASSERT_TRUE(search());
    ASSERT_EQ(results.linearSites.size(), 1u);
    const std::string onAFirstSearch = Snapshot();
    model.genesByChrom["chr1"] = {FeatureSpan{}};
    model.exonEndIndex[1050] = {};
    model.exonStartIndex[2005] = {};
    ASSERT_TRUE(search());
    EXPECT_EQ(Snapshot(), onAFirstSearch);
}

INSTANTIATE_TEST_SUITE_P(OverlapAdjust, RepeatedSearch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Circles") : std::string("Chains"); });

TEST_F(SequenceSearch, CircHipk3ReadsGiveItsSiteOnTheAgGtMotif) {
    std::string database = BuildDatabase();
    ASSERT_TRUE(Search(Request(ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa"), database)));
    EXPECT_TRUE(platform->messages.empty()) << platform->MessageTexts().front();
    ASSERT_EQ(results.circleSites.size(), 1u);
    const auto& [site, ids] = *results.circleSites.begin();
    EXPECT_EQ(site, (SiteKey{"HIPK3", 29740, 30839}));
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(results.querySequences.size(), 8u);
    // blastn ends the junction pieces 3 bases early; the junction moves onto the motif: the two
    // bases before the site's first base and the two after its last.
    std::string hipk3 = ReadFile(kExampleFasta);
    hipk3 = hipk3.substr(hipk3.find(">HIPK3"));
    hipk3.erase(0, hipk3.find('\n') + 1);
    std::erase(hipk3, '\n');
    EXPECT_EQ(hipk3.substr(29738, 2) + "/" + hipk3.substr(30839, 2), "AG/GT");
    for (const auto& [key, shift] : results.junctionShifts) EXPECT_EQ(shift, 3) << key.second;
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"start blast...", "", "looking for site...", ""}));
}

// The HIPK3 locus of the example genome, one string.
std::string Hipk3Locus() {
    std::string hipk3 = ReadFile(kExampleFasta);
    hipk3 = hipk3.substr(hipk3.find(">HIPK3"));
    hipk3.erase(0, hipk3.find('\n') + 1);
    hipk3.erase(hipk3.find('>') == std::string::npos ? hipk3.size() : hipk3.find('>'));
    std::erase(hipk3, '\n');
    return hipk3;
}

// circHIPK3's back-splice reads, and two unspliced reads of its pre-mRNA cut from the locus: one
// across the circle's start (HIPK3 29691-29790), one across its end (30790-30889).
TEST_F(SequenceSearch, TheSampleTableCountsCircHipk3sBackSpliceReadsAndTheLinearReadsAcrossItsEnds) {
    const std::string hipk3 = Hipk3Locus();
    const std::string queries = ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa") + ">pre_start\n" +
                                hipk3.substr(29690, 100) + "\n>pre_end\n" + hipk3.substr(30789, 100) + "\n";
    ASSERT_TRUE(Search(Request(queries, BuildDatabase())));
    const std::string path = workspace + "S1.tsv";
    ASSERT_TRUE(WriteSampleTable(results, {kExampleGtf, AnnotationType::Gtf}, path));
    EXPECT_EQ(ReadFile(path), std::string(kSampleTableHeader) +
                                  "HIPK3:29741-30839:+\tHIPK3\t29740\t30839\t+\tHIPK3\t8\t2\t0.8889\t0\tboth\tAG/"
                                  "GT\t3\n");
}

// The back-splice reads of both loci, with reads whose other side is too short for blastn: those
// run from a few bases before circHIPK3's start, bases that read like the circle's last ones, and are
// back-splice reads as much as linear ones; they are not counted as linear.
TEST_F(SequenceSearch, BackSpliceReadsWithAShortSideAreNotCountedAsLinear) {
    ASSERT_TRUE(Search(Request(ReadFile(TALLOWBY_TEST_DATA "/sequence/bsj_reads.fa"), BuildDatabase())));
    const std::optional<std::string> table = SampleTableText(results, {kExampleGtf, AnnotationType::Gtf});
    ASSERT_TRUE(table);
    EXPECT_NE(table->find("\nHIPK3:29741-30839:+\tHIPK3\t29740\t30839\t+\tHIPK3\t215\t0\t1.0000\t0\tboth\tAG/GT\t3\n"),
              std::string::npos)
        << *table;
    EXPECT_NE(table->find("\nCFLAR:29274-33731:+\tCFLAR\t29273\t33731\t+\tCFLAR,CFLAR-AS1\t97\t0\t1.0000\t0\tboth\t"
                          "AG/GT\t2\n"),
              std::string::npos)
        << *table;
}

TEST_F(SequenceSearch, ASampleTableThatCannotBeWrittenIsSaidAndLeavesNoFile) {
    ASSERT_TRUE(Search(Request(ReadFile(TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa"), BuildDatabase())));
    const std::string path = workspace + "S1.tsv";
    fs::create_directories(path + ".blocked");
    // The rename onto a folder fails after the text was written beside it.
    EXPECT_FALSE(WriteSampleTable(results, {kExampleGtf, AnnotationType::Gtf}, path + ".blocked"));
    EXPECT_EQ(platform->messages.back().text, "Failed to write " + path + ".blocked.");
    EXPECT_FALSE(WriteSampleTable(results, {kExampleGtf, AnnotationType::Gtf}, workspace + "missing/S1.tsv"));
    EXPECT_EQ(platform->messages.back().text, "Failed to write " + workspace + "missing/S1.tsv.");
    EXPECT_FALSE(fs::exists(workspace + "missing"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(workspace))
        if (entry.path().filename().string().starts_with("S1.tsv")) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"S1.tsv.blocked"})) << "no temporary file stays";
}

TEST_F(SequenceSearch, SplicedReadsGiveLinearSitesAndOneBeyondTheChainsReachNone) {
    std::string database = BuildDatabase();
    ASSERT_TRUE(Search(Request(ReadFile(TALLOWBY_TEST_DATA "/sequence/linear_reads.fa"), database)));
    EXPECT_EQ(SiteLines(),
              (std::vector<std::string>{
                  "linear CFLAR:17010..19897 SRR2923169.12909861_2", "linear HIPK3:82144..82700 SRR2923169.10095503_2",
                  "linear HIPK3:82838..84321 SRR2923169.11182388_2", "linear HIPK3:84988..90644 SRR2923169.12830209_1",
                  "linear HIPK3:91321..91522 SRR2923169.12670832_1"}));
    EXPECT_EQ(results.querySequences.count("SRR2923169.11272370_1"), 1u);
}

// One blastn over all the set's databases: its E-values are those of the whole genome. Searched file
// by file, each file's hits had E-values of that file alone: against the loci and 5 Mb of other
// chromosomes, short pieces passed the E-value filters in the set that the genome in one file
// refuses, and the set filed circles and chains the genome did not.
TEST_F(SequenceSearch, AChromosomeSetFindsWhatItsGenomeInOneFileFinds) {
    std::string other = ">chrR\n";
    uint32_t random = 11;
    for (int line = 0; line < 85000; ++line) {
        for (int b = 0; b < 60; ++b) other += "ACGT"[(random = random * 1103515245 + 12345) >> 30];
        other += '\n';
    }
    const std::string loci = ReadFile(kExampleFasta);
    const size_t second = loci.find(">HIPK3");
    BuildDatabase("set/CFLAR.fa", loci.substr(0, second));
    BuildDatabase("set/HIPK3.fa", loci.substr(second));
    BuildDatabase("set/chrR.fa", other);
    WriteFile(workspace + "database/set/genome.txt", "CFLAR.fa\n\nHIPK3.fa\nchrR.fa\n");
    const std::string database = BuildDatabase("genome.fa", loci + other);
    const std::string allDatabases = workspace + "database/set/CFLAR.fa " + workspace + "database/set/HIPK3.fa " +
                                     workspace + "database/set/chrR.fa";
    for (const std::string reads :
         {TALLOWBY_EXAMPLES "/demo_queries.fa", TALLOWBY_TEST_DATA "/sequence/bsj_reads.fa"}) {
        const std::string queries = ReadFile(reads);
        platform->programRuns.clear();
        ASSERT_TRUE(Search(Request(queries, workspace + "database/set/genome.txt", DatabaseFormat::ChromosomeSet)));
        const std::string fromSet = Snapshot();
        EXPECT_FALSE(fs::exists(workspace + "output/blast_result/seq_blast_temp.txt"));
        ASSERT_FALSE(platform->programRuns.empty());
        for (const std::vector<std::string>& run : platform->programRuns)
            EXPECT_NE(std::find(run.begin(), run.end(), allDatabases), run.end()) << RunsText(platform->programRuns);
        ASSERT_TRUE(Search(Request(queries, database)));
        EXPECT_TRUE(fromSet == Snapshot()) << reads;
        if (reads.ends_with("demo_queries.fa")) {
            EXPECT_EQ(SiteLines().size(), 9u);
        }
    }
}

// The reads split over runs side by side, or one run's threads, give blastn's output of one run on
// one thread, byte for byte.
TEST_F(SequenceSearch, RunsSideBySideGiveTheOutputOfOneRun) {
    const std::string database = BuildDatabase();
    LineReader lines;
    ASSERT_TRUE(lines.Open(TALLOWBY_TEST_DATA "/sequence/bsj_reads.fa"));
    QuerySequences reads;
    ASSERT_TRUE(ParseQueryFastaLines(lines, "bsj_reads.fa", reads));
    reads["no_bases"] = "";
    // 150 reads of random bases that hit nothing, between the reads of the two runs in id order: one
    // share of seven holds only such reads, and its run writes an empty output.
    uint32_t random = 7;
    for (int i = 0; i < 150; ++i) {
        std::string& bases = reads["SRR2923169.zz_" + std::to_string(1000 + i)];
        for (int b = 0; b < 50; ++b) bases += "ACGT"[(random = random * 1103515245 + 12345) >> 30];
    }
    const std::string output = workspace + "output/blast_result/seq_blast.out";
    ASSERT_TRUE(RunBlastn("blastn", {database}, reads, {1, 1}, output));
    const std::string oneRun = ReadFile(output);
    EXPECT_GT(std::count(oneRun.begin(), oneRun.end(), '\n'), 800);
    for (const BlastPlan plan : {BlastPlan{2, 1}, BlastPlan{3, 1}, BlastPlan{7, 1}, BlastPlan{1, 3}}) {
        platform->programRuns.clear();
        ASSERT_TRUE(RunBlastn("blastn", {database}, reads, plan, output));
        ASSERT_EQ(platform->programRuns.size(), plan.runs);
        const std::vector<std::string>& run = platform->programRuns[0];
        EXPECT_EQ(std::find(run.begin(), run.end(), "-num_threads") != run.end(), plan.threadsPerRun > 1);
        EXPECT_TRUE(ReadFile(output) == oneRun) << plan.runs << " runs of " << plan.threadsPerRun << " threads";
    }
    // Nothing of the runs' shares is left beside the output.
    for (const auto& entry : fs::directory_iterator(workspace + "output/blast_result"))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();
}

TEST(BlastPlan, ThreadsGoToRunsSideBySideOnASmallDatabaseAndToOneRunOnALargeOne) {
    EXPECT_EQ(PlanBlastRuns(2, 163630).runs, 2u);
    EXPECT_EQ(PlanBlastRuns(2, 163630).threadsPerRun, 1);
    EXPECT_EQ(PlanBlastRuns(4, kLargeDatabaseBytes).runs, 1u);
    EXPECT_EQ(PlanBlastRuns(4, kLargeDatabaseBytes).threadsPerRun, 4);
    EXPECT_EQ(BlastThreadsFor(3), 3u);
    EXPECT_GE(BlastThreadsFor(0), 1u);
}

TEST(QueryShares, JoinedTheyAreTheQueryFileAndHoldAboutEqualBases) {
    const QuerySequences reads{{"a", std::string(50, 'A')},
                               {"b", ""},
                               {"c", std::string(50, 'C')},
                               {"d", std::string(50, 'G')},
                               {"e", std::string(50, 'T')}};
    for (size_t parts : {1, 2, 3, 4, 9}) {
        std::vector<std::string> shares = QueryFastaShares(reads, parts);
        EXPECT_EQ(shares.size(), std::min<size_t>(parts, 4)) << parts;
        std::string joined;
        for (const std::string& share : shares) {
            EXPECT_FALSE(share.empty());
            joined += share;
        }
        EXPECT_EQ(joined, QueryFastaText(reads)) << parts;
    }
    const std::string a = std::string(50, 'A'), c = std::string(50, 'C'), g = std::string(50, 'G'),
                      t = std::string(50, 'T');
    EXPECT_EQ(QueryFastaShares(reads, 2),
              (std::vector<std::string>{">a\n" + a + "\n>c\n" + c + "\n", ">d\n" + g + "\n>e\n" + t + "\n"}));
    EXPECT_TRUE(QueryFastaShares({{"b", ""}}, 2).empty());
}

// The annotation has no line of HIPK3 (as most annotations lack unplaced contigs, chrM or decoys):
// its sites are placed on splice motifs alone, the search goes on, and says so once.
TEST_F(SequenceSearch, SitesOnAChromosomeTheAnnotationLacksArePlacedOnTheirMotif) {
    const std::string database = BuildDatabase();
    std::string cflarOnly;
    std::istringstream gtf(ReadFile(kExampleGtf));
    for (std::string line; std::getline(gtf, line);)
        if (!line.starts_with("HIPK3\t")) cflarOnly += line + "\n";
    WriteFile(workspace + "CFLAR.gtf", cflarOnly);
    SequenceDrawRequest request = Request(ReadFile(TALLOWBY_EXAMPLES "/demo_queries.fa"), database);
    ASSERT_TRUE(Search(request));
    const std::vector<std::string> annotated = SiteLines();
    request.annotationPath = workspace + "CFLAR.gtf";
    platform->statuses.clear();
    ASSERT_TRUE(Search(request)) << platform->MessageTexts().front();
    EXPECT_TRUE(platform->messages.empty());
    // circHIPK3 lies on AG/GT, so the motif alone gives the site the exon boundaries give.
    EXPECT_EQ(SiteLines(), annotated);
    EXPECT_EQ(
        platform->statuses,
        (std::vector<std::string>{"start blast...", "", "looking for site...", "",
                                  "5 sites lie on chromosomes the annotation lacks: placed on splice motifs only."}));

    // A chromosome the reference lacks is still refused.
    const std::string genome = ReadFile(kExampleFasta);
    WriteFile(workspace + "database/CFLAR_only.fa", genome.substr(0, genome.find(">HIPK3")));
    SequenceSiteInputs inputs;
    inputs.database = {workspace + "database/CFLAR_only.fa", DatabaseFormat::SingleFasta};
    inputs.annotationPath = kExampleGtf;
    inputs.annotationType = AnnotationType::Gtf;
    platform->messages.clear();
    EXPECT_FALSE(FindSequenceSites(results, workspace + "output/blast_result/seq_blast.out", inputs, model,
                                   session.sequenceReference, session.chromosomeLengths));
    EXPECT_EQ(platform->messages.size(), 1u);
}

// The five reads of the circle HIPK3:29741-71961 (42 kb): four have pieces farther apart than the
// default reach, counted and said once; with a reach of 50,000 bases those four are found on it. The
// fifth crosses the junction by 13 bases only, fewer than blastn's word of 20: whatever the reach,
// it is the linear read it looks like.
TEST_F(SequenceSearch, ReadsBeyondTheReachAreCountedAndALongerReachFindsThem) {
    const std::string database = BuildDatabase();
    SequenceDrawRequest request =
        Request(ReadFile(TALLOWBY_TEST_DATA "/sequence/hipk3_29741_71961_reads.fa"), database);
    ASSERT_TRUE(Search(request));
    EXPECT_TRUE(results.circleSites.empty());
    EXPECT_EQ(platform->StatusText(),
              "4 reads have pieces farther apart than 20000 bases; --max-span raises the reach.");
    request.reach = 50000;
    ASSERT_TRUE(Search(request));
    ASSERT_EQ(results.circleSites.size(), 1u);
    EXPECT_EQ(results.circleSites.begin()->first, (SiteKey{"HIPK3", 29740, 71961}));
    EXPECT_EQ(results.circleSites.begin()->second.size(), 4u);
    EXPECT_EQ(platform->StatusText(), "");
    EXPECT_EQ(SiteLines().back(), "linear HIPK3:29737..29777 SRR2923169.58875838_2");
}

// A FASTQ record cut short is skipped; the count stays on the status line after the search, beside
// what the search itself has to say.
TEST_F(SequenceSearch, SkippedReadLinesAreSaidAfterTheSearch) {
    const std::string database = BuildDatabase();
    std::string fastq;
    std::istringstream fasta(ReadFile(TALLOWBY_TEST_DATA "/sequence/hipk3_29741_71961_reads.fa"));
    for (std::string header, bases; std::getline(fasta, header) && std::getline(fasta, bases);)
        fastq += "@" + header.substr(1) + "\n" + bases + "\n+\n" + std::string(bases.size(), 'F') + "\n";
    fastq += "@cut_short\nACGTACGTACGTACGTACGTACGT\n+\nFFFF\n";
    ASSERT_TRUE(Search(Request(fastq, database)));
    EXPECT_EQ(results.querySequences.size(), 5u);
    EXPECT_EQ(platform->StatusText(),
              "Skipped 4 malformed lines of the query text (first: line 21). 4 reads have pieces farther apart than "
              "20000 bases; --max-span raises the reach.");
}

TEST_F(SequenceSearch, RefusalsStopBeforeBlastnRuns) {
    std::string database = BuildDatabase();
    std::string queries = ReadFile(TALLOWBY_EXAMPLES "/demo_queries.fa");
    platform->runProgramsForReal = false;

    // A database path with a blank would reach -db as two databases.
    fs::create_directories(workspace + "my db");
    fs::copy(workspace + "database", workspace + "my db", fs::copy_options::recursive);
    EXPECT_FALSE(Search(Request(queries, workspace + "my db/CFLAR_HIPK3.fa")));
    EXPECT_EQ(platform->messages.back().text,
              "The database path " + workspace + "my db/CFLAR_HIPK3.fa should not contain space.");

    // A listed file of a set with a blank, before any file of the set is searched.
    WriteFile(workspace + "my db/loci.txt", "CFLAR_HIPK3.fa\n");
    WriteFile(workspace + "set.txt", database + "\n" + workspace + "my db/CFLAR_HIPK3.fa\n");
    EXPECT_FALSE(Search(Request(queries, workspace + "set.txt", DatabaseFormat::ChromosomeSet)));
    EXPECT_EQ(platform->messages.back().text,
              "The database path " + workspace + "my db/CFLAR_HIPK3.fa should not contain space.");

    // No index beside the FASTA file.
    WriteFile(workspace + "plain.fa", ">chr1\nACGT\n");
    EXPECT_FALSE(Search(Request(queries, workspace + "plain.fa")));
    EXPECT_EQ(platform->messages.back().text, "Blast index file " + workspace +
                                                  "plain.fa.nhr doesn't exist. Please go to menu->build->blast index "
                                                  "to make blast database.");

    // The query file cannot be written: the folder it belongs in is a file.
    fs::remove_all(workspace + "output/blast_result");
    WriteFile(workspace + "output/blast_result", "");
    EXPECT_FALSE(Search(Request(queries, database)));
    EXPECT_EQ(platform->messages.back().text, "Failed to write " + workspace + "output/blast_result/seq_to_blast.txt.");
    EXPECT_TRUE(platform->programRuns.empty());
}

TEST_F(SequenceSearch, AFailingBlastnIsReportedWithItsCommand) {
    std::string database = BuildDatabase();
    platform->runProgramsForReal = false;
    platform->fakeExitStatus = 2;
    EXPECT_FALSE(Search(Request(">q1\nACGTACGTACGTACGTACGTACGT\n", database)));
    ASSERT_EQ(platform->programRuns.size(), 1u);
    EXPECT_EQ(platform->messages.back().text.rfind("Failed when running\nblastn -db  \"" + database + "\"", 0), 0u)
        << platform->messages.back().text;
    EXPECT_EQ(platform->statuses.back(), "");
}

struct QueryCase {
    const char* name;
    const char* text;
    const char* notice;  // "" when accepted
    std::map<std::string, std::string> queries;
    const char* status = "";  // the status line after reading
};

// The text with every "FILE" replaced by the path.
std::string WithPath(std::string text, const std::string& path) {
    for (size_t at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + path.size()))
        text.replace(at, 4, path);
    return text;
}

class QueryFastaChecks : public WorkspaceTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryFastaChecks, RefuseOrReadTheQueries) {
    WriteFile(workspace + "q.fa", GetParam().text);
    std::map<std::string, std::string> queries{{"old", "A"}};
    bool accepted = ParseQueryFasta(workspace + "q.fa", queries);
    EXPECT_EQ(accepted, std::string(GetParam().notice).empty());
    if (accepted) {
        EXPECT_TRUE(platform->messages.empty());
        EXPECT_EQ(queries, GetParam().queries);
        EXPECT_EQ(platform->StatusText(), WithPath(GetParam().status, workspace + "q.fa"));
    } else {
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].text, GetParam().notice);
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Message");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryFastaChecks,
    ::testing::Values(
        QueryCase{"LinesJoinedExactly", ">q1\nACG\n\nTTa\n>q2\r\nGG\r\n", "", {{"q1", "ACGTTa"}, {"q2", "GG"}}},
        QueryCase{"GenBankNumbersAndBlanksAreNoBases",
                  ">q1\n        1 gatcctccat atacaacggt\n       21 acg\t\n>q2\n\t 7 7 7\n",
                  "",
                  {{"q1", "gatcctccatatacaacggtacg"}, {"q2", ""}}},
        QueryCase{"AByteOrderMarkIsNoPartOfTheFirstHeader", "\xEF\xBB\xBF>q1\nACGT\n", "", {{"q1", "ACGT"}}},
        QueryCase{"AHeaderWithoutSequenceMayComeAgain", ">q1\n>q1\nAC\n", "", {{"q1", "AC"}}},
        // A read without bases is kept: it is listed as reaching no site, and blastn never sees it.
        QueryCase{"AReadWithoutBasesIsKept", ">q1\n>q2\nAC\n", "", {{"q1", ""}, {"q2", "AC"}}},
        // The id ends at the first blank or TAB, as sequencers and converters write their headers.
        QueryCase{"TheIdEndsAtABlank",
                  ">SRR2923169.506 506 length=50\nAC\n>q2\tx,y\nGG\n",
                  "",
                  {{"SRR2923169.506", "AC"}, {"q2", "GG"}}},
        QueryCase{"AMateSuffixStaysPartOfTheId", ">r1/1 a\nAC\n>r1/2 a\nGG\n", "", {{"r1/1", "AC"}, {"r1/2", "GG"}}},
        QueryCase{"IdsAlikeUpToTheirBlankAreDuplicates",
                  ">r1 first\nAC\n>r1 second\nGG\n",
                  "There are more than one query id 'r1'.",
                  {}},
        // FASTQ: the quality may hold '@' and '+', even at the start of its line.
        QueryCase{"FastqRecords",
                  "@SRR2923169.506 506 length=4\nACGT\n+SRR2923169.506 506 length=4\n@II+\n@r2/1\nGG\n+\n@@\n",
                  "",
                  {{"SRR2923169.506", "ACGT"}, {"r2/1", "GG"}}},
        QueryCase{"FastqOnSeveralLines", "@r1\nACG\nTTa\n+\nIII\nIII\n", "", {{"r1", "ACGTTa"}}},
        QueryCase{"FastqReadWithoutBases", "@r1\n\n+\n\n@r2\nAC\n+\nII\n", "", {{"r1", ""}, {"r2", "AC"}}},
        // A record cut short, or whose quality is longer than its bases, is skipped and counted.
        QueryCase{"FastqBrokenRecordsAreSkipped",
                  "@r1\nACGT\n+\nII\n@r2\nAC\n+\nII\n@r3\nAC\n+\nIII\n@r4\nACG\n",
                  "",
                  {{"r2", "AC"}},
                  "Skipped 10 malformed lines of FILE (first: line 1)."},
        QueryCase{
            "FastqDuplicateId", "@r1 a\nAC\n+\nII\n@r1 b\nGG\n+\nII\n", "There are more than one query id 'r1'.", {}},
        QueryCase{"FastqCommaInId", "@r1,x\nAC\n+\nII\n", "The query id 'r1,x' shouldn't contains comma.", {}},
        QueryCase{"FirstLineIsSequence",
                  "ACGT\n>q1\nACGT\n",
                  "There should be '>' at the begining of queried sequence ID.",
                  {}},
        QueryCase{"OnlyBlankLines", "\n\n", "There should be '>' at the begining of queried sequence ID.", {}},
        QueryCase{"DuplicateId", ">q1\nAC\n>q2\nGG\n>q1\nTT\n", "There are more than one query id 'q1'.", {}},
        QueryCase{"CommaInId", ">q1,x\nAC\n", "The query id 'q1,x' shouldn't contains comma.", {}},
        // Reading stops at the first refused header; a later problem is not reached.
        QueryCase{"CommaBeforeADuplicate",
                  ">q1\nAC\n>q2,x\nAC\n>q1\nAC\n",
                  "The query id 'q2,x' shouldn't contains comma.",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallowby::test
