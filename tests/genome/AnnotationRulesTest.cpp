// The annotation readers' rules on small texts: attribute values, the file-type check, what each
// format's lines build, chromosome blocks, caching and malformed lines.

#include "AnnotationTestSupport.h"
#include "GenomeTest.h"
#include "genome/AnnotationLoad.h"
#include "genome/AttributeValue.h"

#include <zlib.h>

#include <filesystem>
#include <sstream>

namespace tallowby::test {
namespace {

// The names the scan under LoadAnnotation meets in a GFF3 or GTF file before chrom's lines.
std::vector<std::string> NamesSeenBefore(const std::string& path, const std::string& chrom) {
    // The lambda drops every line it is handed, so only the namesSeen list from the scan's result
    // is returned.
    return ScanChromosomeLines(path, 0, chrom, [](std::string_view, uint64_t) {}).namesSeen;
}

// One row of the attribute table: the dialect, the raw attribute column, the key asked for and the
// value expected. GFF3 keys carry their '=' and GTF keys are bare names. An empty expected value
// means the key is not found.
struct AttributeCase {
    AttributeDialect dialect;
    const char* attributes;
    const char* key;
    const char* value;
};

class AttributeValues : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeValues, FollowTheDialectsRules) {
    EXPECT_EQ(AttributeValue(GetParam().attributes, GetParam().key, GetParam().dialect), GetParam().value);
}

constexpr AttributeDialect kGff3Keys = AttributeDialect::Gff3;
constexpr AttributeDialect kGtfKeys = AttributeDialect::Gtf;

// The rows show the rules by example. In GFF3 a value runs to the next ';' and blanks and tabs
// after a ';' are skipped. A key counts only at the start of a field, so myID=a is passed over. An
// empty value gives way to a later one, so ID=;ID=b gives b, and inner spaces stay, as in a b. In
// GTF the quotes are dropped and the value stops at a ':', so A:B gives A. Inner spaces are
// removed, so Two words gives Twowords, and no space is needed before the quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, AttributeValues,
    ::testing::Values(AttributeCase{kGff3Keys, "ID=transcript:ENST00000456328;Parent=gene:ENSG00000223972",
                                    "ID=", "transcript:ENST00000456328"},
                      AttributeCase{kGff3Keys, "ID=transcript:ENST00000456328;Parent=gene:ENSG00000223972",
                                    "Parent=", "gene:ENSG00000223972"},
                      AttributeCase{kGff3Keys, "ID=t1; Parent=g1", "Parent=", "g1"},
                      AttributeCase{kGff3Keys, "ID=t1;  \tParent=g1,g2", "Parent=", "g1,g2"},
                      AttributeCase{kGff3Keys, "Name=x;myID=a;ID=b", "ID=", "b"},
                      AttributeCase{kGff3Keys, "ID=;ID=b", "ID=", "b"},
                      AttributeCase{kGff3Keys, "ID=a b;Name=c", "ID=", "a b"},
                      AttributeCase{kGff3Keys, "Name=x", "ID=", ""},
                      AttributeCase{kGtfKeys, "gene_id \"ENSG00000223972.5\"; transcript_id \"ENST00000456328.2\";",
                                    "gene_id", "ENSG00000223972.5"},
                      AttributeCase{kGtfKeys, "gene_id \"ENSG00000223972.5\"; transcript_id \"ENST00000456328.2\";",
                                    "transcript_id", "ENST00000456328.2"},
                      AttributeCase{kGtfKeys, "gene_id \"A:B\"; transcript_id \"T\";", "gene_id", "A"},
                      AttributeCase{kGtfKeys, "gene_id \"Two words\";", "gene_id", "Twowords"},
                      AttributeCase{kGtfKeys, "gene_id \"G\"; exon_number 1;", "transcript_id", ""},
                      // Whole keys only: a longer key that starts like the one asked for is another key.
                      AttributeCase{kGtfKeys, "gene_id_version \"2\"; gene_id \"G\";", "gene_id", "G"},
                      AttributeCase{kGtfKeys, "gene_idx \"a\"; transcript_idx \"b\";", "gene_id", ""},
                      AttributeCase{kGtfKeys, "gene_id\"G\";", "gene_id", "G"}));

// One file-type row: the chosen format, a path, and the exact error text the check should raise.
struct TypeCase {
    AnnotationType type;
    const char* path;
    const char* error;  // "" when the check passes
};

// GenomeTest supplies the platform whose recorded messages the test reads.
class FileTypes : public GenomeTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FileTypes, PassOrNameTheExpectedExtension) {
    // A row says the check must pass by giving an error string whose first character is NUL.
    bool passes = !*GetParam().error;
    // The check sees only what AnnotationFileExtension takes from the path. Per the rows, a
    // trailing .gz is passed over, so a.gff3.gz gives gff3, and the match is case-sensitive, so
    // GFF3 fails. A dot in a directory name is no extension, so /d.x/annotation gives nothing, and
    // an empty extension shows as a bare * in the message.
    EXPECT_EQ(CheckAnnotationFileType(GetParam().type, AnnotationFileExtension(GetParam().path)), passes);
    if (passes) {
        EXPECT_TRUE(platform->messages.empty());
    } else {
        // ASSERT rather than EXPECT, so messages[0] is never read when no message was recorded.
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].text, GetParam().error);
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    }
}

