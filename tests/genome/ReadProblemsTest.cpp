// Files that cannot be read, or only in part, and text the readers must not take for data: damaged
// and truncated gzip, folders, unreadable paths, byte-order marks, blanks in FASTA sequence lines,
// binary bytes on their way into a message. Fixtures are the examples' real files, cut or changed
// as each case needs.

#include "GenomeTest.h"
#include "GzipText.h"
#include "app/Session.h"
#include "genome/AnnotationLoad.h"
#include "genome/ModelListing.h"
#include "genome/ReferenceReading.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <sstream>

namespace tallowby::test {
namespace {

const std::string kExampleGtf = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.gtf";
const std::string kExampleFasta = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa";

enum class Damage { Truncated, BadChecksum, Folder };

struct DamageCase {
    Damage damage;
    const char* cause;
};

// The file's text as the damage leaves it at path (a folder stands in for an I/O error: it opens,
// and every read of it fails).
void WriteDamaged(const std::string& path, const std::string& text, Damage damage) {
    if (damage == Damage::Folder) {
        std::filesystem::create_directories(path);
        return;
    }
    std::string packed = Gzipped(text);
    if (damage == Damage::Truncated)
        packed.resize(packed.size() / 2);
    else
        packed[packed.size() - 8] ^= 0x5a;  // the CRC-32 of the trailer
    WriteFile(path, packed);
}

enum class Reader { Annotation, Length, Sequence, Lengths, ChromosomeList };

class DamagedInputs : public GenomeTest, public ::testing::WithParamInterface<std::tuple<DamageCase, Reader>> {};

// Each reader reports the file and the cause once, and keeps nothing of the file.
TEST_P(DamagedInputs, AreReportedAndNothingOfThemIsUsed) {
    const auto [damage, reader] = GetParam();
    const bool list = reader == Reader::ChromosomeList;
    const std::string source = ReadFile(reader == Reader::Annotation ? kExampleGtf : kExampleFasta);
    const std::string path = workspace + (reader == Reader::Annotation ? "damaged.gtf.gz"
                                          : list                       ? "list.txt"
                                                                       : "damaged.fa");
    if (list) {
        WriteFile(workspace + "CFLAR_HIPK3.fa", source);
        WriteDamaged(path, std::string(300, '\n') + "CFLAR_HIPK3.fa\n", damage.damage);
    } else {
        WriteDamaged(path, source, damage.damage);
    }
    bool succeeded = true;
    std::vector<std::pair<std::string, int>> listed;
    switch (reader) {
        case Reader::Annotation:
            succeeded = LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "HIPK3", ChromosomePurpose::Site);
            EXPECT_EQ(ModelListing(session.annotation), "");
            EXPECT_EQ(session.annotation.loadedAnnotationPath, "");
            break;
        case Reader::Length:
        case Reader::ChromosomeList:
            session.inputs.databaseFormat = list ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta;
            succeeded = EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, "HIPK3");
            break;
        case Reader::Sequence:
            succeeded = LoadReferenceChromosome(reference, lengths, {path, session.inputs.databaseFormat}, "HIPK3");
            break;
        case Reader::Lengths:
            succeeded = ReadChromosomeLengths(path, listed);
            break;
    }
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(lengths.Empty());
    EXPECT_TRUE(HeldChromosomes(reference).empty());
    EXPECT_EQ(reference.databasePath, "");
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_EQ(platform->messages[0].text, "Failed to read " + path + ": " + damage.cause + ".");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedInputs,
    ::testing::Combine(
        ::testing::Values(DamageCase{Damage::Truncated, "the compressed data ends too early (the file is truncated)"},
                          DamageCase{Damage::BadChecksum, "the compressed data is damaged (incorrect data check)"},
                          DamageCase{Damage::Folder, "Is a directory"}),
        ::testing::Values(Reader::Annotation, Reader::Length, Reader::Sequence, Reader::Lengths,
                          Reader::ChromosomeList)));

// The GTF compressed and cut to 5426 bytes once gave 420 of its lines as a model, without a word.
TEST_F(GenomeTest, ATruncatedAnnotationGivesNoModelAndIsReadAgainWhenMended) {
    const std::string path = workspace + "cut.gtf.gz";
    WriteFile(path, Gzipped(ReadFile(kExampleGtf)).substr(0, 5426));
    EXPECT_FALSE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site));
    EXPECT_EQ(ModelListing(session.annotation), "");
    WriteFile(path, Gzipped(ReadFile(kExampleGtf)));
    AnnotationModel plain;
    ASSERT_TRUE(LoadAnnotation(plain, kExampleGtf, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site));
    ASSERT_TRUE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site));
    EXPECT_EQ(ModelListing(session.annotation), ModelListing(plain));
}

// A path that exists but cannot be opened is not "a file without the chromosome".
TEST_F(GenomeTest, AnInputThatCannotBeOpenedSaysWhy) {
    std::vector<std::pair<std::string, std::string>> cases;  // path, reason
    const std::string loop = workspace + "loop.gtf";
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    cases.emplace_back(loop, "Too many levels of symbolic links");
    if (::geteuid() != 0) {  // root reads every file
        const std::string locked = workspace + "locked.gtf";
        WriteFile(locked, ReadFile(kExampleGtf));
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        cases.emplace_back(locked, "Permission denied");
    }
    for (const auto& [path, reason] : cases) {
        const std::string expected = "The file " + path + " cannot be read: " + reason + ".";
        platform->Clear();
        EXPECT_FALSE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site));
        EXPECT_FALSE(EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, "CFLAR"));
        EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{expected, expected}));
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    }
}

