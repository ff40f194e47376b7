// The Site Info analyses on a hand-made chromosome and on real loci, with their exact texts.

#include "align/SequenceDraw.h"
#include "app/Session.h"
#include "base/Records.h"
#include "genome/AnnotationModel.h"
#include "site/SiteDraw.h"
#include "site/SiteInfo.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// chrT.fa: 43 bases, GGGGGGGGGGTTTTTAGCCCCCCCCCGGTTTTTgggggggggg; the site [16, 26) "GCCCCCCCCC" has
// AG/GT one base to the right, and the last ten bases are soft-masked. chrT.gtf: one exon far from it.
const std::string kChrT = TALLOWBY_TEST_DATA "/site_info/chrT";
const std::string kExampleFasta = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa";

// Each test starts with all records reset, an empty SiteInfo_result folder, the hand-made chrT as
// the database and GTF as the annotation type, with no annotation path, so each test picks its own
// annotation.
class SiteInfoTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        // WriteSiteSequence writes into this folder; one test replaces it with a plain file to
        // make the write fail.
        fs::create_directories(workspace + "output/SiteInfo_result");
        ResetAllRecords();
        session.inputs.databasePath = kChrT + ".fa";
        session.inputs.annotationType = AnnotationType::Gtf;
    }
    // A test can write its own GTF lines here, to place exon boundaries exactly where it needs
    // them.
    void UseAnnotation(const std::string& exonLines) {
        WriteFile(workspace + "chrT.gtf", exonLines);
        session.inputs.annotationPath = workspace + "chrT.gtf";
    }
    // The coordinates go in as text, the way the form passes them; the adjust test shows that both
    // the numbers and the texts are stored.
    void SetSite(int start, int end) {
        StoreSiteFields(session.site, "chrT", std::to_string(start), std::to_string(end));
    }
    std::optional<SiteSearchResult> Search() {
        const FormState& state = session.inputs;
        return SearchSiteShift(session.siteInfo, reference, session.site, state.Database(), state.annotationPath,
                               state.annotationType, session.annotation);
    }
    // Site Info's own chromosome and the session's length index, as the form passes them.
    SiteInfoReference reference{session.siteInfoReference, session.chromosomeLengths};
};

// The annotation's only exon lies far from the site, so neither end sits on an exon boundary and
// the shift is offered. Traced on chrT: moving [16, 26) one base to [17, 27) puts bases 15 to 16,
// "AG", before it and bases 27 to 28, "GT", after it. In these texts "backward" is the move to
// higher coordinates.
TEST_F(SiteInfoTest, SearchOffersTheMotifAtAShift) {
    session.inputs.annotationPath = kChrT + ".gtf";
    SetSite(16, 26);
    std::optional<SiteSearchResult> result = Search();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->offer);
    EXPECT_EQ(result->text,
              "Input site: chrT:16..26\n\n"
              "The site can't be moved forward.\n"
              "The site can be moved backward 1bp to chrT:17..27 and form the same circle.\n\n"
              "The site can be moved backward 1bp to chrT:17..27 with splicing site AG/GT.(For strand +)\n\n"
              "The site can't be moved forward to exon boundary.\n"
              "The site can't be moved backward to exon boundary\n\n"
              "Do you want to adjust the site to splicing site(chrT:17..27)?");
    // The notice repeats the full result text and adds an Adjust button, and its kind tells the
    // form to adjust the input site.
    EXPECT_EQ(result->notice.text, result->text);
    EXPECT_EQ(result->notice.buttonText, "Adjust");
    EXPECT_EQ(result->notice.kind, NoticeKind::AdjustInputSite);
    // Each file read sets a status and then clears it with an empty one, the reference first and
    // the annotation second.
    EXPECT_EQ(platform->statuses,
              (std::vector<std::string>{"reading reference file...", "", "reading annotation file...", ""}));

    // The adjustment uses the shift that the search kept in session.siteInfo, and it updates the
    // numbers, the texts and the "Input site" line.
    ApplyAdjustedSite(session.siteInfo, session.site);
    EXPECT_EQ(session.site.siteStart, 17);
    EXPECT_EQ(session.site.siteEnd, 27);
    EXPECT_EQ(session.site.siteStartText, "17");
    EXPECT_EQ(session.site.siteEndText, "27");
    EXPECT_EQ(session.siteInfo.inputSiteText, "Input site: chrT:17..27");
}

