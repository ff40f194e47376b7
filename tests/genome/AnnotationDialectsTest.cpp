// Real annotation files of each provider load into the model a researcher would expect: the genes,
// the isoforms, and each isoform's CDS and UTR pieces in transcript order.

#include "AnnotationTestSupport.h"
#include "GenomeTest.h"
#include "genome/AnnotationLoad.h"

namespace tallowby::test {
namespace {

// Folder of the providers' annotation files in the genome test data.
const std::string kAnnotation = kGenomeData + "annotation/";

class DialectTest : public GenomeTest {
protected:
    void Load(const std::string& file, AnnotationType type, const std::string& chrom) {
        // The file's extension must fit the given type before loading.
        ASSERT_TRUE(CheckAnnotationFileType(type, AnnotationFileExtension(kAnnotation + file)));
        // Loads only the named chromosome into the session's model; the providers name chromosome
        // 1 differently, as chr1, 1 or NC_000001.10.
        ASSERT_TRUE(LoadAnnotation(session.annotation, kAnnotation + file, type, chrom, ChromosomePurpose::Site));
        // A clean load posts no message at all.
        ASSERT_TRUE(platform->messages.empty());
    }
    // Counts the gene lines in the model's listing.
    size_t GeneCount() { return ListingLines("gene", "", session.annotation).size(); }
    // The transcripts of a gene, by name.
    std::vector<std::string> TranscriptsOf(const std::string& geneName) {
        // Looks up the gene's id by name, then maps each transcript stored under that id back to
        // its name, in stored order.
        int gene = session.annotation.nameIds.at(geneName).id;
        std::vector<std::string> names;
        for (const FeatureSpan& transcript : session.annotation.transcriptsByGene[gene])
            names.push_back(session.annotation.idNames[static_cast<size_t>(transcript.id)]);
        return names;
    }
};

// OR4F5's one coding isoform, 5' UTR in two exons, as GENCODE, Ensembl and RefSeq all describe it.
std::vector<std::string> Or4f5Parts(const std::string& name, const char* utr5, const char* utr3) {
    // Each part line gives name, start, end, type and strand; a start is one below the file's
    // 1-based start, and a CDS begins where the UTR before it ends, at 65564.
    return {"part\t" + name + "\t65418\t65433\t" + utr5 + "\t+", "part\t" + name + "\t65519\t65564\t" + utr5 + "\t+",
            "part\t" + name + "\t65564\t65573\tCDS\t+", "part\t" + name + "\t69036\t70008\tCDS\t+",
            "part\t" + name + "\t70008\t71585\t" + utr3 + "\t+"};
}

TEST_F(DialectTest, GencodeGff3TranscriptsTypedTranscript) {
    // GENCODE GFF3 names the chromosome chr1 and keeps version suffixes on ids.
    Load("gencode_v38_human_chr1.gff3", AnnotationType::Gff3, "chr1");
    EXPECT_EQ(GeneCount(), 12u);
    // Transcripts come back in the order stored for the gene.
    EXPECT_EQ(TranscriptsOf("ENSG00000223972.5"), (std::vector<std::string>{"ENST00000456328.2", "ENST00000450305.2"}));
    EXPECT_EQ(TranscriptsOf("ENSG00000238009.6").size(), 5u);
    EXPECT_EQ(ListingLines("part", "ENST00000641515.2", session.annotation),
              Or4f5Parts("ENST00000641515.2", "five_prime_UTR", "three_prime_UTR"));
    // Here the exonEnd lines hold each exon's lower coordinate plus the transcript's highest,
    // numbered by exon; the exonStart lines hold the upper coordinates of every exon but the last.
    EXPECT_EQ(
        ListingLines("exonEnd", "ENST00000641515.2", session.annotation),
        (std::vector<std::string>{"exonEnd\t65418\tENST00000641515.2\t1", "exonEnd\t65519\tENST00000641515.2\t2",
                                  "exonEnd\t69036\tENST00000641515.2\t3", "exonEnd\t71585\tENST00000641515.2\t3"}));
    EXPECT_EQ(
        ListingLines("exonStart", "ENST00000641515.2", session.annotation),
        (std::vector<std::string>{"exonStart\t65433\tENST00000641515.2\t1", "exonStart\t65573\tENST00000641515.2\t2"}));
    // A non-coding isoform: its exons as UTR pieces.
    EXPECT_EQ(ListingLines("part", "ENST00000456328.2", session.annotation),
              (std::vector<std::string>{"part\tENST00000456328.2\t11868\t12227\tUTR\t+",
                                        "part\tENST00000456328.2\t12612\t12721\tUTR\t+",
                                        "part\tENST00000456328.2\t13220\t14409\tUTR\t+"}));
}

TEST_F(DialectTest, EnsemblGff3WithSeparatorsPrefixesAndNcRnaGenes) {
    // Ensembl GFF3 names the chromosome 1 and prefixes ids with gene: and transcript:.
    Load("ensembl_104_human_chr1.gff3", AnnotationType::Gff3, "1");
    EXPECT_EQ(GeneCount(), 12u);
    EXPECT_EQ(TranscriptsOf("gene:ENSG00000238009").size(), 5u);
    EXPECT_EQ(TranscriptsOf("gene:ENSG00000223972").size(), 2u);
    EXPECT_EQ(ListingLines("part", "transcript:ENST00000641515", session.annotation),
              Or4f5Parts("transcript:ENST00000641515", "five_prime_UTR", "three_prime_UTR"));
    // OR4F29: one exon, all of it coding, no UTR lines.
    EXPECT_EQ(ListingLines("part", "transcript:ENST00000426406", session.annotation),
              std::vector<std::string>{"part\ttranscript:ENST00000426406\t450739\t451678\tCDS\t-"});
    // A minus-strand lncRNA isoform lists its exons from the highest down.
    std::vector<std::string> parts = ListingLines("part", "transcript:ENST00000466430", session.annotation);
    ASSERT_GE(parts.size(), 2u);
    // "part\t" is five characters, so the tab found from index 5 ends the name and the start
    // column follows it; stoi stops at the next tab.
    EXPECT_GT(std::stoi(parts[0].substr(parts[0].find('\t', 5) + 1)),
              std::stoi(parts[1].substr(parts[1].find('\t', 5) + 1)));
}

TEST_F(DialectTest, PositionSortedEnsemblGff3ResolvesParentsAndOrdersPieces) {
    Load("ensembl_vep_test_chr21.gff3", AnnotationType::Gff3, "21");
    EXPECT_EQ(GeneCount(), 9u);  // lincRNA_gene included
    EXPECT_EQ(TranscriptsOf("gene:ENSG00000154719").size(), 3u);
    EXPECT_EQ(TranscriptsOf("gene:ENSG00000154721").size(), 7u);  // NMD_transcript_variant among them
    // MRPL39-001: its 3' UTR and last exon precede the gene line in the file, in ascending order.
    const std::string t = "transcript:ENST00000352957";
    // On the minus strand the parts run from the highest coordinate down, 5' UTR first and 3' UTR
    // last, even where lines stood before the gene line.
    std::vector<std::string> parts = ListingLines("part", t, session.annotation);
    ASSERT_EQ(parts.size(), 12u);
    EXPECT_EQ(parts.front(), "part\t" + t + "\t25607475\t25607517\tfive_prime_UTR\t-");
    EXPECT_EQ(parts[1], "part\t" + t + "\t25607402\t25607475\tCDS\t-");
    EXPECT_EQ(parts.back(), "part\t" + t + "\t25585655\t25585706\tthree_prime_UTR\t-");
    std::vector<std::string> ends = ListingLines("exonEnd", t, session.annotation);
    EXPECT_EQ(ends.size(), 11u);  // ten exons: both outer ends and one inner end each
    EXPECT_EQ(ends.front(), "exonEnd\t25585655\t" + t + "\t10");
    // Exons are numbered in transcript order, so on this minus strand exon 1 holds the highest
    // end.
    EXPECT_EQ(ends.back(), "exonEnd\t25607517\t" + t + "\t1");
}

TEST_F(DialectTest, RefSeqGff3DerivesUtrsFromExonsAndCds) {
    // RefSeq GFF3 names the chromosome by accession and prefixes ids with gene- and rna-.
    Load("ncbi_refseq_grch37_chr1.gff3", AnnotationType::Gff3, "NC_000001.10");
    EXPECT_EQ(GeneCount(), 27u);  // pseudogene lines are genes too
    EXPECT_EQ(TranscriptsOf("gene-OR4F5"), std::vector<std::string>{"rna-NM_001005484.2"});
    // These UTRs are worked out from the exons and the CDS, and each is typed plain UTR on both
    // sides.
    EXPECT_EQ(ListingLines("part", "rna-NM_001005484.2", session.annotation),
              Or4f5Parts("rna-NM_001005484.2", "UTR", "UTR"));
    EXPECT_EQ(TranscriptsOf("gene-FAM138A").size(), 1u);  // an lnc_RNA
}

TEST_F(DialectTest, LegacyRefSeqGff3MinusStrandIsoforms) {
    Load("ncbi_refseq_legacy_ids_chr21.gff3", AnnotationType::Gff3, "NC_000021.9");
    EXPECT_EQ(GeneCount(), 13u);
    EXPECT_EQ(TranscriptsOf("gene49527").size(), 4u);  // MRPL39
    EXPECT_EQ(TranscriptsOf("gene49531").size(), 7u);  // ATP5J
    for (const std::string& transcript : TranscriptsOf("gene49531")) {
        // Checks the stored parts of each ATP5J isoform directly.
        int id = session.annotation.nameIds.at(transcript).id;
        const std::vector<StructurePart>& parts = session.annotation.partsByTranscript[id];
        ASSERT_FALSE(parts.empty()) << transcript;
        // Minus strand: each part starts strictly below the one before it.
        for (size_t i = 1; i < parts.size(); ++i) EXPECT_LT(parts[i].start, parts[i - 1].start) << transcript;
        // Every isoform has at least one CDS part and at least one UTR part.
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](auto& p) { return p.type == kTypeCds; }));
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](auto& p) { return p.type == kTypeUtr; }));
    }
}

