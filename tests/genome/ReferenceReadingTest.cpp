// Reading the reference from real FASTA files and chromosome sets: names, lengths, loads, windows,
// what the handle and the length index keep, messages, and the .fai index the readers may trust.

#include "GenomeTest.h"
#include "app/Session.h"
#include "genome/ChromosomeNames.h"
#include "genome/ReferenceReading.h"

#include <sys/stat.h>

#include <filesystem>

namespace tallowby::test {
namespace {

// Exercises reading reference sequence from FASTA files and chromosome-set lists: the lengths
// measured, the sequence loaded into the shared reference handle, the per-file length index, the
// messages posted to the test platform, and flank windows cut around sites. Tests either write
// small FASTA files into the workspace or use bundled files under kGenomeData. They then compare
// the handle, the index and platform->messages. The handle holds a single chromosome, so several
// tests check what a later call must read again. Set tests queue answers on platform->answers
// before calls that may ask a question, and the .fai tests age the FASTA and its index to show
// when the index is used.
const std::string kHg19Sub = kGenomeData + "reference/hg19sub.fa";
const std::string kChromSetList = kGenomeData + "reference/chromset/chromosomes.txt";
const std::string kSingleLine = kGenomeData + "reference/CFLAR_HIPK3.single_line.fa";
const std::string kCdr1as = kGenomeData + "reference/CDR1as_locus.fa";

// The expected missing-chromosome message; its three %s are filled in order with the chromosome,
// the file path and the names list.
const char kMissingInReference[] =
    "The target chrom \"%s\" doesn't exist in the reference file(%s),the reference file contains following "
    "chroms:%s";

// Each replace takes the first %s still left, so values go in as chrom, path, names. The names
// text is passed as the message shows it, e.g. "\tchr1\tchr2".
std::string Missing(const std::string& chrom, const std::string& path, const std::string& names) {
    std::string text = kMissingInReference;
    for (const std::string& value : {chrom, path, names}) text.replace(text.find("%s"), 2, value);
    return text;
}

// -1 stands for no entry, so a missing length shows up as a plain mismatch instead of an exception
// from an empty optional.
int StoredLength(const ChromosomeLengthIndex& lengths, const std::string& path, const std::string& chrom) {
    return lengths.Find(path, chrom).value_or(-1);
}

class ReferenceTest : public GenomeTest {
protected:
    // Writes the text under the workspace and returns the full path for the calls under test.
    std::string Fasta(const std::string& name, const std::string& text) {
        WriteFile(workspace + name, text);
        return workspace + name;
    }
};

struct LengthCase {
    std::string path;
    const char* chrom;
    int length;
};

class MeasuredLengths : public GenomeTest, public ::testing::WithParamInterface<LengthCase> {};

// Measuring must store the known length, and loading must hold a sequence of that same size, with
// no message from either.
TEST_P(MeasuredLengths, MatchTheRealFiles) {
    ASSERT_EQ(MeasureChromosome(lengths, GetParam().path, GetParam().chrom).outcome, SearchOutcome::Found);
    EXPECT_EQ(StoredLength(lengths, GetParam().path, GetParam().chrom), GetParam().length);
    ASSERT_EQ(LoadChromosome(reference, GetParam().path, GetParam().chrom).outcome, SearchOutcome::Found);
    EXPECT_EQ(HeldChromosomes(reference)[GetParam().chrom].size(), static_cast<size_t>(GetParam().length));
    EXPECT_TRUE(platform->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MeasuredLengths,
                         ::testing::Values(LengthCase{kHg19Sub, "chr1", 40000}, LengthCase{kHg19Sub, "chr2", 10000},
                                           LengthCase{kHg19Sub, "chr3", 45000},
                                           // One line each, far beyond any line limit; the file is read on after it.
                                           LengthCase{kSingleLine, "CFLAR", 60582},
                                           LengthCase{kSingleLine, "HIPK3", 100351},
                                           // The header carries a description after a blank.
                                           LengthCase{kCdr1as, "CDR1as_locus", 2924}));

// Checks the start, the end and the absence of line ends or '>' in a bundled file, so newline
// stripping and record boundaries are both covered.
TEST_F(ReferenceTest, LoadedSequenceIsTheFileTextWithoutLineEnds) {
    ASSERT_EQ(LoadChromosome(reference, kGenomeData + "reference/chromset/chr2.fa", "chr2").outcome,
              SearchOutcome::Found);
    const std::string sequence = HeldChromosomes(reference)["chr2"];
    EXPECT_EQ(sequence.substr(0, 10), "TGTATTTTTG");
    EXPECT_EQ(sequence.substr(sequence.size() - 19), "TGGGCGGATCACCTGAGGT");
    EXPECT_EQ(sequence.find_first_of("\r\n>"), std::string::npos);
    // The chromosome-set file and the whole genome hold the same chr2.
    std::string fromGenome = sequence;
    // Clearing the handle makes the next load read kHg19Sub rather than return the held chr2.
    reference = {};
    ASSERT_EQ(LoadChromosome(reference, kHg19Sub, "chr2").outcome, SearchOutcome::Found);
    EXPECT_EQ(HeldChromosomes(reference)["chr2"], fromGenome);
}

TEST_F(ReferenceTest, WindowsLineEndsAndCaseAreHandledAsText) {
    std::string path = Fasta("crlf.fa", ">chrA note\r\nacGT\r\nNN\r\n>chrB\r\nTTTT\r\n");
    ASSERT_EQ(LoadChromosome(reference, path, "chrA").outcome, SearchOutcome::Found);
    // Case is kept, "acGT" stays as written, and the \r of each CRLF is dropped, giving 6 bases
    // from two lines.
    EXPECT_EQ(HeldChromosomes(reference)["chrA"], "acGTNN");
    std::vector<std::pair<std::string, int>> lengths;
    EXPECT_TRUE(ReadChromosomeLengths(path, lengths));
    EXPECT_EQ(lengths, (std::vector<std::pair<std::string, int>>{{"chrA", 6}, {"chrB", 4}}));
}

// The requested text is a whole header line, but the file's name ends at its first blank, so the
// only name offered is CDR1as_locus and the result is a Notice, not a match.
TEST_F(ReferenceTest, AWholeHeaderIsNoLongerAName) {
    session.inputs.databasePath = kCdr1as;
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {kCdr1as, session.inputs.databaseFormat},
                                        "CDR1as_locus range=chrX:139864612-139867535"));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text,
              Missing("CDR1as_locus range=chrX:139864612-139867535", kCdr1as, "\tCDR1as_locus"));
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
}

