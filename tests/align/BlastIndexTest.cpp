// Building BLAST databases with the real cp and makeblastdb: one FASTA file and a chromosome set,
// the checks that refuse a source before anything is copied, and the failures that stop a build.

#include "align/BlastIndex.h"
#include "align/BlastTestSupport.h"
#include "base/Checks.h"
#include "base/Workspace.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class BlastIndexTest : public BlastWorkspaceTest {
protected:
    std::optional<std::string> Build(const std::string& source, DatabaseFormat format) {
        return CreateBlastIndex(source, format, ToolPathChoice{});
    }
    void ExpectIndexed(const std::string& copy) {
        EXPECT_TRUE(fs::is_regular_file(copy)) << copy;
        for (const char* extension : {".nhr", ".nin", ".nsq"})
            EXPECT_TRUE(fs::is_regular_file(copy + extension)) << copy << extension;
        EXPECT_TRUE(CheckBlastIndex(copy));
    }
};

TEST_F(BlastIndexTest, OneFastaFileIsCopiedAndIndexedInTheDatabaseFolder) {
    std::optional<std::string> path = Build(kExampleGenome, DatabaseFormat::SingleFasta);
    ASSERT_EQ(path, workspace + "database/CFLAR_HIPK3.fa") << RunsText(platform->programRuns);
    ExpectIndexed(*path);
    EXPECT_EQ(ReadFile(*path), ReadFile(kExampleGenome));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"A database for blast has been built under " +
                                                                 workspace + "database as CFLAR_HIPK3.fa"});
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{"Copying file CFLAR_HIPK3.fa to " + workspace + "database",
                                                            "Making database CFLAR_HIPK3.fa.", "Done!"}));
    // The copy is made under a part name, the index in a part folder; both are moved in after.
    ASSERT_EQ(platform->programRuns.size(), 2u);
    EXPECT_EQ(platform->programRuns[0], (std::vector<std::string>{"cp", kExampleGenome, PartOf(*path)}));
    EXPECT_EQ(platform->programRuns[1],
              (std::vector<std::string>{workspace + "blast_bin/makeblastdb", "-in", *path, "-dbtype", "nucl",
                                        "-parse_seqids", "-out", PartOf(*path) + ".index/CFLAR_HIPK3.fa"}));
    EXPECT_EQ(FolderEntries(workspace + "database"),
              (std::vector<std::string>{"CFLAR_HIPK3.fa", "CFLAR_HIPK3.fa.index-state", "CFLAR_HIPK3.fa.ndb",
                                        "CFLAR_HIPK3.fa.nhr", "CFLAR_HIPK3.fa.nin", "CFLAR_HIPK3.fa.nog",
                                        "CFLAR_HIPK3.fa.nos", "CFLAR_HIPK3.fa.not", "CFLAR_HIPK3.fa.nsq",
                                        "CFLAR_HIPK3.fa.ntf", "CFLAR_HIPK3.fa.nto"}));
}

TEST_F(BlastIndexTest, AChromosomeSetGetsItsOwnFolderWithEveryCopyIndexedAndTheList) {
    std::optional<std::string> path = Build(kChromSetList, DatabaseFormat::ChromosomeSet);
    const std::string folder = workspace + "database/chromosomes/";
    ASSERT_EQ(path, folder + "chromosomes.txt") << RunsText(platform->programRuns);
    for (const char* name : {"chr1.fa", "chr2.fa", "chr3.fa"}) ExpectIndexed(folder + name);
    EXPECT_EQ(ReadFile(*path), ReadFile(kChromSetList));
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"Database on your list for blast has been built under " + workspace +
                                       "database/chromosomes."});
    ASSERT_EQ(platform->programRuns.size(), 7u);
    EXPECT_EQ(platform->programRuns[0],
              (std::vector<std::string>{"cp", kChromSetFolder + "chr1.fa", PartOf(folder + "chr1.fa")}));
    EXPECT_EQ(platform->programRuns[6], (std::vector<std::string>{"cp", kChromSetList, PartOf(*path)}));
    EXPECT_EQ(platform->statuses.front(), "Copying file chr1.fa to " + workspace + "database/chromosomes");
}

