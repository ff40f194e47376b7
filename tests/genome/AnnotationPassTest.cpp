// Reading every chromosome of an annotation file in one pass, the readers' fast paths that make it
// quick (GTF values read in place, coordinates, lines that repeat their transcript's names), and
// the gene names the readers keep.

#include "AnnotationTestSupport.h"
#include "GenomeTest.h"
#include "genome/AnnotationColumns.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationPass.h"
#include "genome/AttributeValue.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace tallowby::test {
namespace {

struct ViewCase {
    const char* attributes;
    const char* key;
    bool inPlace;  // false: the value must be put together by a copy
};

class GtfValuesInPlace : public ::testing::TestWithParam<ViewCase> {};

// Read in place or not, a value is the one the dialect's rules give.
TEST_P(GtfValuesInPlace, EqualTheValueTheRulesGive) {
    std::string_view view;
    size_t segmentEnd = 0;
    const bool inPlace = GtfAttributeView(GetParam().attributes, GetParam().key, view, &segmentEnd);
    ASSERT_EQ(inPlace, GetParam().inPlace);
    if (inPlace) {
        EXPECT_EQ(view, AttributeValue(GetParam().attributes, GetParam().key, AttributeDialect::Gtf));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GtfValuesInPlace,
    ::testing::Values(ViewCase{"gene_id \"ENSG01.5\"; transcript_id \"ENST02.2\";", "gene_id", true},
                      ViewCase{"gene_id \"ENSG01.5\"; transcript_id \"ENST02.2\";", "transcript_id", true},
                      ViewCase{"gene_id \"A:B\"; transcript_id \"T\";", "gene_id", true},
                      ViewCase{"gene_id \"Two words\";", "gene_id", false},
                      ViewCase{"gene_id \"G\"; exon_number 1;", "transcript_id", true},
                      ViewCase{"gene_id_version \"2\"; gene_id \"G\";", "gene_id", true},
                      ViewCase{"gene_idx \"a\"; transcript_idx \"b\";", "gene_id", true},
                      ViewCase{"gene_id\"G\";", "gene_id", true},
                      // The key's text inside another value, and an empty value before the real one.
                      ViewCase{"note \"gene_id X\"; gene_id \"G\";", "gene_id", true},
                      ViewCase{"gene_id \"\"; gene_id \"G\";", "gene_id", true},
                      ViewCase{"gene_id ;gene_id \"G\"", "gene_id", true},
                      ViewCase{"exon_number 3; gene_name \"HIPK3\";", "gene_name", true},
                      // A TAB is part of a value, so "\tG" comes in two pieces.
                      ViewCase{"gene_id \t\"G\";", "gene_id", false}, ViewCase{"", "gene_id", true}));

// Columns split as a plain walk splits them, wherever the TABs fall against the eight-byte steps,
// with bytes that differ from TAB by one bit or borrow beside them.
TEST(SplitColumns, FindEveryTabWhereverItFalls) {
    auto walk = [](std::string_view line) {
        std::array<std::string_view, 4> columns{};
        size_t i = 0, begin = 0;
        for (size_t at = 0; at < line.size() && i + 1 < columns.size(); ++at)
            if (line[at] == '\t') {
                columns[i++] = line.substr(begin, at - begin);
                begin = at + 1;
            }
        columns[i] = line.substr(std::min(begin, line.size()));
        return columns;
    };
    const std::string fillers[] = {"a", "\x08", "\x0a", "\x19", "\x89", "\x01"};
    for (const std::string& filler : fillers)
        for (size_t first = 0; first < 18; ++first)
            for (size_t gap = 0; gap < 11; ++gap) {
                std::string line;
                for (size_t i = 0; i < first; ++i) line += filler;
                line += '\t';
                for (size_t i = 0; i < gap; ++i) line += filler;
                line += "\tend\tmore\tTABs";
                for (size_t cut : {line.size(), first, first + 1 + gap / 2}) {
                    const std::string_view view(line.data(), cut);
                    EXPECT_EQ(SplitColumns<4>(view), walk(view)) << first << " " << gap << " " << cut;
                }
            }
}

struct CoordinateCase {
    const char* text;
    int lowest;
    std::optional<int> value;
};

class Coordinates : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(Coordinates, AreWholeDecimalNumbersInRange) {
    EXPECT_EQ(Coordinate(GetParam().text, GetParam().lowest), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, Coordinates,
                         ::testing::Values(CoordinateCase{"1", 1, 1}, CoordinateCase{"0", 1, std::nullopt},
                                           CoordinateCase{"0", 0, 0}, CoordinateCase{"007", 1, 7},
                                           CoordinateCase{"2147483647", 1, 2147483647},
                                           CoordinateCase{"2147483648", 1, std::nullopt},
                                           CoordinateCase{"99999999999999999999", 1, std::nullopt},
                                           CoordinateCase{"0000000000000000000000012", 1, 12},
                                           CoordinateCase{"", 0, std::nullopt}, CoordinateCase{"+5", 0, std::nullopt},
                                           CoordinateCase{"-5", 0, std::nullopt}, CoordinateCase{"5 ", 0, std::nullopt},
                                           CoordinateCase{" 5", 0, std::nullopt},
                                           CoordinateCase{"1e5", 0, std::nullopt}));

class AnnotationPassTest : public GenomeTest {
protected:
    std::string File(const std::string& name, const std::string& text) {
        WriteFile(workspace + name, text);
        return workspace + name;
    }
    // Each chromosome's listing as the pass hands it over ("again" marked, built as handed), and the
    // lines skipped in the chromosomes finally handed over.
    struct Handed {
        std::string chrom;
        bool again;
        std::string listing;
    };
    std::vector<Handed> Pass(const std::string& path, AnnotationType type, ExonIndexes indexes,
                             const std::set<std::string>& wanted, SkippedLines& skipped,
                             PassOutcome expected = PassOutcome::Done) {
        std::vector<Handed> handed;
        std::map<std::string, SkippedLines> skippedBy;
        AnnotationPass pass = ForEachAnnotationChromosome(
            path, type, indexes,
            [&](std::string_view name) { return wanted.empty() || wanted.count(std::string(name)); },
            [&](std::unique_ptr<PassChromosome> chromosome, bool again) {
                const std::string& chrom = chromosome->Chrom();
                const AnnotationModel& model = chromosome->Build();
                EXPECT_EQ(model.genesByChrom.count(chrom), 1u) << chrom;
                EXPECT_EQ(model.loadedAnnotationPath, path);
                handed.push_back({chrom, again, ModelListing(model)});
                skippedBy[chrom] = chromosome->Skipped();
                return true;
            });
        EXPECT_EQ(pass.outcome, expected);
        for (const auto& [chrom, lines] : skippedBy) skipped.Add(lines);
        return handed;
    }
    std::string LoadedListing(const std::string& path, AnnotationType type, const std::string& chrom) {
        AnnotationModel model;
        EXPECT_TRUE(LoadAnnotation(model, path, type, chrom, ChromosomePurpose::Site)) << chrom;
        return ModelListing(model);
    }
};

// The listing without its exon boundary lines.
std::string WithoutBoundaries(const std::string& listing) {
    std::istringstream lines(listing);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("exonStart\t", 0) != 0 && line.rfind("exonEnd\t", 0) != 0) kept += line + "\n";
    return kept;
}

struct DialectFile {
    const char* name;
    AnnotationType type;
};

class PassOverDialects : public AnnotationPassTest, public ::testing::WithParamInterface<DialectFile> {};

// Real files of every dialect: the pass builds each chromosome as a load of that chromosome does,
// with or without the boundary indexes. (The refFlat file lists its chromosomes in no order: most
// are handed over again.)
TEST_P(PassOverDialects, BuildsEveryChromosomeAsALoadOfItDoes) {
    const std::string path = kGenomeData + "annotation/" + GetParam().name;
    SkippedLines skipped;
    std::map<std::string, std::string> whole, bare;
    for (const Handed& handed : Pass(path, GetParam().type, ExonIndexes::Build, {}, skipped))
        whole[handed.chrom] = handed.listing;
    ResetAnnotationBlocks();
    for (const Handed& handed : Pass(path, GetParam().type, ExonIndexes::Skip, {}, skipped))
        bare[handed.chrom] = handed.listing;
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(bare.size(), whole.size());
    for (const auto& [chrom, listing] : whole) {
        const std::string loaded = LoadedListing(path, GetParam().type, chrom);
        EXPECT_EQ(listing, loaded) << chrom;
        EXPECT_EQ(bare[chrom], WithoutBoundaries(loaded)) << chrom;
        EXPECT_NE(bare[chrom], loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PassOverDialects,
                         ::testing::Values(DialectFile{"gencode_v29_human_chr1.gtf", AnnotationType::Gtf},
                                           DialectFile{"ensembl_gtf_human_chr1.gtf", AnnotationType::Gtf},
                                           DialectFile{"gencode_v38_human_chr1.gff3", AnnotationType::Gff3},
                                           DialectFile{"ensembl_vep_test_chr21.gff3", AnnotationType::Gff3},
                                           DialectFile{"ncbi_refseq_grch37_chr1.gff3", AnnotationType::Gff3},
                                           DialectFile{"ucsc_refflat_hg19.txt", AnnotationType::RefFlat}));

const char kScattered[] =
    "chr1\tt\texon\t1\t10\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n"
    "chr1\tt\texon\tx\t10\t.\t+\t.\tgene_id \"A\"; transcript_id \"A1\";\n"
    "chr2\tt\texon\t1\t10\t.\t+\t.\tgene_id \"B\"; transcript_id \"B1\";\n"
    "chrM\tt\texon\t1\t10\t.\t+\t.\tgene_id \"M\"; transcript_id \"M1\";\n"
    "chr2\tt\texon\t21\t30\t.\t+\t.\tgene_id \"C\"; transcript_id \"C1\";\n"
    "chr1\tt\texon\t41\t50\t.\t+\t.\tgene_id \"D\"; transcript_id \"D1\";\n"
    "chr1\tt\texon\t9\t5\t.\t+\t.\tgene_id \"D\"; transcript_id \"D1\";\n"
    "chr3\tt\texon\t1\t10\t.\t+\t.\tgene_id \"E\"; transcript_id \"E1\";\n";

// A chromosome whose lines stand in several blocks is handed over from its first block, then once
// more, whole: only the whole one counts, and each malformed line is counted once.
TEST_F(AnnotationPassTest, AScatteredChromosomeIsHandedOverAgainWhole) {
    const std::string path = File("scattered.gtf", kScattered);
    SkippedLines skipped;
    std::vector<Handed> handed = Pass(path, AnnotationType::Gtf, ExonIndexes::Build, {"chr1", "chr2", "chr3"}, skipped);
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_EQ(handed[0].chrom, "chr1");
    EXPECT_FALSE(handed[0].again);
    // chrM between chr2's blocks is not wanted: chr2 reads as one block.
    EXPECT_EQ(handed[1].chrom, "chr2");
    EXPECT_FALSE(handed[1].again);
    EXPECT_EQ(handed[1].listing, LoadedListing(path, AnnotationType::Gtf, "chr2"));
    EXPECT_EQ(handed[2].chrom, "chr3");
    EXPECT_EQ(handed[3].chrom, "chr1");
    EXPECT_TRUE(handed[3].again);
    EXPECT_EQ(handed[3].listing, LoadedListing(path, AnnotationType::Gtf, "chr1"));
    EXPECT_NE(handed[0].listing, handed[3].listing);
    EXPECT_EQ(skipped.count, 2u);
    EXPECT_EQ(skipped.firstLine, 2u);
}

TEST_F(AnnotationPassTest, NamesEveryChromosomeAndStopsWhenAsked) {
    const std::string path = File("names.gtf", kScattered);
    int calls = 0;
    AnnotationPass pass = ForEachAnnotationChromosome(
        path, AnnotationType::Gtf, ExonIndexes::Skip, [](std::string_view) { return true; },
        [&](std::unique_ptr<PassChromosome>, bool) { return ++calls < 2; });
    EXPECT_EQ(pass.outcome, PassOutcome::Stopped);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pass.names, (std::vector<std::string>{"chr1", "chr2", "chrM", "chr3"}));
}

// A chromosome handed over holds everything its build needs: kept past the end of the pass and built
// on another thread, it is built as a load of it builds it, and once.
TEST_F(AnnotationPassTest, AChromosomeKeptPastThePassBuildsAsALoadOfIt) {
    const std::string path = kGenomeData + "annotation/gencode_v29_human_chr1.gtf";
    std::unique_ptr<PassChromosome> kept;
    AnnotationPass pass = ForEachAnnotationChromosome(
        path, AnnotationType::Gtf, ExonIndexes::Build, [](std::string_view) { return true; },
        [&](std::unique_ptr<PassChromosome> chromosome, bool) {
            kept = std::move(chromosome);
            return true;
        });
    ASSERT_EQ(pass.outcome, PassOutcome::Done);
    ASSERT_TRUE(kept);
    std::string listing;
    std::thread([&] { listing = ModelListing(kept->Build()); }).join();
    EXPECT_EQ(listing, LoadedListing(path, AnnotationType::Gtf, kept->Chrom()));
    EXPECT_EQ(&kept->Build(), &kept->Build());  // built once
}

// A folder opens, and every read of it fails: the pass fails with the read's message.
TEST_F(AnnotationPassTest, AFileThatCannotBeReadFailsThePassWithItsMessage) {
    const std::string path = workspace + "unreadable.gtf";
    std::filesystem::create_directories(path);
    SkippedLines skipped;
    std::vector<Handed> handed =
        Pass(path, AnnotationType::Gtf, ExonIndexes::Skip, {}, skipped, PassOutcome::ReadFailed);
    EXPECT_TRUE(handed.empty());
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Error);
}

// Lines of one transcript repeat its names in the same bytes; a line that starts alike but names
// another transcript, or writes its names otherwise, is filed under its own.
TEST_F(AnnotationPassTest, LinesThatStartAlikeKeepTheirOwnTranscripts) {
    const std::string path = File("alike.gtf",
                                  "c\tt\texon\t1\t10\t.\t+\t.\tgene_id \"G\"; transcript_id \"T1\"; n 1;\n"
                                  "c\tt\texon\t21\t30\t.\t+\t.\tgene_id \"G\"; transcript_id \"T1\"; n 2;\n"
                                  "c\tt\texon\t41\t50\t.\t+\t.\tgene_id \"G\"; transcript_id \"T12\"; n 1;\n"
                                  "c\tt\texon\t61\t70\t.\t+\t.\tgene_id \"G\"; transcript_id \"T1\"\n"
                                  "c\tt\texon\t81\t90\t.\t+\t.\tgene_id \"G\"; transcript_id \"T1\"2;\n"
                                  "c\tt\texon\t101\t110\t.\t+\t.\tgene_id \"G\"; transcript_id \"T1\";x;\n"
                                  "c\tt\texon\t121\t130\t.\t+\t.\tgene_id \"H\"; transcript_id \"T 3\";\n"
                                  "c\tt\texon\t141\t150\t.\t+\t.\tgene_id \"H\"; transcript_id \"T 3\";\n");
    AnnotationModel model;
    ASSERT_TRUE(LoadAnnotation(model, path, AnnotationType::Gtf, "c", ChromosomePurpose::Site));
    EXPECT_EQ(ListingLines("part", "", model),
              (std::vector<std::string>{"part\tT1\t0\t10\tUTR\t+", "part\tT1\t20\t30\tUTR\t+",
                                        "part\tT1\t60\t70\tUTR\t+", "part\tT1\t100\t110\tUTR\t+",
                                        "part\tT12\t40\t50\tUTR\t+", "part\tT12\t80\t90\tUTR\t+",
                                        "part\tT3\t120\t130\tUTR\t+", "part\tT3\t140\t150\tUTR\t+"}));
}

// The name a gene is shown by: GTF gene_name, GFF3 Name or (GENCODE) gene_name, refFlat's gene name;
// the gene id when the file gives none.
TEST_F(AnnotationPassTest, GenesKeepTheNamesTheirFilesGive) {
    struct NameCase {
        const char* file;
        AnnotationType type;
        const char* chrom;
        const char* geneId;
        const char* name;
    };
    const NameCase cases[] = {
        {"gencode_v29_human_chr1.gtf", AnnotationType::Gtf, "chr1", "ENSG00000223972.5", "DDX11L1"},
        {"ensembl_gtf_human_chr1.gtf", AnnotationType::Gtf, "1", "ENSG00000223972", "DDX11L1"},
        {"gencode_v38_human_chr1.gff3", AnnotationType::Gff3, "chr1", "ENSG00000223972.5", "DDX11L1"},
        {"ensembl_104_human_chr1.gff3", AnnotationType::Gff3, "1", "gene:ENSG00000186092", "OR4F5"},
        {"ncbi_refseq_grch37_chr1.gff3", AnnotationType::Gff3, "NC_000001.10", "gene-MIR6859-1", "MIR6859-1"},
        {"ucsc_refflat_hg19.txt", AnnotationType::RefFlat, "chr1", "DDX11L1", "DDX11L1"},
    };
    for (const NameCase& c : cases) {
        AnnotationModel model;
        ASSERT_TRUE(
            LoadAnnotation(model, kGenomeData + "annotation/" + c.file, c.type, c.chrom, ChromosomePurpose::Site))
            << c.file;
        const int id = model.LookUpNameId(c.geneId);
        ASSERT_EQ(model.NameOfId(id), c.geneId) << c.file;
        EXPECT_EQ(model.GeneNameOf(id), c.name) << c.file;
    }
    const std::string bare = File("bare.gtf", "c\tt\texon\t1\t10\t.\t+\t.\tgene_id \"G\"; transcript_id \"T\";\n");
    AnnotationModel model;
    ASSERT_TRUE(LoadAnnotation(model, bare, AnnotationType::Gtf, "c", ChromosomePurpose::Site));
    EXPECT_EQ(model.GeneNameOf(model.LookUpNameId("G")), "G");
}

}  // namespace
}  // namespace tallowby::test