TEST_F(ReferenceTest, ChromosomeLengthsAreListedInFileOrder) {
    // The vector is appended to: "kept" stays first and the file's chromosomes follow in file
    // order.
    std::vector<std::pair<std::string, int>> lengths{{"kept", 1}};
    EXPECT_TRUE(ReadChromosomeLengths(kHg19Sub, lengths));
    EXPECT_EQ(lengths, (std::vector<std::pair<std::string, int>>{
                           {"kept", 1}, {"chr1", 40000}, {"chr2", 10000}, {"chr3", 45000}}));
    // A missing file still returns true and adds nothing, leaving the 4 entries.
    EXPECT_TRUE(ReadChromosomeLengths(workspace + "missing.fa", lengths));
    EXPECT_EQ(lengths.size(), 4u);
}

struct AliasCase {
    const char* requested;
    const char* fileText;
    const char* names;     // names text of the message
    // When not empty, it is appended straight after the missing-chromosome message.
    const char* sentence;  // last sentence, "" for none
};

class AliasSentence : public ReferenceTest, public ::testing::WithParamInterface<AliasCase> {};

TEST_P(AliasSentence, NamesTheAliasFoundAndRenamesNothing) {
    std::string path = Fasta("genome.fa", GetParam().fileText);
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, GetParam().requested));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, Missing(GetParam().requested, path, GetParam().names) + GetParam().sentence);
    // A found alias is only named in the message; nothing is stored under the requested or the
    // alias name.
    EXPECT_TRUE(lengths.Empty());
}

// A chr prefix is added or dropped, and chrM, MT and M count as one chromosome. chr10 and
// chr1_random are not taken for chr1, and an empty file gives no names and no sentence.
INSTANTIATE_TEST_SUITE_P(
    Names, AliasSentence,
    ::testing::Values(AliasCase{"chr1", ">1 dna:chromosome\nA\n>2\nC\n", "\t1\t2",
                                " The file names this chromosome 1."},
                      AliasCase{"1", ">chr2\nA\n>chr1\nC\n", "\tchr2\tchr1", " The file names this chromosome chr1."},
                      AliasCase{"chrM", ">1\nA\n>MT\nC\n", "\t1\tMT", " The file names this chromosome MT."},
                      AliasCase{"MT", ">chrM\nA\n", "\tchrM", " The file names this chromosome chrM."},
                      AliasCase{"chrMT", ">M\nA\n", "\tM", " The file names this chromosome M."},
                      AliasCase{"chr1", ">chr10\nA\n>chr1_random\nC\n", "\tchr10\tchr1_random", ""},
                      AliasCase{"chrX", "", "", ""}));