// GTF coordinates are 1-based and inclusive, so exon 17..26 covers exactly the bases of [16, 26).
// Because both ends sit on exon boundaries, the text lists the transcript, strand and exon number
// for each end instead of asking to adjust, and no notice is set.
TEST_F(SiteInfoTest, BothEndsOnExonBoundariesSuppressTheOffer) {
    UseAnnotation("chrT\ttest\texon\t17\t26\t.\t+\t.\tgene_id \"g1\"; transcript_id \"tx1\";\n");
    SetSite(16, 26);
    std::optional<SiteSearchResult> result = Search();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->offer);
    EXPECT_EQ(result->text,
              "Input site: chrT:16..26\n\n"
              "The site can't be moved forward.\n"
              "The site can be moved backward 1bp to chrT:17..27 and form the same circle.\n\n"
              "The site can be moved backward 1bp to chrT:17..27 with splicing site AG/GT.(For strand +)\n\n"
              "Both start and end site are exon boundary.\n"
              "For start site: exon end site\ttx1(+) No.1 exon; \n"
              "For end site: exon start site\ttx1(+) No.1 exon; \n");
    EXPECT_EQ(result->notice.kind, NoticeKind::None);
}

// Without an annotation path the search stops at a message and leaves Site Info's chromosome
// empty, which shows that the annotation check comes before the FASTA is read.
TEST_F(SiteInfoTest, SearchChecksTheAnnotationFirst) {
    SetSite(16, 26);
    EXPECT_FALSE(Search());
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Please input gene annotation file."});
    EXPECT_TRUE(session.siteInfoReference.sequence.empty());
}

struct EdgeCase {
    int start, end;
    const char* text;
};

class SpliceEdges : public SiteInfoTest, public ::testing::WithParamInterface<EdgeCase> {};

// The pair is the last space-separated word of the text, and the soft-masked bases stay lowercase,
// as in "GG/gg". An edge of the chromosome is stated in the text rather than shown as a message.
TEST_P(SpliceEdges, ShowThePairsAsStoredOrNone) {
    SetSite(GetParam().start, GetParam().end);
    std::optional<SpliceSites> sites =
        FindSpliceSites(session.siteInfo, reference, session.site, session.inputs.Database());
    ASSERT_TRUE(sites);
    EXPECT_EQ(sites->text, GetParam().text);
    EXPECT_EQ(sites->pairs, sites->text.substr(sites->text.rfind(' ') + 1));
    EXPECT_TRUE(platform->messages.empty());
}

// Traced on chrT: [16, 26) takes bases 14 to 15, "TA", and 26 to 27, "GG". In these cases start 2
// and end 40 still get a pair, while start 1 and end 41 get "none" on that side.
INSTANTIATE_TEST_SUITE_P(
    Codes, SpliceEdges,
    ::testing::Values(
        EdgeCase{2, 40, "Input site: chrT:2..40\nFor strand(+):The splicing site is GG/gg"},
        EdgeCase{16, 26, "Input site: chrT:16..26\nFor strand(+):The splicing site is TA/GG"},
        EdgeCase{1, 10,
                 "Input site: chrT:1..10\nFor strand(+):\nThe start site is on the edge of the chrom without splicing "
                 "site\nThe splicing site is none/TT"},
        EdgeCase{30, 41,
                 "Input site: chrT:30..41\nFor strand(+):\nThe end site is on the edge of the chrom without splicing "
                 "site\nThe splicing site is TT/none"},
        EdgeCase{0, 43,
                 "Input site: chrT:0..43\nFor strand(+):\nThe start and end site is on the edge of the chrom without "
                 "splicing site\nThe splicing site is none/none"}));