// The three formats expect gff3, gtf and txt, each also accepted with .gz appended. The failing
// rows check the wording for a wrong case, a wrong format and an empty extension.
INSTANTIATE_TEST_SUITE_P(
    Names, FileTypes,
    ::testing::Values(
        TypeCase{AnnotationType::Gff3, "/d/a.gff3", ""}, TypeCase{AnnotationType::Gtf, "/d/a.b.gtf", ""},
        TypeCase{AnnotationType::RefFlat, "/d/refFlat.txt", ""}, TypeCase{AnnotationType::Gff3, "/d/a.gff3.gz", ""},
        TypeCase{AnnotationType::Gtf, "/d/gencode.v38.gtf.gz", ""},
        TypeCase{AnnotationType::RefFlat, "/d/refFlat.txt.gz", ""},
        TypeCase{AnnotationType::Gff3, "/d/a.GFF3",
                 "The gff3 annotation file should be *.gff3. Your input annotation file is *.GFF3, please check the "
                 "file type."},
        TypeCase{AnnotationType::Gtf, "/d/a.gff3.gz",
                 "The gtf annotation file should be *.gtf. Your input annotation file is *.gff3, please check the file "
                 "type."},
        TypeCase{AnnotationType::RefFlat, "/d/a.gz",
                 "The refFlat annotation file should be *.txt. Your input annotation file is *, please check the file "
                 "type."},
        TypeCase{
            AnnotationType::Gtf, "/d.x/annotation",
            "The gtf annotation file should be *.gtf. Your input annotation file is *, please check the file type."}));

// Three genes in one chromosome, listed out of order: a minus-strand exon-only transcript first,
// then a gene whose two coding transcripts need their UTRs derived.
const char kGtf[] =
    "#!genome-build test\n"
    "chr1\tt\texon\t901\t1000\t.\t-\t.\tgene_id \"G2\"; transcript_id \"T3\";\n"
    "chr1\tt\texon\t601\t700\t.\t-\t.\tgene_id \"G2\"; transcript_id \"T3\";\n"
    "chr1\tt\tgene\t101\t400\t.\t+\t.\tgene_id \"G1\";\n"
    "chr1\tt\texon\t101\t200\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T1\";\n"
    "chr1\tt\tCDS\t151\t200\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
    "chr1\tt\tstart_codon\t151\t153\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
    "chr1\tt\texon\t301\t400\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T1\";\n"
    "chr1\tt\tCDS\t301\t350\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T1\";\n"
    "chr1\tt\tUTR\t351\t400\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T1\";\n"
    "chr1\tt\texon\t101\t400\t.\t+\t.\tgene_id \"G1\"; transcript_id \"T2\";\n"
    "chr1\tt\tCDS\t151\t350\t.\t+\t0\tgene_id \"G1\"; transcript_id \"T2\";\n";

// The expected listing of kGtf. Here ids follow first appearance across genes and transcripts: G2
// is 0, T3 1, G1 2, T1 3 and T2 4. A transcript line gives its own id, then its gene's.
// Coordinates change from 1-based inclusive to 0-based half-open, so exon 101..200 becomes
// 100..200. G2 has no gene line and spans its exons, 600..1000. T3 has no CDS, so both its exons
// are UTR. T2's single exon 100..400 around CDS 150..350 splits into UTR, CDS, UTR.
const char kGtfModel[] =
    "gene\tG1\t2\t100\t400\t+\n"
    "gene\tG2\t0\t600\t1000\t-\n"
    "transcript\tT3\t1\t0\t600\t1000\t-\n"
    "transcript\tT1\t3\t2\t100\t400\t+\n"
    "transcript\tT2\t4\t2\t100\t400\t+\n"
    "part\tT3\t600\t700\tUTR\t-\n"
    "part\tT3\t900\t1000\tUTR\t-\n"
    "part\tT1\t100\t150\tUTR\t+\n"
    "part\tT1\t150\t200\tCDS\t+\n"
    "part\tT1\t300\t350\tCDS\t+\n"
    "part\tT1\t350\t400\tUTR\t+\n"
    "part\tT2\t100\t150\tUTR\t+\n"
    "part\tT2\t150\t350\tCDS\t+\n"
    "part\tT2\t350\t400\tUTR\t+\n"
    "exonStart\t100\tT1\t1\n"
    "exonStart\t100\tT2\t1\n"
    "exonStart\t300\tT1\t2\n"
    "exonStart\t600\tT3\t1\n"
    "exonStart\t900\tT3\t2\n"
    "exonEnd\t200\tT1\t1\n"
    "exonEnd\t400\tT1\t2\n"
    "exonEnd\t400\tT2\t1\n"
    "exonEnd\t700\tT3\t1\n"
    "exonEnd\t1000\tT3\t2\n";

// Adds two helpers over GenomeTest's workspace and session.
class AnnotationTest : public GenomeTest {
protected:
    // Writes the text to a file in the workspace and returns its full path, so a test can build
    // and load a file in one expression.
    std::string File(const std::string& name, const std::string& text) {
        WriteFile(workspace + name, text);
        return workspace + name;
    }
    // Loads chrom of path into session.annotation and returns the model's listing. A failed load
    // is reported with the path, and the listing is still returned for the caller's comparison.
    std::string Listing(const std::string& path, AnnotationType type, const std::string& chrom) {
        EXPECT_TRUE(LoadAnnotation(session.annotation, path, type, chrom, ChromosomePurpose::Site)) << path;
        return ModelListing(session.annotation);
    }
};