TEST_F(ReferenceTest, MissingFileListsNoNames) {
    std::string path = workspace + "absent.fa";
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, "chr1"));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, Missing("chr1", path, ""));
}

// Each entry is a TAB plus 15 characters, so 16. The loop stops once another entry would pass
// 4000, which keeps 250 entries and exactly 4000 characters, then "..." follows.
TEST_F(ReferenceTest, ANamesListKeepsWholeNamesUpTo4000Characters) {
    std::string text;
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back("scaffold_" + std::to_string(100000 + i));  // 15 characters each
        text += ">" + names.back() + "\nA\n";
    }
    std::string path = Fasta("scaffolds.fa", text);
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, "chr1"));
    ASSERT_EQ(platform->messages.size(), 1u);
    std::string expectedNames;
    for (size_t i = 0; expectedNames.size() + 16 <= 4000; ++i) expectedNames += "\t" + names[i];
    EXPECT_EQ(platform->messages[0].text, Missing("chr1", path, expectedNames + "..."));
    // With an empty second argument and a blank as the third, each name is followed by a blank,
    // trailing one included.
    EXPECT_EQ(NamesText({"a", "b"}, "", " "), "a b ");
}

// After the first requests the file is deleted, so any later success must come from the length
// index and the held chromosome.
TEST_F(ReferenceTest, RepeatedRequestsReadNothing) {
    std::string path = Fasta("g.fa", ">chr1\nACGTACGT\n>chr2\nGG\n");
    ASSERT_TRUE(EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, "chr2"));
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {path, session.inputs.databaseFormat}, "chr1"));
    EXPECT_EQ(reference.databasePath, path);
    std::filesystem::remove(path);
    EXPECT_TRUE(EnsureChromosomeLength(lengths, {path, session.inputs.databaseFormat}, "chr2"));
    EXPECT_TRUE(LoadReferenceChromosome(reference, lengths, {path, session.inputs.databaseFormat}, "chr1"));
    EXPECT_EQ(HeldChromosomes(reference)["chr1"], "ACGTACGT");
    EXPECT_EQ(StoredLength(lengths, path, "chr1"), 8);
    EXPECT_EQ(StoredLength(lengths, path, "chr2"), 2);
    EXPECT_TRUE(platform->messages.empty());
    // Another chromosome must be read, and the file is gone.
    EXPECT_FALSE(LoadReferenceChromosome(reference, lengths, {path, session.inputs.databaseFormat}, "chr2"));
    EXPECT_TRUE(HeldChromosomes(reference).empty());
    EXPECT_EQ(reference.databasePath, "");
}

// A load replaces the held chromosome even across files, while the length index keeps entries per
// file, here first's chr2 and second's chr1.
TEST_F(ReferenceTest, LoadingReplacesTheOneStoredChromosome) {
    std::string first = Fasta("a.fa", ">chr1\nAAAA\n>chr2\nCC\n");
    std::string second = Fasta("b.fa", ">chr1\nGGG\n");
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {first, session.inputs.databaseFormat}, "chr1"));
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {first, session.inputs.databaseFormat}, "chr2"));
    EXPECT_EQ(HeldChromosomes(reference).size(), 1u);
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {second, session.inputs.databaseFormat}, "chr1"));
    EXPECT_EQ(HeldChromosomes(reference), (std::map<std::string, std::string>{{"chr1", "GGG"}}));
    EXPECT_EQ(reference.databasePath, second);
    EXPECT_EQ(StoredLength(lengths, first, "chr2"), 2);
    EXPECT_EQ(StoredLength(lengths, second, "chr1"), 3);
}

// Both measuring and loading stop at the first record of a repeated name: 4 bases, not 6 or 10.
TEST_F(ReferenceTest, AChromosomeListedTwiceIsReadFromItsFirstRecord) {
    std::string path = Fasta("twice.fa", ">chr1\nAAAA\n>chr1\nCCCCCC\n");
    ASSERT_EQ(MeasureChromosome(lengths, path, "chr1").outcome, SearchOutcome::Found);
    EXPECT_EQ(StoredLength(lengths, path, "chr1"), 4);
    ASSERT_EQ(LoadChromosome(reference, path, "chr1").outcome, SearchOutcome::Found);
    EXPECT_EQ(HeldChromosomes(reference)["chr1"], "AAAA");
}