// A list that gives its files by absolute paths or subfolders (with Windows line ends): the copies
// all stand in the set's folder, so the set's own list names them there.
TEST_F(BlastIndexTest, AListWithFoldersNamesTheCopiesInTheSetFolder) {
    const std::string source = MakeTempFolder("list-source");
    fs::create_directories(source + "sub");
    fs::copy_file(kChromSetFolder + "chr2.fa", source + "sub/chr2.fa");
    WriteFile(source + "genome.txt", "\xEF\xBB\xBF" + kChromSetFolder + "chr1.fa\r\n\r\nsub/chr2.fa\r\n");
    std::optional<std::string> path = Build(source + "genome.txt", DatabaseFormat::ChromosomeSet);
    ASSERT_EQ(path, workspace + "database/genome/genome.txt") << RunsText(platform->programRuns);
    EXPECT_EQ(ReadFile(*path), "chr1.fa\nchr2.fa\n");
    ExpectIndexed(workspace + "database/genome/chr1.fa");
    ExpectIndexed(workspace + "database/genome/chr2.fa");
    fs::remove_all(source);
}

// A list naming its files by absolute paths into its own folder reads like one of bare names, but
// its own list in the set folder must name the copies: the database would otherwise be the
// unindexed originals. (It used to be copied as it was.)
TEST_F(BlastIndexTest, AListWithAbsolutePathsIntoItsOwnFolderNamesTheCopies) {
    const std::string source = MakeTempFolder("list-source");
    for (const char* name : {"chr1.fa", "chr2.fa"}) fs::copy_file(kChromSetFolder + name, source + name);
    WriteFile(source + "set.txt", source + "chr1.fa\n" + source + "chr2.fa\n");
    std::optional<std::string> path = Build(source + "set.txt", DatabaseFormat::ChromosomeSet);
    ASSERT_EQ(path, workspace + "database/set/set.txt") << platform->MessageTexts().front();
    EXPECT_EQ(ReadFile(*path), "chr1.fa\nchr2.fa\n");
    ExpectIndexed(workspace + "database/set/chr1.fa");
    ExpectIndexed(workspace + "database/set/chr2.fa");
    fs::remove_all(source);
}

TEST_F(BlastIndexTest, AMissingListedFileStopsBeforeAnythingIsCopied) {
    const std::string source = MakeTempFolder("list-source");
    WriteFile(source + "set.txt", "chr1.fa\nchrM.fa\n");
    WriteFile(source + "chr1.fa", ">chr1\nACGT\n");
    EXPECT_FALSE(Build(source + "set.txt", DatabaseFormat::ChromosomeSet));
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The input file on your list " + source + "chrM.fa dosn't exists."});
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_FALSE(fs::exists(workspace + "database/set"));
    fs::remove_all(source);
}

TEST_F(BlastIndexTest, AListNamingNoFileIsRefused) {
    const std::string source = MakeTempFolder("list-source");
    WriteFile(source + "set.txt", "\r\n\n");
    EXPECT_FALSE(Build(source + "set.txt", DatabaseFormat::ChromosomeSet));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"The list " + source + "set.txt names no file."});
    EXPECT_TRUE(platform->programRuns.empty());
    fs::remove_all(source);
}

// Choosing the copy itself again (the original genome may be gone): the copy is copied onto a part
// name beside itself and the index built again, and the genome stays as it was.
TEST_F(BlastIndexTest, BuildingFromTheCopyItselfLosesNothing) {
    std::optional<std::string> path = Build(kExampleGenome, DatabaseFormat::SingleFasta);
    ASSERT_TRUE(path);
    platform->Clear();
    EXPECT_EQ(Build(*path, DatabaseFormat::SingleFasta), path) << platform->MessageTexts().front();
    EXPECT_EQ(ReadFile(*path), ReadFile(kExampleGenome));
    ExpectIndexed(*path);
}

// makeblastdb reads neither: the workspace copy is written plain, under the name chosen.
TEST_F(BlastIndexTest, GzipAndByteOrderMarkGenomesAreCopiedPlainAndIndexed) {
    const std::string source = MakeTempFolder("packed");
    ASSERT_EQ(RunShell("gzip -c " + ShellQuote(kExampleGenome) + " > " + ShellQuote(source + "loci.fa.gz")).status, 0);
    WriteFile(source + "marked.fa", "\xEF\xBB\xBF" + ReadFile(kExampleGenome));
    for (const char* name : {"loci.fa.gz", "marked.fa"}) {
        platform->Clear();
        std::optional<std::string> path = Build(source + name, DatabaseFormat::SingleFasta);
        ASSERT_EQ(path, workspace + "database/" + name)
            << (platform->messages.empty() ? "" : platform->MessageTexts()[0]);
        EXPECT_TRUE(ReadFile(*path) == ReadFile(kExampleGenome)) << name;
        ExpectIndexed(*path);
        EXPECT_EQ(platform->programRuns.size(), 1u) << "only makeblastdb runs";
    }
    // A truncated gzip is reported and leaves no copy.
    ASSERT_EQ(RunShell("head -c 20000 " + ShellQuote(source + "loci.fa.gz") + " > " + ShellQuote(source + "cut.fa.gz"))
                  .status,
              0);
    platform->Clear();
    EXPECT_FALSE(Build(source + "cut.fa.gz", DatabaseFormat::SingleFasta));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text.rfind("Failed to read " + source + "cut.fa.gz", 0), 0u)
        << platform->messages[0].text;
    EXPECT_FALSE(fs::exists(workspace + "database/cut.fa.gz"));
    fs::remove_all(source);
}