TEST_F(AnnotationTest, GtfBuildsPartsSpansGenesAndExonNumbers) {
    // Besides building the model, a successful load records the path it read and raises no
    // message.
    EXPECT_EQ(Listing(File("a.gtf", kGtf), AnnotationType::Gtf, "chr1"), kGtfModel);
    EXPECT_EQ(session.annotation.loadedAnnotationPath, workspace + "a.gtf");
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(AnnotationTest, WindowsLineEndsAndGzipReadTheSame) {
    std::string crlf;
    // Every '\n' becomes "\r\n", so the Windows line ends are the only difference from kGtf.
    for (const char* c = kGtf; *c; ++c) crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    EXPECT_EQ(Listing(File("crlf.gtf", crlf), AnnotationType::Gtf, "chr1"), kGtfModel);
    std::string packed = workspace + "a.gtf.gz";
    gzFile gz = gzopen(packed.c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    // sizeof kGtf - 1 leaves out the array's terminating NUL, so the compressed bytes are exactly
    // the text.
    gzwrite(gz, kGtf, sizeof kGtf - 1);
    gzclose(gz);
    EXPECT_EQ(Listing(packed, AnnotationType::Gtf, "chr1"), kGtfModel);
    // A compressed file cannot be entered in the middle: each load reads it whole, and gives the same.
    EXPECT_TRUE(LoadAnnotation(session.annotation, packed, AnnotationType::Gtf, "chr2", ChromosomePurpose::Site) ==
                false);
    // The chr2 load failed, and a failed load leaves the model empty (see the missing-chromosome
    // test). So this result must come from reading the compressed file again.
    EXPECT_EQ(Listing(packed, AnnotationType::Gtf, "chr1"), kGtfModel);
}

TEST_F(AnnotationTest, GtfTranscriptIdEqualToItsGeneIdSharesTheId) {
    // One exon and no CDS. Gene X and transcript X share id 0, and exon 11..20 becomes a single
    // UTR part 10..20, numbered 1.
    File("same.gtf", "c\tt\texon\t11\t20\t.\t+\t.\tgene_id \"X\"; transcript_id \"X\";\n");
    EXPECT_EQ(Listing(workspace + "same.gtf", AnnotationType::Gtf, "c"),
              "gene\tX\t0\t10\t20\t+\ntranscript\tX\t0\t0\t10\t20\t+\npart\tX\t10\t20\tUTR\t+\n"
              "exonStart\t10\tX\t1\nexonEnd\t20\tX\t1\n");
}

TEST_F(AnnotationTest, GtfCdsWithoutExonsGivesNoTranscript) {
    // Nothing to draw, but the chromosome is there: found, with an empty model.
    File("cds.gtf", "c\tt\tCDS\t11\t20\t.\t+\t0\tgene_id \"G\"; transcript_id \"T\";\n");
    // Listing's EXPECT_TRUE already requires the load to succeed. The model is empty because a CDS
    // line alone makes no part and no transcript.
    EXPECT_EQ(Listing(workspace + "cds.gtf", AnnotationType::Gtf, "c"), "");
    EXPECT_TRUE(platform->messages.empty());
}

// The example of the exon boundary indexes in transcript direction, and the rules of item order.
TEST_F(AnnotationTest, Gff3IndexesExonBoundariesInTranscriptDirection) {
    // The file holds only UTR and CDS pieces under t1, with no exon lines. The ##gff-version and
    // ### lines add nothing.
    File("a.gff3",
         "##gff-version 3\n"
         "chr1\ts\tgene\t11\t90\t.\t+\t.\tID=g1;Name=A\n"
         "chr1\ts\tmRNA\t11\t90\t.\t+\t.\tID=t1;Parent=g1\n"
         "chr1\ts\tfive_prime_UTR\t11\t20\t.\t+\t.\tParent=t1\n"
         "chr1\ts\tCDS\t21\t50\t.\t+\t0\tParent=t1\n"
         "chr1\ts\tCDS\t61\t90\t.\t+\t0\tParent=t1\n"
         "###\n");
    // Parts keep their GFF3 type names, such as five_prime_UTR, rather than becoming UTR. Gene
    // 11..90 becomes 10..90, and t1 takes id 1 under gene 0.
    EXPECT_EQ(Listing(workspace + "a.gff3", AnnotationType::Gff3, "chr1"),
              "gene\tg1\t0\t10\t90\t+\ntranscript\tt1\t1\t0\t10\t90\t+\n"
              "part\tt1\t10\t20\tfive_prime_UTR\t+\npart\tt1\t20\t50\tCDS\t+\npart\tt1\t60\t90\tCDS\t+\n"
              "exonStart\t50\tt1\t1\n"
              "exonEnd\t10\tt1\t1\nexonEnd\t60\tt1\t2\nexonEnd\t90\tt1\t2\n");
}

TEST_F(AnnotationTest, Gff3PiecesArePutInTranscriptOrderWhateverTheLineOrder) {
    // A position-sorted file: pieces of a minus-strand transcript come before its gene and mRNA lines.
    File("sorted.gff3",
         "chr1\ts\tCDS\t101\t200\t.\t-\t0\tParent=t1\n"
         "chr1\ts\tgene\t101\t500\t.\t-\t.\tID=g1\n"
         "chr1\ts\tmRNA\t101\t500\t.\t-\t.\tID=t1;Parent=g1\n"
         "chr1\ts\tCDS\t301\t450\t.\t-\t0\tParent=t1\n"
         "chr1\ts\tfive_prime_UTR\t451\t500\t.\t-\t.\tParent=t1\n");
    // Parts come out in transcript order, here 5' to 3' on the minus strand, so by falling start:
    // 450, 300, 100. The leading CDS line takes no id of its own, so g1 is still 0 and t1 is 1.
    EXPECT_EQ(Listing(workspace + "sorted.gff3", AnnotationType::Gff3, "chr1"),
              "gene\tg1\t0\t100\t500\t-\ntranscript\tt1\t1\t0\t100\t500\t-\n"
              "part\tt1\t450\t500\tfive_prime_UTR\t-\npart\tt1\t300\t450\tCDS\t-\npart\tt1\t100\t200\tCDS\t-\n"
              "exonStart\t300\tt1\t1\n"
              "exonEnd\t100\tt1\t2\nexonEnd\t200\tt1\t2\nexonEnd\t500\tt1\t1\n");
}

TEST_F(AnnotationTest, Gff3TranscriptsOfEveryTypeUnderAGene) {
    File("types.gff3",
         "c\ts\tncRNA_gene\t1\t100\t.\t+\t.\tID=gene:G1\n"
         "c\ts\tlnc_RNA\t1\t100\t.\t+\t.\tID=transcript:T1;Parent=gene:G1\n"
         "c\ts\texon\t1\t10\t.\t+\t.\tParent=transcript:T1\n"
         "c\ts\texon\t51\t100\t.\t+\t.\tParent=transcript:T1\n"
         // A CDS under a transcript of another type than mRNA belongs to that transcript.
         "c\ts\tpseudogene\t201\t300\t.\t+\t.\tID=gene:G2\n"
         "c\ts\ttranscript\t201\t300\t.\t+\t.\tID=transcript:T2;Parent=gene:G2\n"
         "c\ts\texon\t201\t300\t.\t+\t.\tParent=transcript:T2\n"
         "c\ts\tCDS\t221\t280\t.\t+\t0\tParent=transcript:T2\n"
         // Not transcripts: no ID, a parent that is no gene, a piece type.
         "c\ts\tmiRNA\t201\t220\t.\t+\t.\tParent=gene:G2\n"
         "c\ts\tmiRNA\t201\t220\t.\t+\t.\tID=rna-x;Parent=transcript:T2\n"
         "c\ts\tbiological_region\t1\t5\t.\t+\t.\tlogic_name=cpg\n");
    // The ncRNA_gene and pseudogene lines act as genes, and the lnc_RNA and transcript lines as
    // their transcripts. T1 has exons only, so it gets two UTR parts. T2's CDS 220..280 inside
    // exon 200..300 leaves UTR on both sides. Neither miRNA line nor the biological_region line
    // adds an item.
    EXPECT_EQ(Listing(workspace + "types.gff3", AnnotationType::Gff3, "c"),
              "gene\tgene:G1\t0\t0\t100\t+\ngene\tgene:G2\t2\t200\t300\t+\n"
              "transcript\ttranscript:T1\t1\t0\t0\t100\t+\ntranscript\ttranscript:T2\t3\t2\t200\t300\t+\n"
              "part\ttranscript:T1\t0\t10\tUTR\t+\npart\ttranscript:T1\t50\t100\tUTR\t+\n"
              "part\ttranscript:T2\t200\t220\tUTR\t+\npart\ttranscript:T2\t220\t280\tCDS\t+\n"
              "part\ttranscript:T2\t280\t300\tUTR\t+\n"
              "exonStart\t10\ttranscript:T1\t1\n"
              "exonEnd\t0\ttranscript:T1\t1\nexonEnd\t50\ttranscript:T1\t2\nexonEnd\t100\ttranscript:T1\t2\n"
              "exonEnd\t200\ttranscript:T2\t1\nexonEnd\t300\ttranscript:T2\t1\n");
}

TEST_F(AnnotationTest, Gff3UndeclaredParentsGoToIdZeroAndABlankAfterTheSemicolonHidesNoKey) {
    File("orphans.gff3",
         "c\ts\tgene\t1\t100\t.\t+\t.\tID=g0\n"
         "c\ts\tgene\t1\t100\t.\t+\t.\tID=g1\n"
         "c\ts\tCDS\t11\t20\t.\t+\t0\tParent=nobody\n"
         "c\ts\tmRNA\t1\t100\t.\t+\t.\tID=t1; Parent=g1\n");
    ASSERT_TRUE(LoadAnnotation(session.annotation, workspace + "orphans.gff3", AnnotationType::Gff3, "c",
                               ChromosomePurpose::Site));
    // The blank after ';' does not hide Parent=g1, so t1 (id 2) hangs under g1 (id 1).
    EXPECT_EQ(ListingLines("transcript", "", session.annotation),
              std::vector<std::string>{"transcript\tt1\t2\t1\t0\t100\t+"});
    // The CDS whose parent was never declared is filed under id 0, which here is gene g0, so its
    // part is listed under g0's name.
    EXPECT_EQ(ListingLines("part", "", session.annotation), std::vector<std::string>{"part\tg0\t10\t20\tCDS\t+"});
}

// An exon and a CDS piece shared by two isoforms are written once, naming both parents.
TEST_F(AnnotationTest, Gff3PiecesWithSeveralParentsBelongToEach) {
    File("shared.gff3",
         "c\ts\tgene\t1\t1000\t.\t+\t.\tID=g\n"
         "c\ts\tmRNA\t1\t1000\t.\t+\t.\tID=t1;Parent=g\n"
         "c\ts\tmRNA\t1\t1000\t.\t+\t.\tID=t2;Parent=g\n"
         "c\ts\texon\t1\t100\t.\t+\t.\tParent=t1,t2\n"
         "c\ts\tCDS\t51\t100\t.\t+\t0\tParent=t1,t2\n"
         "c\ts\texon\t501\t1000\t.\t+\t.\tParent=t1\n"
         "c\ts\tCDS\t501\t600\t.\t+\t0\tParent=t1\n"
         "c\ts\texon\t801\t1000\t.\t+\t.\tParent=t2\n"
         "c\ts\tCDS\t801\t850\t.\t+\t0\tParent=t2\n");
    ASSERT_TRUE(LoadAnnotation(session.annotation, workspace + "shared.gff3", AnnotationType::Gff3, "c",
                               ChromosomePurpose::Site));
    // The shared exon 1..100 and CDS 51..100 give each transcript the same UTR 0..50 and CDS
    // 50..100 first. The rest comes from each transcript's own exon and CDS: t1's exon 500..1000
    // with CDS 500..600 leaves UTR 600..1000.
    EXPECT_EQ(ListingLines("part", "t1", session.annotation),
              (std::vector<std::string>{"part\tt1\t0\t50\tUTR\t+", "part\tt1\t50\t100\tCDS\t+",
                                        "part\tt1\t500\t600\tCDS\t+", "part\tt1\t600\t1000\tUTR\t+"}));
    EXPECT_EQ(ListingLines("part", "t2", session.annotation),
              (std::vector<std::string>{"part\tt2\t0\t50\tUTR\t+", "part\tt2\t50\t100\tCDS\t+",
                                        "part\tt2\t800\t850\tCDS\t+", "part\tt2\t850\t1000\tUTR\t+"}));
}

// One GTF stop-codon case: a name used for its file, the lines from the feature column through the
// frame column, and T's expected parts.
struct StopCodonCase {
    const char* name;
    const char* lines;  // exon, CDS and stop_codon lines of transcript T (gene G)
    std::vector<std::string> parts;
};

// Stop-codon cases reuse AnnotationTest's File helper.
class GtfStopCodons : public AnnotationTest, public ::testing::WithParamInterface<StopCodonCase> {};

// GTF keeps the stop codon out of the CDS lines; the model takes it into the CDS, as GFF3 and refFlat
// write it.
TEST_P(GtfStopCodons, JoinTheirTranscriptsCds) {
    std::string text;
    std::istringstream lines(GetParam().lines);
    // Each case line gets the chromosome and source columns in front and T's attributes behind,
    // making one whole GTF line.
    for (std::string line; std::getline(lines, line);)
        text += "c\tt\t" + line + "\tgene_id \"G\"; transcript_id \"T\";\n";
    // The file is named after the case, so each case writes its own file.
    ASSERT_TRUE(LoadAnnotation(session.annotation, File(std::string(GetParam().name) + ".gtf", text),
                               AnnotationType::Gtf, "c", ChromosomePurpose::Site));
    EXPECT_EQ(ListingLines("part", "T", session.annotation), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Transcripts, GtfStopCodons,
    ::testing::Values(StopCodonCase{"plus",
                                    "exon\t101\t200\t.\t+\t.\nexon\t301\t400\t.\t+\t.\nCDS\t151\t200\t.\t+\t0\n"
                                    "CDS\t301\t347\t.\t+\t0\nstop_codon\t348\t350\t.\t+\t0",
                                    {"part\tT\t100\t150\tUTR\t+", "part\tT\t150\t200\tCDS\t+",
                                     "part\tT\t300\t350\tCDS\t+", "part\tT\t350\t400\tUTR\t+"}},
                      StopCodonCase{"minus",
                                    "exon\t301\t400\t.\t-\t.\nexon\t101\t200\t.\t-\t.\nCDS\t301\t350\t.\t-\t0\n"
                                    "CDS\t154\t200\t.\t-\t0\nstop_codon\t151\t153\t.\t-\t0",
                                    {"part\tT\t100\t150\tUTR\t-", "part\tT\t150\t200\tCDS\t-",
                                     "part\tT\t300\t350\tCDS\t-", "part\tT\t350\t400\tUTR\t-"}},
                      // Split by an intron: one base ends the first exon's CDS, two start the next exon.
                      StopCodonCase{"split",
                                    "exon\t101\t200\t.\t+\t.\nexon\t301\t400\t.\t+\t.\nCDS\t151\t199\t.\t+\t0\n"
                                    "stop_codon\t200\t200\t.\t+\t0\nstop_codon\t301\t302\t.\t+\t1",
                                    {"part\tT\t100\t150\tUTR\t+", "part\tT\t150\t200\tCDS\t+",
                                     "part\tT\t300\t302\tCDS\t+", "part\tT\t302\t400\tUTR\t+"}},
                      // A file that already counts the stop codon in the CDS changes nothing.
                      StopCodonCase{
                          "included",
                          "exon\t101\t400\t.\t+\t.\nCDS\t151\t350\t.\t+\t0\nstop_codon\t348\t350\t.\t+\t0",
                          {"part\tT\t100\t150\tUTR\t+", "part\tT\t150\t350\tCDS\t+", "part\tT\t350\t400\tUTR\t+"}}));

TEST_F(AnnotationTest, RefFlatCutsExonsAtTheCodingRangeAndNumbersThemInTranscriptDirection) {
    File("r.txt",
         "GA\tTA\tchr1\t+\t100\t400\t150\t350\t2\t100,300,\t200,400,\n"
         // Minus strand, and exon lists without their final comma: the last value counts all the same.
         "GB\tTB\tchr1\t-\t500\t900\t500\t500\t3\t500,600,800\t550,700,900\n");
    // refFlat starts are already 0-based, so txStart 100 stays 100. TA's coding range 150..350
    // cuts exons 100..200 and 300..400 into UTR, CDS, CDS, UTR. TB's cdsStart equals its cdsEnd,
    // so TB has no coding part and all three exons are UTR. Exons here are numbered from 0, and on
    // TB's minus strand the last exon in the genome, 800..900, is 0.
    EXPECT_EQ(Listing(workspace + "r.txt", AnnotationType::RefFlat, "chr1"),
              "gene\tGA\t0\t100\t400\t+\ngene\tGB\t2\t500\t900\t-\n"
              "transcript\tTA\t1\t0\t100\t400\t+\ntranscript\tTB\t3\t2\t500\t900\t-\n"
              "part\tTA\t100\t150\tUTR\t+\npart\tTA\t150\t200\tCDS\t+\npart\tTA\t300\t350\tCDS\t+\n"
              "part\tTA\t350\t400\tUTR\t+\npart\tTB\t500\t550\tUTR\t-\npart\tTB\t600\t700\tUTR\t-\n"
              "part\tTB\t800\t900\tUTR\t-\n"
              "exonStart\t100\tTA\t0\nexonStart\t300\tTA\t1\nexonStart\t500\tTB\t2\nexonStart\t600\tTB\t1\n"
              "exonStart\t800\tTB\t0\n"
              "exonEnd\t200\tTA\t0\nexonEnd\t400\tTA\t1\nexonEnd\t550\tTB\t2\nexonEnd\t700\tTB\t1\n"
              "exonEnd\t900\tTB\t0\n");
}

TEST_F(AnnotationTest, CommentLinesNeverEndABlockAndEveryBlockIsRead) {
    std::string path = File("blocks.gtf",
                            "chr1\tt\texon\t1\t10\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n"
                            "###\n"
                            "# a comment\n"
                            "\n"
                            "chr1\tt\texon\t21\t30\t.\t+\t.\tgene_id \"B\"; transcript_id \"B1\";\n"
                            "chr2\tt\texon\t1\t10\t.\t+\t.\tgene_id \"C\"; transcript_id \"C1\";\n"
                            "chr1\tt\texon\t41\t50\t.\t+\t.\tgene_id \"D\"; transcript_id \"D1\";\n");
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", ChromosomePurpose::Site));
    // The ###, comment and blank lines do not end chr1's block, and D, after the chr2 line, is
    // read too. Ids count genes and transcripts together, so A, B and D get 0, 2 and 4.
    EXPECT_EQ(ListingLines("gene", "", session.annotation),
              (std::vector<std::string>{"gene\tA\t0\t0\t10\t+", "gene\tB\t2\t20\t30\t+", "gene\tD\t4\t40\t50\t+"}));
    // chr1 is the file's first name, so no name is seen before it.
    EXPECT_EQ(NamesSeenBefore(path, "chr1"), std::vector<std::string>{});
    // Loading chr2 replaces the chr1 model rather than adding to it.
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr2", ChromosomePurpose::Site));
    EXPECT_EQ(ListingLines("gene", "", session.annotation), std::vector<std::string>{"gene\tC\t0\t0\t10\t+"});
    // Before chr2's line, only chr1 has been seen.
    EXPECT_EQ(NamesSeenBefore(path, "chr2"), std::vector<std::string>{"chr1"});
}

TEST_F(AnnotationTest, AMissingChromosomeIsReportedWithTheNamesSeen) {
    std::string path = File("names.gtf",
                            "#chrComment\n"
                            "1\tt\texon\t1\t10\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n"
                            "\tt\texon\t1\t10\t.\t+\t.\tgene_id \"E\"; transcript_id \"E1\";\n"
                            "2\tt\texon\t1\t10\t.\t+\t.\tgene_id \"B\"; transcript_id \"B1\";\n"
                            "1\tt\texon\t21\t30\t.\t+\t.\tgene_id \"C\"; transcript_id \"C1\";\n");
    // Both purposes must fail the same way: one notice, an empty gene map and no recorded path.
    for (ChromosomePurpose purpose : {ChromosomePurpose::Site, ChromosomePurpose::Sequence}) {
        // Cleared each round, so messages[0] after the loop is the notice from the Sequence load.
        platform->Clear();
        EXPECT_FALSE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", purpose));
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
        EXPECT_TRUE(session.annotation.genesByChrom.empty());
        EXPECT_EQ(session.annotation.loadedAnnotationPath, "");
    }
    // Each name is listed once, in file order. The comment line and the line with an empty
    // chromosome field are not among them. The last sentence names 1 as the file's name for chr1.
    EXPECT_EQ(platform->messages[0].text,
              "The target chrom \"chr1\" in reference file doesn't exist in the anontation file(" + path +
                  "),the annotation file contains following chroms:\t1\t2 The file names this chromosome 1.");
    // A file that cannot be opened gets another wording, with an empty list of names.
    EXPECT_FALSE(LoadAnnotation(session.annotation, workspace + "absent.gtf", AnnotationType::Gtf, "chr1",
                                ChromosomePurpose::Site));
    EXPECT_EQ(platform->messages.back().text, "Input chrom \"chr1\" doesn't exist in the annotation file(" + workspace +
                                                  "absent.gtf).The annotation file contains following chroms:");
}

TEST_F(AnnotationTest, ARepeatedLoadReadsNoFile) {
    std::string path = File("a.gtf", kGtf);
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", ChromosomePurpose::Site));
    // With the file gone, the next load can only succeed from the model already held.
    std::filesystem::remove(path);
    // Same path and chromosome but another purpose still reuses that model.
    EXPECT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", ChromosomePurpose::Sequence));
    EXPECT_EQ(ModelListing(session.annotation), kGtfModel);
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(AnnotationTest, ALaterLoadReadsOnlyTheChromosomesBytes) {
    const std::string one = "chr1\tt\texon\t1\t10\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n";
    const std::string two = "chr2\tt\texon\t1\t10\t.\t+\t.\tgene_id \"B\"; transcript_id \"B1\";\n";
    std::string path = File("ranges.gtf", one + two);
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", ChromosomePurpose::Site));
    // Put a chr2 line where chr1 stood, same size, same modification time: the remembered ranges of
    // chr2 do not cover it, so a load that read only them does not see it.
    auto time = std::filesystem::last_write_time(path);
    std::string planted = "chr2\tt\texon\t1\t10\t.\t+\t.\tgene_id \"X\"; transcript_id \"X1\";\n";
    // Equal length keeps chr2's remembered byte range pointing at the original chr2 line.
    ASSERT_EQ(planted.size(), one.size());
    WriteFile(path, planted + two);
    // Puts back the old modification time after the rewrite.
    std::filesystem::last_write_time(path, time);
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr2", ChromosomePurpose::Site));
    // Only B appears, because the planted X line lies outside chr2's remembered range.
    EXPECT_EQ(ListingLines("gene", "", session.annotation), std::vector<std::string>{"gene\tB\t0\t0\t10\t+"});
    // Once the file changes, it is read through again.
    WriteFile(path, planted + two);
    // A time five seconds later marks the file as changed.
    std::filesystem::last_write_time(path, time + std::chrono::seconds(5));
    // A fresh model, so the load cannot be served from the model already held for chr2.
    session.annotation = AnnotationModel{};
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr2", ChromosomePurpose::Site));
    // Read through again, X comes first and takes id 0, and B follows with id 2.
    EXPECT_EQ(ListingLines("gene", "", session.annotation),
              (std::vector<std::string>{"gene\tX\t0\t0\t10\t+", "gene\tB\t2\t0\t10\t+"}));
}

// One malformed-input case: the format, a file name, the text, the expected listing and the
// expected status text.
struct MalformedCase {
    AnnotationType type;
    const char* file;
    const char* text;
    const char* listing;
    const char* skipped;  // the status text after "Skipped ", "" when no line is skipped
};

class MalformedLines : public AnnotationTest, public ::testing::WithParamInterface<MalformedCase> {};

// refFlat files name some transcripts at two loci of one chromosome (found by fuzzing, from a real
// line): the transcript holds both loci's pieces in genomic order and spans them, whichever line
// comes first, instead of ending before it starts.
TEST_F(AnnotationTest, RefFlatTranscriptOnTwoLinesSpansBothLociInGenomicOrder) {
    std::string path = File("twice.txt",
                            "G\tNR_107062\tchr1\t+\t800\t900\t800\t800\t1\t800,\t900,\n"
                            "G\tNR_107062\tchr1\t+\t100\t200\t100\t100\t1\t100,\t200,\n");
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::RefFlat, "chr1", ChromosomePurpose::Site));
    EXPECT_EQ(ListingLines("gene", "", session.annotation), (std::vector<std::string>{"gene\tG\t0\t100\t900\t+"}));
    EXPECT_EQ(ListingLines("transcript", "", session.annotation),
              (std::vector<std::string>{"transcript\tNR_107062\t1\t0\t100\t900\t+"}));
    // On both lines cdsStart equals cdsEnd, so each locus is a single UTR part. The parts are
    // listed in genomic order, and the gene and transcript span 100..900.
    EXPECT_EQ(ListingLines("part", "", session.annotation),
              (std::vector<std::string>{"part\tNR_107062\t100\t200\tUTR\t+", "part\tNR_107062\t800\t900\tUTR\t+"}));
}

// Short lines are read as far as they go; a line whose coordinates are impossible adds nothing, and
// the load says once how many it passed over.
TEST_P(MalformedLines, AreReadAsFarAsTheyGoOrSkippedWhenTheirCoordinatesAreImpossible) {
    std::string path = File(GetParam().file, GetParam().text);
    // A load with malformed lines still succeeds.
    EXPECT_TRUE(LoadAnnotation(session.annotation, path, GetParam().type, "c", ChromosomePurpose::Site));
    EXPECT_EQ(ModelListing(session.annotation), GetParam().listing);
    std::vector<std::string> expected;
    if (*GetParam().skipped) {
        std::string text = std::string("Skipped ") + GetParam().skipped;
        // %P in the case text stands for the file's path, which only the test knows.
        text.replace(text.find("%P"), 2, path);
        expected.push_back(text);
    }
    // Skips are reported as one status line, never as a message.
    EXPECT_EQ(platform->statuses, expected);
    EXPECT_TRUE(platform->messages.empty());
}

constexpr AnnotationType kGtfType = AnnotationType::Gtf;
constexpr AnnotationType kGff3Type = AnnotationType::Gff3;
constexpr AnnotationType kRefFlatType = AnnotationType::RefFlat;
// One well-formed exon: 11..20 becomes 10..20, with id 0 for G and 1 for T.
const char kOneExon[] = "c\tt\texon\t11\t20\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n";
const char kOneExonModel[] =
    "gene\tG\t0\t10\t20\t+\ntranscript\tT\t1\t0\t10\t20\t+\npart\tT\t10\t20\tUTR\t+\n"
    "exonStart\t10\tT\t1\nexonEnd\t20\tT\t1\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLines,
    ::testing::Values(
        MalformedCase{kGtfType, "short.gtf", "c\tt\texon\t11\t20\n",
                      "gene\t\t0\t10\t20\t-\ntranscript\t\t0\t0\t10\t20\t-\npart\t\t10\t20\tUTR\t-\n"
                      "exonStart\t10\t\t1\nexonEnd\t20\t\t1\n",
                      ""},
        MalformedCase{kGff3Type, "short.gff3", "c\ts\tgene\t5\t9\n", "gene\t\t0\t4\t9\t-\n", ""},
        MalformedCase{kRefFlatType, "short.txt", "G\tT\tc\t+\t0\t9\t0\t0\n", "", ""},
        // Coordinates missing, not numbers, not whole, signed, out of range, or start beyond end.
        MalformedCase{kGtfType, "few.gtf", "c\tt\texon\t11\n", "", "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGtfType, "words.gtf", "c\tt\texon\tone\ttwo\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n", "",
                      "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGtfType, "float.gtf", "c\tt\texon\t1e5\t200000\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n",
                      "", "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGtfType, "huge.gtf", "c\tt\texon\t1\t3000000000\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n",
                      "", "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGtfType, "signed.gtf", "c\tt\texon\t+5\t-9\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n", "",
                      "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGtfType, "zero.gtf", "c\tt\texon\t0\t9\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n", "",
                      "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGtfType, "reversed.gtf",
                      "#!comment\nc\tt\texon\t500\t101\t.\t+\t.\tgene_id \"G\"; transcript_id \"T0\";\n"
                      "c\tt\texon\t11\t20\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n"
                      "c\tt\tgene\t1\tx\t.\t+\t.\tgene_id \"G\";\n",
                      "gene\tG\t0\t10\t20\t+\ntranscript\tT\t1\t0\t10\t20\t+\npart\tT\t10\t20\tUTR\t+\n"
                      "exonStart\t10\tT\t1\nexonEnd\t20\tT\t1\n",
                      "2 malformed lines of %P (first: line 2)."},
        MalformedCase{kGtfType, "good.gtf", kOneExon, kOneExonModel, ""},
        MalformedCase{kGff3Type, "junk.gff3", "c\tgene\x01\xff\n\x02\x7f\n", "",
                      "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGff3Type, "few.gff3", "c\ts\tgene\t5\n", "", "1 malformed lines of %P (first: line 1)."},
        MalformedCase{kGff3Type, "reversed.gff3",
                      "c\ts\tgene\t1\t100\t.\t+\t.\tID=g1\nc\ts\tgene\t300\t200\t.\t+\t.\tID=g2\n",
                      "gene\tg1\t0\t0\t100\t+\n", "1 malformed lines of %P (first: line 2)."},
        MalformedCase{kRefFlatType, "few.txt", "G\tT\tc\t+\n", "", "1 malformed lines of %P (first: line 1)."},
        // Two exon starts for three ends; txStart beyond txEnd; an exon's start beyond its end; a
        // word among the exon starts.
        MalformedCase{kRefFlatType, "lists.txt",
                      "G\tT\tc\t+\t0\t9\t0\t0\t3\t5,7,\t10,20,30,\n"
                      "G\tT\tc\t+\t900\t9\t0\t0\t1\t5,\t10,\n"
                      "G\tT\tc\t+\t0\t900\t0\t0\t1\t500,\t10,\n"
                      "G\tT\tc\t+\t0\t900\t0\t0\t2\t5,x,\t10,20,\n"
                      "G\tT\tc\t+\t0\t900\t0\t0\t1\t-5,\t10,\n",
                      "", "5 malformed lines of %P (first: line 1)."},
        // Exons listed backwards, overlapping exons, and a coding range that ends before it starts:
        // no exon numbering or piece of theirs would be right.
        MalformedCase{kRefFlatType, "order.txt",
                      "G\tT\tc\t+\t0\t900\t0\t0\t2\t300,100,\t400,200,\n"
                      "G\tT\tc\t+\t0\t900\t0\t0\t2\t100,150,\t200,400,\n"
                      "G\tT\tc\t+\t0\t900\t600\t300\t1\t100,\t800,\n",
                      "", "3 malformed lines of %P (first: line 1)."}));

TEST_F(AnnotationTest, LinesOfAnyLengthAreReadWholeAndTheFileGoesOn) {
    std::string tags;
    // 500 tag attributes push the first line well past 5000 characters, as the assertion below
    // checks.
    for (int i = 0; i < 500; ++i) tags += " tag \"basic" + std::to_string(i) + "\";";
    std::string path = File("long.gtf", "c\tt\texon\t1\t10\t.\t+\t.\tgene_id \"A\";" + tags +
                                            " transcript_id \"A1\";\n"
                                            "c\tt\texon\t21\t30\t.\t+\t.\tgene_id \"B\"; transcript_id \"B1\";\n");
    ASSERT_GT(tags.size(), 5000u);
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "c", ChromosomePurpose::Site));
    // Both transcripts come through. The long line is read to its end, and the next line starts
    // cleanly. A1 gets id 1 under A's 0, and B1 gets id 3 under B's 2.
    EXPECT_EQ(ListingLines("transcript", "", session.annotation),
              (std::vector<std::string>{"transcript\tA1\t1\t0\t0\t10\t+", "transcript\tB1\t3\t2\t20\t30\t+"}));
}

TEST_F(AnnotationTest, BinaryJunkBetweenLinesChangesNothingElse) {
    // The explicit length keeps the leading zero byte, where construction from the bare literal
    // would stop at it.
    std::string junk("\x00\x01\x02\xff\xfe\t\t\t\t\t\t\t\t\t\t\t\t\n", 17);
    std::string text = kGtf;
    // The junk goes right before G1's gene line.
    text.insert(text.find("chr1\tt\tgene"), junk);
    std::string path = File("junk.gtf", text);
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", ChromosomePurpose::Site));
    // The load succeeds and the model matches kGtf's exactly.
    EXPECT_EQ(ModelListing(session.annotation), kGtfModel);
}

}  // namespace
}  // namespace tallowby::test