class ChromosomeSetTest : public ReferenceTest {
protected:
    void SetUp() override {
        ReferenceTest::SetUp();
        // Every test below passes the list file as the database, so the calls go through the
        // chromosome-set path.
        session.inputs.databaseFormat = DatabaseFormat::ChromosomeSet;
    }
    // Expected question when the requested chromosome has no file of its own name on the bundled
    // list, which lists chr1, chr2 and chr3.
    const std::string question =
        "The chrom you queried is not on your list.Do you want to search listed files?\n\nQueried chrom: chrX\n"
        "Files on your list:\nchr1 chr2 chr3 ";
};

// A file named after the chromosome is measured directly. Its length is stored under both the list
// path and that file's path, and no other names are seen.
TEST_F(ChromosomeSetTest, TheFileNamedLikeTheChromosomeIsMeasuredWithoutAQuestion) {
    ASSERT_TRUE(EnsureChromosomeLength(lengths, {kChromSetList, session.inputs.databaseFormat}, "chr2"));
    EXPECT_TRUE(platform->messages.empty());
    EXPECT_EQ(StoredLength(lengths, kChromSetList, "chr2"), 10000);
    EXPECT_EQ(StoredLength(lengths, kGenomeData + "reference/chromset/chr2.fa", "chr2"), 10000);
    EXPECT_EQ(MeasureChromosomeInSet(lengths, kChromSetList, "chr2").namesSeen, std::vector<std::string>{});
}

TEST_F(ChromosomeSetTest, AnotherChromosomeAsksAndCancelStopsSilently) {
    // false cancels: the question is the only message, with no missing-chromosome notice, and
    // nothing is stored.
    platform->answers.push_back(false);
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {kChromSetList, session.inputs.databaseFormat}, "chrX"));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Question);
    EXPECT_EQ(platform->messages[0].text, question);
    EXPECT_TRUE(lengths.Empty());
}

// After OK every listed file is searched, and the missing message then names all their chromosomes
// under the list path.
TEST_F(ChromosomeSetTest, AfterOkEveryListedFileIsSearched) {
    platform->answers.push_back(true);
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {kChromSetList, session.inputs.databaseFormat}, "chrX"));
    ASSERT_EQ(platform->messages.size(), 2u);
    EXPECT_EQ(platform->messages[0].text, question);
    EXPECT_EQ(platform->messages[1].text, Missing("chrX", kChromSetList, "\tchr1\tchr2\tchr3"));
}

TEST_F(ChromosomeSetTest, AChromosomeInAFileOfAnotherNameIsFoundAfterOk) {
    // The list has CRLF line ends and a blank line, which must be skipped. Its entries are taken
    // relative to the list's folder.
    WriteFile(workspace + "set/list.txt", "first.fa\r\n\r\nsecond.fa\n");
    WriteFile(workspace + "set/first.fa", ">chrA\nAAA\n");
    WriteFile(workspace + "set/second.fa", ">chrB\nCCCCC\n");
    const std::string list = workspace + "set/list.txt";
    platform->answers.push_back(true);
    ASSERT_TRUE(EnsureChromosomeLength(lengths, {list, session.inputs.databaseFormat}, "chrB"));
    EXPECT_EQ(StoredLength(lengths, list, "chrB"), 5);
    EXPECT_EQ(platform->MessageTexts().size(), 1u);
    // Loading searches the set again and asks again, so a second answer must be queued.
    platform->answers.push_back(true);
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {list, session.inputs.databaseFormat}, "chrB"));
    EXPECT_EQ(HeldChromosomes(reference)["chrB"], "CCCCC");
    EXPECT_EQ(reference.databasePath, list);
}

// The listed file with a blank in its name does not exist. That is an Error posted before any
// search or question, so nothing is stored.
TEST_F(ChromosomeSetTest, AMissingListedFileStopsBeforeAnyQuestion) {
    WriteFile(workspace + "set/list.txt", "chr1.fa\nnot here.fa\n");
    WriteFile(workspace + "set/chr1.fa", ">chr1\nA\n");
    EXPECT_FALSE(EnsureChromosomeLength(lengths, {workspace + "set/list.txt", session.inputs.databaseFormat}, "chr1"));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text,
              "The input file on your list " + workspace + "set/not here.fa dosn't exists.");
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(lengths.Empty());
}