// One name for two sequences, in one file or across a set's files, would give both one database id.
TEST_F(BlastIndexTest, ASequenceNameUsedTwiceIsRefusedByNameBeforeAnythingIsCopied) {
    const std::string source = MakeTempFolder("twice");
    WriteFile(source + "genome.fa", ">chr1\nACGT\n>chr2 x\nAC\n>chr1\nGG\n");
    WriteFile(source + "chr1.fa", ">chr1\nACGT\n");
    WriteFile(source + "chr1b.fa", ">chr2\nA\n>chr1\nACGT\n");
    WriteFile(source + "set.txt", "chr1.fa\nchr1b.fa\n");
    struct Case {
        std::string path;
        DatabaseFormat format;
    };
    for (const Case& c : {Case{source + "genome.fa", DatabaseFormat::SingleFasta},
                          Case{source + "set.txt", DatabaseFormat::ChromosomeSet}}) {
        platform->Clear();
        EXPECT_FALSE(Build(c.path, c.format));
        EXPECT_EQ(platform->MessageTexts(),
                  std::vector<std::string>{"The sequence name chr1 is used twice in " + c.path +
                                           "; each sequence needs a name of its own."});
        EXPECT_TRUE(platform->programRuns.empty());
    }
    EXPECT_EQ(FolderEntries(workspace + "database"), std::vector<std::string>{});
    fs::remove_all(source);
}

TEST_F(BlastIndexTest, AListNamingItselfOrHoldingALineOfBlanksIsRefusedWithTheLine) {
    const std::string source = MakeTempFolder("lists");
    WriteFile(source + "chr1.fa", ">chr1\nACGT\n");
    WriteFile(source + "self.txt", "chr1.fa\nself.txt\n");
    WriteFile(source + "blanks.txt", "chr1.fa\n \t \n");
    EXPECT_FALSE(Build(source + "self.txt", DatabaseFormat::ChromosomeSet));
    EXPECT_FALSE(Build(source + "blanks.txt", DatabaseFormat::ChromosomeSet));
    EXPECT_EQ(
        platform->MessageTexts(),
        (std::vector<std::string>{
            "The list " + source + "self.txt names itself (line 2); it should name the chromosome files.",
            "Line 2 of the list " + source + "blanks.txt holds only blanks; each line names one chromosome file."}));
    EXPECT_TRUE(platform->programRuns.empty());
    fs::remove_all(source);
}

TEST_F(BlastIndexTest, TwoListedFilesOfOneNameAreRefused) {
    const std::string source = MakeTempFolder("list-source");
    WriteFile(source + "a/chr1.fa", ">chr1\nACGT\n");
    WriteFile(source + "b/chr1.fa", ">chr1b\nACGT\n");
    WriteFile(source + "set.txt", "a/chr1.fa\nb/chr1.fa\n");
    EXPECT_FALSE(Build(source + "set.txt", DatabaseFormat::ChromosomeSet));
    EXPECT_EQ(
        platform->MessageTexts(),
        std::vector<std::string>{"Two files on your list are named chr1.fa; their copies would overwrite each other."});
    EXPECT_TRUE(platform->programRuns.empty());
    fs::remove_all(source);
}

TEST_F(BlastIndexTest, AFailingCopyStopsBeforeMakeblastdbAndLeavesNoCopy) {
    fs::remove_all(workspace + "database");
    WriteFile(workspace + "database", "a file where the database folder should be");
    EXPECT_FALSE(Build(kExampleGenome, DatabaseFormat::SingleFasta));
    const std::string copy = "cp \"" + kExampleGenome + "\" \"" + PartOf(workspace + "database/CFLAR_HIPK3.fa") + "\"";
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed when running\n" + copy + "."});
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_EQ(platform->programRuns.size(), 1u);
    EXPECT_EQ(platform->statuses.back(), "");
}