// The annotation is set so that Search gets past its annotation check to the range check. chrT is
// 43 bases long, so end 44 is refused by each of the three calls, each with its own message.
TEST_F(SiteInfoTest, SiteBeyondTheChromosomeIsRefusedBeforeAnyAnalysis) {
    session.inputs.annotationPath = kChrT + ".gtf";
    SetSite(30, 44);
    EXPECT_FALSE(FindSpliceSites(session.siteInfo, reference, session.site, session.inputs.Database()));
    EXPECT_FALSE(Search());
    EXPECT_FALSE(WriteSiteSequence(reference, session.site, session.inputs.Database()));
    ASSERT_EQ(platform->messages.size(), 3u);
    EXPECT_EQ(platform->messages[0].text, "The length of chrT is 43.Input site chrT:30..44 is out of range.");
}

// [30, 43) gives 13 bases, "TTT" and then the ten soft-masked g's in lowercase, under a header of
// chromosome, start and end. End 43, equal to the length, is accepted.
TEST_F(SiteInfoTest, SequenceFileHoldsTheSiteBases) {
    SetSite(30, 43);
    std::optional<std::string> path = WriteSiteSequence(reference, session.site, session.inputs.Database());
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, workspace + "output/SiteInfo_result/SiteInfo_seq.txt");
    EXPECT_EQ(ReadFile(*path), ">chrT_30_43\nTTTgggggggggg\n");
}

// A file in the folder's place makes the write fail, and the message names the full path of the
// file it could not write.
TEST_F(SiteInfoTest, SequenceFileThatCannotBeWrittenIsReported) {
    fs::remove_all(workspace + "output/SiteInfo_result");
    WriteFile(workspace + "output/SiteInfo_result", "not a folder");
    SetSite(30, 43);
    EXPECT_FALSE(WriteSiteSequence(reference, session.site, session.inputs.Database()));
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"Failed to write " + workspace + "output/SiteInfo_result/SiteInfo_seq.txt."});
}

struct KnownCircle {
    const char* database;
    const char* annotation;
    const char* chrom;
    int start, end;
    const char* spliceLine;
};

class KnownCircles : public SiteInfoTest, public ::testing::WithParamInterface<KnownCircle> {};

// The splice line must stand as its own paragraph between blank lines. The motif is not always
// AG/GT, as the chr9 locus with AC/CT shows. With both ends on exon boundaries, no adjustment is
// offered.
TEST_P(KnownCircles, SitOnTheirSpliceMotif) {
    const KnownCircle& c = GetParam();
    session.inputs.databasePath = c.database;
    session.inputs.annotationPath = c.annotation;
    StoreSiteFields(session.site, c.chrom, std::to_string(c.start), std::to_string(c.end));
    std::optional<SiteSearchResult> result = Search();
    // The first message is printed only when the search gave no result, and in that case the
    // message says why.
    ASSERT_TRUE(result) << platform->MessageTexts().front();
    EXPECT_NE(result->text.find(std::string("\n\n") + c.spliceLine + "\n\n"), std::string::npos) << result->text;
    EXPECT_NE(result->text.find("Both start and end site are exon boundary."), std::string::npos) << result->text;
    EXPECT_FALSE(result->offer);
}

INSTANTIATE_TEST_SUITE_P(
    Loci, KnownCircles,
    ::testing::Values(KnownCircle{TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa", TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf", "HIPK3",
                                  29740, 30839, "The site is with splicing site AG/GT.(For strand +)"},
                      KnownCircle{TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa", TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf", "CFLAR",
                                  29273, 33731, "The site is with splicing site AG/GT.(For strand +)"},
                      KnownCircle{TALLOWBY_TEST_DATA
                                  "/site_info/Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa",
                                  TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf", "9",
                                  162431, 172172, "The site is with splicing site AC/CT.(For strand +)"},
                      KnownCircle{TALLOWBY_TEST_DATA
                                  "/site_info/Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa",
                                  TALLOWBY_TEST_DATA "/site_info/Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf", "9",
                                  710803, 713464, "The site is with splicing site AG/GT.(For strand +)"}));

// Site Info reads its site from a chromosome of its own. A sequence search on the same FASTA file in
// between, whether it loads another chromosome whole (reads of one chromosome) or reads junction
// windows of both in one pass, leaves it in place: Site Info's next steps give its bases without
// reading the FASTA file again.
struct SearchBetween {
    const char* reads;          // the query reads of the sequence search
    const char* searchedChrom;  // the chromosome the search's own handle holds afterwards
};