// chr3 has its own file on the list, so loading asks nothing. The handle records the list path,
// not chr3's file, as its database.
TEST_F(ChromosomeSetTest, LoadingFromTheSetRecordsTheListAsTheDatabase) {
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {kChromSetList, session.inputs.databaseFormat}, "chr3"));
    EXPECT_EQ(HeldChromosomes(reference)["chr3"].size(), 45000u);
    EXPECT_EQ(reference.databasePath, kChromSetList);
    EXPECT_EQ(StoredLength(lengths, kChromSetList, "chr3"), 45000);
}

class WindowsTest : public ReferenceTest {};

TEST_F(WindowsTest, CutFlanksOf52AndMarkWindowsThatDoNotFit) {
    std::string sequence;
    for (int i = 0; i < 200; ++i) sequence += "ACGT"[i % 4];
    std::string lines;
    for (size_t at = 0; at < sequence.size(); at += 60) lines += sequence.substr(at, 60) + "\n";
    std::string path = Fasta("w.fa", ">chr0\nTT\n>chr1\n" + lines + ">chr2\nGG\n");
    // Each window spans start-52 to end+52 over the 200 bases. (52,60) gives 0..112, while (51,60)
    // would start at -1 and (100,149) would end at 201, so both are marked "x". (60,52) still cuts
    // 8..104, 96 bases.
    WindowRequests requests{{"chr1", {{52, 60}, {51, 60}, {100, 148}, {100, 149}, {60, 52}}}};
    SequenceWindows windows = ExtractSequenceWindows(reference, path, requests, 1);
    ASSERT_EQ(windows.byChrom.size(), 1u);
    EXPECT_EQ(windows.byChrom["chr1"], (std::vector<std::string>{sequence.substr(0, 112), "x", sequence.substr(48, 152),
                                                                 "x", sequence.substr(8, 96)}));
    EXPECT_EQ(HeldChromosomes(reference), (std::map<std::string, std::string>{{"chr1", sequence}}));
    EXPECT_EQ(reference.databasePath, path);
    // Reading stops at chr1, so chr2's header is never seen.
    EXPECT_EQ(windows.namesSeen, (std::vector<std::string>{"chr0", "chr1"}));
    EXPECT_TRUE(platform->messages.empty());
}

// One missing chromosome empties the whole result, even chr1's windows, and posts one notice
// listing the names in the second file.
TEST_F(WindowsTest, AMissingChromosomeGivesNothingAndLeavesNoStaleCache) {
    std::string first = Fasta("a.fa", ">chr1\n" + std::string(200, 'A') + "\n");
    std::string second = Fasta("b.fa", ">chr1\n" + std::string(200, 'C') + "\n");
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {first, session.inputs.databaseFormat}, "chr1"));
    WindowRequests requests{{"chr1", {{60, 70}}}, {"chrZ", {{60, 70}}}};
    EXPECT_TRUE(ExtractSequenceWindows(reference, second, requests, 2).byChrom.empty());
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, Missing("chrZ", second, "\tchr1"));
    // The store now holds the second file's chr1, so the first file's must be read again.
    ASSERT_TRUE(LoadReferenceChromosome(reference, lengths, {first, session.inputs.databaseFormat}, "chr1"));
    EXPECT_EQ(HeldChromosomes(reference)["chr1"], std::string(200, 'A'));
}

TEST_F(WindowsTest, AChromosomeListedTwiceCountsOnce) {
    std::string path = Fasta("dup.fa", ">chr1\n" + std::string(120, 'A') + "\n>chr1\n" + std::string(120, 'C') +
                                           "\n>chr2\n" + std::string(120, 'G') + "\n");
    WindowRequests requests{{"chr1", {{52, 53}}}, {"chr2", {{52, 53}}}};
    auto windows = ExtractSequenceWindows(reference, path, requests, 2).byChrom;
    // Only the first chr1 record counts. The window (52,53) spans 0..105, giving 105 bases of A.
    EXPECT_EQ(windows, (std::map<std::string, std::vector<std::string>>{{"chr1", {std::string(105, 'A')}},
                                                                        {"chr2", {std::string(105, 'G')}}}));
}