// Control bytes and bytes that are no UTF-8, read from a file chosen by mistake, reach the
// "contains following chroms" list as "?"; letters in UTF-8 stay.
TEST_F(GenomeTest, ABinaryFilesBytesReachNoMessage) {
    const std::string path = workspace + "binary.gtf";
    WriteFile(path,
              "\x1b[31mred\tx\n\x89PNG\r\x1a\n\xff\xfe\tq\nz\xc3\xa4\tq\n\xc2\x9b"
              "2J\tq\n");
    EXPECT_FALSE(LoadAnnotation(session.annotation, path, AnnotationType::Gtf, "chr1", ChromosomePurpose::Site));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "Input chrom \"chr1\" doesn't exist in the annotation file(" + path +
                                              ").The annotation file contains following chroms:\t?[31mred\t?PNG??"
                                              "\t??\tz\xc3\xa4\t??2J");
    // A binary file given as a chromosome list names no file with its bytes either.
    WriteFile(workspace + "list.txt", "\x89PNG\x1a\x01\n");
    session.inputs.databaseFormat = DatabaseFormat::ChromosomeSet;
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {workspace + "list.txt", session.inputs.databaseFormat}, "chr1"));
    EXPECT_EQ(platform->messages.back().text, "The input file on your list " + workspace + "?PNG?? dosn't exists.");
}

class ByteOrderMarks : public GenomeTest {
protected:
    static constexpr char kMark[] = "\xEF\xBB\xBF";
};

// CFLAR-001's first exon is the GTF's first line: a mark before it must not take it away.
TEST_F(ByteOrderMarks, AreSkippedInAnnotationsPlainAndCompressed) {
    AnnotationModel plain;
    ASSERT_TRUE(LoadAnnotation(plain, kExampleGtf, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site));
    WriteFile(workspace + "mark.gtf", kMark + ReadFile(kExampleGtf));
    WriteFile(workspace + "mark.gtf.gz", Gzipped(kMark + ReadFile(kExampleGtf)));
    for (const std::string& path : {workspace + "mark.gtf", workspace + "mark.gtf.gz"}) {
        AnnotationModel marked;
        ASSERT_TRUE(LoadAnnotation(marked, path, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site)) << path;
        EXPECT_EQ(ModelListing(marked), ModelListing(plain)) << path;
        // A later load, served from the remembered byte ranges, gives the same.
        ASSERT_TRUE(LoadAnnotation(marked, path, AnnotationType::Gtf, "HIPK3", ChromosomePurpose::Site)) << path;
        ASSERT_TRUE(LoadAnnotation(marked, path, AnnotationType::Gtf, "CFLAR", ChromosomePurpose::Site)) << path;
        EXPECT_EQ(ModelListing(marked), ModelListing(plain)) << path;
    }
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(ByteOrderMarks, AreSkippedInFastaFilesAndChromosomeLists) {
    WriteFile(workspace + "mark.fa", kMark + ReadFile(kExampleFasta));
    ASSERT_EQ(MeasureChromosome(lengths, workspace + "mark.fa", "CFLAR").outcome, SearchOutcome::Found);
    EXPECT_EQ((lengths.Find(workspace + "mark.fa", "CFLAR")), 60582);
    WriteFile(workspace + "set/CFLAR.fa", ReadFile(kExampleFasta));
    WriteFile(workspace + "set/list.txt", std::string(kMark) + "CFLAR.fa\n");
    session.inputs.databaseFormat = DatabaseFormat::ChromosomeSet;
    ASSERT_TRUE(EnsureChromosomeLength(lengths, {workspace + "set/list.txt", session.inputs.databaseFormat}, "CFLAR"));
    EXPECT_EQ((lengths.Find(workspace + "set/list.txt", "CFLAR")), 60582);
    EXPECT_TRUE(platform->messages.empty());
}

// Trailing blanks on every sequence line, a TAB, and blank lines: HIPK3 keeps its 100,351 bases.
TEST_F(GenomeTest, BlanksInSequenceLinesAreNoBases) {
    std::istringstream source(ReadFile(kExampleFasta));
    std::string blanked;
    for (std::string line; std::getline(source, line);) blanked += line + (line.front() == '>' ? "\n" : "  \t \n   \n");
    WriteFile(workspace + "blanks.fa", blanked);
    ASSERT_EQ(MeasureChromosome(lengths, workspace + "blanks.fa", "HIPK3").outcome, SearchOutcome::Found);
    EXPECT_EQ((lengths.Find(workspace + "blanks.fa", "HIPK3")), 100351);
    ASSERT_TRUE(
        LoadReferenceChromosome(reference, lengths, {workspace + "blanks.fa", session.inputs.databaseFormat}, "HIPK3"));
    std::string withBlanks = HeldChromosomes(reference)["HIPK3"];
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {kExampleFasta, session.inputs.databaseFormat}, "HIPK3"));
    EXPECT_EQ(withBlanks, HeldChromosomes(reference)["HIPK3"]);
    const WindowRequests requests{{"HIPK3", {{29740, 30839}}}};
    EXPECT_EQ(ExtractSequenceWindows(reference, workspace + "blanks.fa", requests, 1).byChrom,
              ExtractSequenceWindows(reference, kExampleFasta, requests, 1).byChrom);
    std::vector<std::pair<std::string, int>> listed;
    ASSERT_TRUE(ReadChromosomeLengths(workspace + "blanks.fa", listed));
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{{"CFLAR", 60582}, {"HIPK3", 100351}}));
}

}  // namespace
}  // namespace tallowby::test