// The search uses the session's own result, annotation and reference slots but shares
// chromosomeLengths with Site Info's reference.
class SiteInfoBesideSequenceSearch : public SiteInfoTest, public ::testing::WithParamInterface<SearchBetween> {
protected:
    // The example reference and its BLAST database in the workspace, where the FASTA can be replaced.
    std::string CopyDatabase() {
        // makeblastdb with -parse_seqids builds the BLAST database beside the copied FASTA, and
        // blast_result is created for the search's output.
        const std::string database = workspace + "database/CFLAR_HIPK3.fa";
        WriteFile(database, ReadFile(kExampleFasta));
        EXPECT_EQ(RunShell("makeblastdb -in " + ShellQuote(database) + " -dbtype nucl -parse_seqids").status, 0);
        fs::create_directories(workspace + "output/blast_result");
        return database;
    }
    bool SearchSequences(const std::string& reads) {
        SequenceDrawRequest request;
        request.blast.queryText = ReadFile(reads);
        request.blast.database = session.inputs.Database();
        request.blast.toolPaths.blastPathMode = BlastLocation::SearchPath;
        request.annotationPath = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
        request.annotationType = AnnotationType::Gtf;
        return DrawSequenceQueries(session.sequenceResults, session.sequenceAnnotation, session.sequenceReference,
                                   session.chromosomeLengths, request);
    }
};

// Writing the site sequence loads CFLAR into Site Info's own chromosome. The sequence search then
// leaves its own handle on searchedChrom, and the FASTA is overwritten with N's. Site Info must
// still give CFLAR's real bases.
TEST_P(SiteInfoBesideSequenceSearch, KeepsItsChromosomeAndReadsNoFileAgain) {
    const std::string database = CopyDatabase();
    session.inputs.databasePath = database;
    StoreSiteFields(session.site, "CFLAR", "29273", "33731");
    std::optional<std::string> written = WriteSiteSequence(reference, session.site, session.inputs.Database());
    ASSERT_TRUE(written);
    // CFLAR is the file's first record, on lines that hold nothing else.
    std::string cflar = ReadFile(kExampleFasta).substr(std::string(">CFLAR\n").size());
    cflar = cflar.substr(0, cflar.find('>'));
    std::erase(cflar, '\n');
    const std::string siteFile = ">CFLAR_29273_33731\n" + cflar.substr(29273, 33731 - 29273) + "\n";
    EXPECT_EQ(ReadFile(*written), siteFile);

    ASSERT_TRUE(SearchSequences(GetParam().reads));
    EXPECT_FALSE(session.sequenceResults.circleSites.empty());
    EXPECT_TRUE(session.sequenceReference.Holds(database, GetParam().searchedChrom));

    // Were the file read again, its CFLAR would now give N's.
    WriteFile(database, ">CFLAR\n" + std::string(cflar.size(), 'N') + "\n");
    // Deleting the first output means the check at the end reads a fresh write, not the file left
    // over from earlier.
    fs::remove(*written);
    platform->Clear();
    std::optional<SpliceSites> sites =
        FindSpliceSites(session.siteInfo, reference, session.site, session.inputs.Database());
    ASSERT_TRUE(sites) << ::testing::PrintToString(platform->MessageTexts());
    // AG/GT is the motif at CFLAR 29273..33731, the same one KnownCircles expects there; N's would
    // give a different pair.
    EXPECT_EQ(sites->pairs, "AG/GT");
    ASSERT_TRUE(WriteSiteSequence(reference, session.site, session.inputs.Database()));
    EXPECT_EQ(ReadFile(*written), siteFile);
    EXPECT_TRUE(platform->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SiteInfoBesideSequenceSearch,
    ::testing::Values(SearchBetween{TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa", "HIPK3"},  // HIPK3 whole
                      SearchBetween{TALLOWBY_EXAMPLES "/demo_queries.fa", "HIPK3"}));  // windows of CFLAR and HIPK3

}  // namespace
}  // namespace tallowby::test