class FaiTest : public ReferenceTest {
protected:
    // Sets a file's modification time, seconds from now.
    static void Age(const std::string& path, int seconds) {
        // Moves the file's write time relative to now, so the FASTA can be made older or newer
        // than its index.
        auto time = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds);
        std::filesystem::last_write_time(path, time);
    }
    std::string path;
    // The FASTA is made 100 seconds old, so an index written by Index with the default age of -10
    // is newer than it.
    void SetUp() override {
        ReferenceTest::SetUp();
        // chr1: 10 bases in lines of 4 (offset 6); chr2: 3 bases (offset 25); 29 bytes.
        path = Fasta("g.fa", ">chr1\nACGT\nACGT\nAC\n>chr2\nTTT\n");
        Age(path, -100);
    }
    // Writes the .fai beside the FASTA; its columns are name, length, offset, bases per line and
    // bytes per line.
    void Index(const std::string& text, int age = -10) {
        WriteFile(path + ".fai", text);
        Age(path + ".fai", age);
    }
};

TEST_F(FaiTest, ATrustedIndexIsUsedForLengthsAndSequences) {
    // The index tells lengths the scan could not: proof that it was used.
    Index("chr1\t9\t6\t4\t5\nchr2\t3\t25\t3\t4\n");
    ASSERT_EQ(MeasureChromosome(lengths, path, "chr1").outcome, SearchOutcome::Found);
    EXPECT_EQ(StoredLength(lengths, path, "chr1"), 9);
    const ChromosomeSearchResult load = LoadChromosome(reference, path, "chr2");
    ASSERT_EQ(load.outcome, SearchOutcome::Found);
    EXPECT_EQ(HeldChromosomes(reference)["chr2"], "TTT");
    // Only names listed in the index before chr2 are reported as seen.
    EXPECT_EQ(load.namesSeen, std::vector<std::string>{"chr1"});
    const ChromosomeSearchResult missing = MeasureChromosome(lengths, path, "chr3");
    EXPECT_EQ(missing.outcome, SearchOutcome::Missing);
    EXPECT_EQ(missing.namesSeen, (std::vector<std::string>{"chr1", "chr2"}));
    WindowRequests requests{{"chr2", {{52, 52}}}};
    // The index makes chr2 3 bases long, too short for a window of 52 on either side, so the
    // window is "x".
    EXPECT_EQ(ExtractSequenceWindows(reference, path, requests, 1).byChrom["chr2"], std::vector<std::string>{"x"});
}

struct UntrustedCase {
    const char* index;
    int age;  // seconds from now; the FASTA is 100 seconds old
};

class UntrustedIndex : public FaiTest, public ::testing::WithParamInterface<UntrustedCase> {};

// Every parameter must fall back to scanning the file, which gives chr1's true 10 bases.
TEST_P(UntrustedIndex, IsIgnored) {
    Index(GetParam().index, GetParam().age);
    ASSERT_EQ(MeasureChromosome(lengths, path, "chr1").outcome, SearchOutcome::Found);
    EXPECT_EQ(StoredLength(lengths, path, "chr1"), 10);
    ASSERT_EQ(LoadChromosome(reference, path, "chr1").outcome, SearchOutcome::Found);
    EXPECT_EQ(HeldChromosomes(reference)["chr1"], "ACGTACGTAC");
}

INSTANTIATE_TEST_SUITE_P(Indexes, UntrustedIndex,
                         ::testing::Values(UntrustedCase{"chr1\t9\t6\t4\t5\n", -200},  // older than the FASTA
                                           UntrustedCase{"chr1\t9\t6\t4\t5\nchr2\t5\t25\t3\t4\n",
                                                         -10},                           // runs past the end
                                           UntrustedCase{"chr1\t9\t600\t4\t5\n", -10},   // offset past the end
                                           UntrustedCase{"chr1\tnine\t6\t4\t5\n", -10},  // not a number
                                           UntrustedCase{"chr1\t9\t6\n", -10},           // too few columns
                                           UntrustedCase{"chr1\t9\t6\t5\t4\n", -10}));   // line shorter than its bases

// Offset 0 falls inside the file, but the bytes there start with the ">chr1" header, so loading
// reads the file instead.
TEST_F(FaiTest, AnIndexWhoseBytesDoNotGiveItsBasesFallsBackToReading) {
    // Fits inside the file, but the bytes at the offset hold a header, not 10 bases.
    Index("chr1\t10\t0\t4\t5\n");
    ASSERT_EQ(LoadChromosome(reference, path, "chr1").outcome, SearchOutcome::Found);
    EXPECT_EQ(HeldChromosomes(reference)["chr1"], "ACGTACGTAC");
}

}  // namespace
}  // namespace tallowby::test