// makeblastdb refuses an empty FASTA file: the build stops with its command, and a set keeps the
// databases built before it.
TEST_F(BlastIndexTest, AFailingMakeblastdbShowsItsCommandAndASetKeepsWhatWasBuilt) {
    const std::string source = MakeTempFolder("list-source");
    fs::copy_file(kChromSetFolder + "chr1.fa", source + "chr1.fa");
    WriteFile(source + "empty.fa", "");
    fs::copy_file(kChromSetFolder + "chr3.fa", source + "chr3.fa");
    WriteFile(source + "set.txt", "chr1.fa\nempty.fa\nchr3.fa\n");
    EXPECT_FALSE(Build(source + "set.txt", DatabaseFormat::ChromosomeSet));
    const std::string folder = workspace + "database/set/";
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"Failed when running\n" + workspace + "blast_bin/makeblastdb -in \"" + folder +
                                       "empty.fa\" -dbtype nucl -parse_seqids -out \"" + PartOf(folder + "empty.fa") +
                                       ".index/empty.fa\"."});
    EXPECT_EQ(platform->statuses.back(), "");
    ExpectIndexed(folder + "chr1.fa");
    EXPECT_FALSE(fs::exists(folder + "chr3.fa"));
    EXPECT_FALSE(fs::exists(folder + "set.txt"));
    fs::remove_all(source);
}

// A rebuild that makeblastdb refuses (an id over its 50 characters) leaves no index of that name: neither
// the earlier build's files nor the pieces of the failed one, so no search runs on the old genome.
TEST_F(BlastIndexTest, AFailedRebuildLeavesNoIndexOfThatName) {
    const std::string source = MakeTempFolder("rebuild") + "genome.fa";
    fs::copy_file(kExampleGenome, source);
    ASSERT_TRUE(Build(source, DatabaseFormat::SingleFasta));
    const std::string copy = workspace + "database/genome.fa";
    ExpectIndexed(copy);
    WriteFile(workspace + "database/genome.fa.notes", "the user's own file");
    WriteFile(source, ">" + std::string(60, 'a') + "\nACGTACGT\n");
    EXPECT_FALSE(Build(source, DatabaseFormat::SingleFasta));
    EXPECT_EQ(FolderEntries(workspace + "database"), (std::vector<std::string>{"genome.fa", "genome.fa.notes"}));
    EXPECT_FALSE(CheckBlastIndex(copy));
}

// The genome copy changed after its index was built (in size, or in time alone): searching it would
// place hits on the old sequence, so the index is refused until it is built again.
struct GenomeChange {
    const char* name;
    void (*change)(const std::string& genome);
};

class ChangedGenome : public BlastIndexTest, public ::testing::WithParamInterface<GenomeChange> {};

TEST_P(ChangedGenome, IsRefusedUntilItsIndexIsBuiltAgain) {
    std::optional<std::string> path = Build(kExampleGenome, DatabaseFormat::SingleFasta);
    ASSERT_TRUE(path);
    ExpectIndexed(*path);
    platform->Clear();
    GetParam().change(*path);
    EXPECT_FALSE(CheckBlastIndex(*path));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Error);
    EXPECT_EQ(platform->messages[0].text, "The BLAST index of " + *path + " is older than the file; build it again.");
    platform->Clear();
    ASSERT_EQ(Build(*path, DatabaseFormat::SingleFasta), path);
    EXPECT_TRUE(CheckBlastIndex(*path)) << platform->MessageTexts().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedGenome,
                         ::testing::Values(GenomeChange{"MoreBases",
                                                        [](const std::string& genome) {
                                                            WriteFile(genome, ReadFile(genome) + ">extra\nACGTACGT\n");
                                                        }},
                                           GenomeChange{"SameSizeLaterTime",
                                                        [](const std::string& genome) {
                                                            fs::last_write_time(genome, fs::last_write_time(genome) +
                                                                                            std::chrono::seconds(5));
                                                        }}),
                         [](const ::testing::TestParamInfo<GenomeChange>& info) {
                             return std::string(info.param.name);
                         });

// An index made before the build kept a record, or by hand with makeblastdb, is taken as it is: a
// researcher's existing workspace stays usable.
TEST_F(BlastIndexTest, AnIndexWithoutARecordIsTakenAsItIs) {
    std::optional<std::string> path = Build(kExampleGenome, DatabaseFormat::SingleFasta);
    ASSERT_TRUE(path);
    fs::remove(*path + ".index-state");
    EXPECT_TRUE(CheckBlastIndex(*path));
    EXPECT_TRUE(platform->messages.size() == 1u);  // the build's own message
}