TEST_F(DialectTest, GencodeGtfMinusStrandIsoforms) {
    Load("gencode_v29_human_chr1.gtf", AnnotationType::Gtf, "chr1");
    EXPECT_EQ(GeneCount(), 14u);
    EXPECT_EQ(TranscriptsOf("ENSG00000188290.10").size(), 4u);  // HES4
    EXPECT_EQ(TranscriptsOf("ENSG00000188976.10").size(), 6u);  // NOC2L
    EXPECT_EQ(TranscriptsOf("ENSG00000187642.9").size(), 3u);   // PERM1
    std::vector<std::string> genes = ListingLines("gene", "", session.annotation);
    // HES4 is the last gene line; a gene line gives the id, the numeric id, start, end and strand.
    EXPECT_EQ(genes.back(), "gene\tENSG00000188290.10\t" +
                                std::to_string(session.annotation.nameIds.at("ENSG00000188290.10").id) +
                                "\t998961\t1000172\t-");
}

TEST_F(DialectTest, EnsemblGtf) {
    Load("ensembl_gtf_human_chr1.gtf", AnnotationType::Gtf, "1");
    // Ensembl GTF ids carry no version suffix.
    EXPECT_EQ(GeneCount(), 9u);
    EXPECT_EQ(TranscriptsOf("ENSG00000186092").size(), 2u);
}

TEST_F(DialectTest, UcscRefFlatReadsAChromosomeScatteredThroughTheFile) {
    Load("ucsc_refflat_hg19.txt", AnnotationType::RefFlat, "chr1");
    // 74 chr1 lines; NR_028327 stands on two of them and, names being ids, is one transcript.
    EXPECT_EQ(ListingLines("transcript", "", session.annotation).size(), 73u);
    // refFlat's gene name groups MXRA8's five transcripts.
    EXPECT_EQ(TranscriptsOf("MXRA8").size(), 5u);
    std::vector<std::string> parts = ListingLines("part", "NM_001282584", session.annotation);
    ASSERT_EQ(parts.size(), 11u);
    // This minus-strand refFlat transcript lists its parts from the lowest coordinate up, with a
    // UTR at each end.
    EXPECT_EQ(parts.front(), "part\tNM_001282584\t1288068\t1288983\tUTR\t-");
    EXPECT_EQ(parts[1], "part\tNM_001282584\t1288983\t1289009\tCDS\t-");
    EXPECT_EQ(parts[9], "part\tNM_001282584\t1293835\t1293884\tCDS\t-");
    EXPECT_EQ(parts.back(), "part\tNM_001282584\t1293884\t1294174\tUTR\t-");
    // Here exonStart leads with the lowest coordinate, numbered 8, and exonEnd ends with the
    // highest, numbered 0.
    EXPECT_EQ(ListingLines("exonStart", "NM_001282584", session.annotation).front(),
              "exonStart\t1288068\tNM_001282584\t8");
    EXPECT_EQ(ListingLines("exonEnd", "NM_001282584", session.annotation).back(), "exonEnd\t1294174\tNM_001282584\t0");
}

}  // namespace
}  // namespace tallowby::test