// A record that is not a finished build's (cut, or left saying "building") is an unfinished index.
TEST_F(BlastIndexTest, AnIndexWhoseRecordIsNotCompleteIsRefused) {
    std::optional<std::string> path = Build(kExampleGenome, DatabaseFormat::SingleFasta);
    ASSERT_TRUE(path);
    const std::string record = ReadFile(*path + ".index-state");
    for (const std::string& text :
         {std::string("building\n"), record.substr(0, record.find("modified")), std::string()}) {
        platform->Clear();
        WriteFile(*path + ".index-state", text);
        EXPECT_FALSE(CheckBlastIndex(*path)) << text;
        EXPECT_EQ(platform->MessageTexts(),
                  std::vector<std::string>{"The BLAST index of " + *path + " is incomplete; build it again."});
    }
}

struct BlankCase {
    const char* name;
    DatabaseFormat format;
    const char* list;     // the list's text for a set
    const char* refused;  // the -in path refused, relative to the workspace
};

class BlankInDatabaseName : public BlastIndexTest, public ::testing::WithParamInterface<BlankCase> {};

// BLAST+ would read the blank as a list separator: refused before anything is copied.
TEST_P(BlankInDatabaseName, IsRefusedBeforeAnythingIsCopied) {
    const BlankCase& c = GetParam();
    const std::string source = MakeTempFolder("blank-source");
    WriteFile(source + "my genome.fa", ">g\nACGT\n");
    WriteFile(source + "chr1.fa", ">chr1\nACGT\n");
    if (c.format == DatabaseFormat::ChromosomeSet) WriteFile(source + c.name, c.list);
    EXPECT_FALSE(Build(source + c.name, c.format));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::SettingsProblem);
    EXPECT_EQ(platform->messages[0].text, "The database path " + workspace + c.refused + " should not contain space.");
    EXPECT_TRUE(platform->programRuns.empty());
    fs::remove_all(source);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlankInDatabaseName,
    ::testing::Values(BlankCase{"my genome.fa", DatabaseFormat::SingleFasta, "", "database/my genome.fa"},
                      BlankCase{"my set.txt", DatabaseFormat::ChromosomeSet, "chr1.fa\n", "database/my set/chr1.fa"},
                      BlankCase{"set.txt", DatabaseFormat::ChromosomeSet, "chr1.fa\nmy genome.fa\n",
                                "database/set/my genome.fa"}));

TEST_F(BlastIndexTest, APathWithADoubleQuoteIsRefusedBeforeAnythingRuns) {
    const std::string source = MakeTempFolder("quote-source");
    WriteFile(source + "ge\"nome.fa", ">g\nACGT\n");
    EXPECT_FALSE(Build(source + "ge\"nome.fa", DatabaseFormat::SingleFasta));
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"The path " + source + "ge\"nome.fa should not contain a double quote."});
    EXPECT_TRUE(platform->programRuns.empty());
    fs::remove_all(source);
}

// The Tool Path form's own folder holds no makeblastdb: nothing is copied.
TEST_F(BlastIndexTest, AToolFolderWithoutMakeblastdbStopsBeforeTheCopy) {
    ToolPathChoice tools;
    tools.blastPathMode = BlastLocation::Folder;
    tools.blastBinPath = workspace + "R_script";
    EXPECT_FALSE(CreateBlastIndex(kExampleGenome, DatabaseFormat::SingleFasta, tools));
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{workspace + "R_script/makeblastdb does not exist.\n"
                                                                             "Please go to menu->config->path to reset "
                                                                             "it."});
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_FALSE(fs::exists(workspace + "database/CFLAR_HIPK3.fa"));
}

TEST_F(BlastIndexTest, AMissingOrFolderSourceIsRefused) {
    EXPECT_FALSE(Build("", DatabaseFormat::SingleFasta));
    EXPECT_FALSE(Build(workspace + "nothing.fa", DatabaseFormat::SingleFasta));
    EXPECT_FALSE(Build(workspace + "database", DatabaseFormat::ChromosomeSet));
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{
                  "Please input gene reference file.",
                  "The input gene reference file " + workspace + "nothing.fa dosn't exists.",
                  "The input gene reference file " + workspace + "database is not a file but a directory."}));
    EXPECT_TRUE(platform->programRuns.empty());
}

}  // namespace
}  // namespace tallowby::test
