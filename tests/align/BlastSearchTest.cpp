// Plain BLAST searches with the real blastn: the pairwise report of one database, the table of a
// chromosome set collected run by run, and what stops a search.

#include "align/BlastIndex.h"
#include "align/BlastQuery.h"
#include "align/BlastSearch.h"
#include "align/BlastTestSupport.h"
#include "base/Text.h"
#include "base/Workspace.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Tests derive from BlastWorkspaceTest, so each one starts in a started workspace. The helpers
// read back what the platform recorded: program runs, messages, status texts and opened files.
class BlastSearchTest : public BlastWorkspaceTest {
protected:
    // Builds the database and forgets what the build recorded.
    std::string BuildDatabase(const std::string& source, DatabaseFormat format) {
        // The default ToolPathChoice is used here. Clearing afterwards drops makeblastdb's runs
        // and messages, so later expectations, such as the count of blastn runs, see only the
        // search.
        std::optional<std::string> path = CreateBlastIndex(source, format, ToolPathChoice{});
        EXPECT_TRUE(path) << RunsText(platform->programRuns);
        platform->Clear();
        // A failed build gives an empty path. The test then goes on and fails at its own search
        // expectations rather than stopping here.
        return path.value_or("");
    }
    BlastStatus Search(const std::string& query, const std::string& database, DatabaseFormat format,
                       const BlastSettings& settings = {}) {
        // The braces fill the request in order: query text, the database with its format, the
        // default tool choice and the settings. Empty settings produce the defaults checked in the
        // first test: 1e-5, 10 and -3.
        return SearchBlast({query, {database, format}, ToolPathChoice{}, settings});
    }
    std::vector<std::string> BlastnRun() {
        // The suffix check skips makeblastdb runs. When no blastn run was recorded, this gives an
        // empty vector.
        for (const std::vector<std::string>& run : platform->programRuns)
            if (run[0].ends_with("blastn")) return run;
        return {};
    }
    // The value that follows an option in a run's arguments.
    static std::string ValueOf(const std::vector<std::string>& run, const std::string& option) {
        // Stopping at i + 1 < size means an option given as the last argument has no value and
        // counts as absent. When the option repeats, the first occurrence wins.
        for (size_t i = 0; i + 1 < run.size(); ++i)
            if (run[i] == option) return run[i + 1];
        // A sentinel that no real argument takes. The first test uses it to show that the pairwise
        // search passes no -outfmt.
        return "(none)";
    }
    // A final line feed leaves an empty last element. The set test checks for it and then pops it.
    std::vector<std::string> ResultLines() { return SplitText(ReadFile(BlastResultPath()), '\n'); }
};

// A single-FASTA database is searched with 180 bases of HIPK3. Sbjct 29941 is the exon start given
// in Hipk3Query's description, so it proves the alignment lands where the query was cut.
TEST_F(BlastSearchTest, OneDatabaseGivesThePairwiseReportWithTheHitAndOpensIt) {
    const std::string database = BuildDatabase(kExampleGenome, DatabaseFormat::SingleFasta);
    const std::string query = Hipk3Query();
    EXPECT_EQ(Search(query, database, DatabaseFormat::SingleFasta), BlastStatus::Done) << platform->MessageTexts()[0];
    EXPECT_TRUE(platform->messages.empty());
    // The query file holds the query text exactly as given.
    EXPECT_EQ(ReadFile(BlastQueryPath()), query);
    const std::string report = ReadFile(BlastResultPath());
    EXPECT_NE(report.find("Query= circHIPK3_piece"), std::string::npos) << report;
    EXPECT_NE(report.find(">HIPK3"), std::string::npos) << report;
    EXPECT_NE(report.find("Sbjct  29941"), std::string::npos) << report;
    EXPECT_EQ(platform->opened, std::vector<std::string>{BlastResultPath()});
    // The status shows the database while the search runs and is then cleared to an empty text.
    EXPECT_EQ(platform->statuses, (std::vector<std::string>{database, ""}));
    const std::vector<std::string> run = BlastnRun();
    EXPECT_EQ(ValueOf(run, "-db"), database);
    EXPECT_EQ(ValueOf(run, "-evalue"), "1e-5");
    // The second setting becomes -num_descriptions for one database. In the set test it becomes
    // -max_target_seqs instead.
    EXPECT_EQ(ValueOf(run, "-num_descriptions"), "10");
    EXPECT_EQ(ValueOf(run, "-penalty"), "-3");
    EXPECT_EQ(ValueOf(run, "-word_size"), "20");
    EXPECT_EQ(ValueOf(run, "-outfmt"), "(none)");
}

// The settings {"1e-10", "5", "-2"} arrive in each blastn run as -evalue 1e-10, -max_target_seqs 5
// and -penalty -2, as the loop below checks.
TEST_F(BlastSearchTest, AChromosomeSetGivesOneTableInListOrder) {
    const std::string list = BuildDatabase(kChromSetList, DatabaseFormat::ChromosomeSet);
    EXPECT_EQ(Search(ChromSetQuery(), list, DatabaseFormat::ChromosomeSet, {"1e-10", "5", "-2"}), BlastStatus::Done)
        << platform->MessageTexts()[0];
    std::vector<std::string> lines = ResultLines();
    ASSERT_GE(lines.size(), 4u);
    // The first header line names the list file, not the chromosome files.
    EXPECT_EQ(lines[0], "# Database sets: " + list);
    EXPECT_EQ(lines[1],
              "# Fields: query acc., subject acc., evalue, alignment length, % identity, q. start, q. end, s. start, "
              "s. end");
    EXPECT_EQ(lines.back(), "");  // every row ends with a line feed
    lines.pop_back();
    std::vector<std::string> subjects;
    // Data rows start after the two header lines. blastn writes format 10 rows with commas, so
    // nine tab-separated fields show they were turned into tabs, one field per name in the Fields
    // line.
    for (size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> fields = SplitText(lines[i], '\t');
        ASSERT_EQ(fields.size(), 9u) << lines[i];
        subjects.push_back(fields[1]);
    }
    // chr1's rows (its own query's hit first) come before chr3's.
    ASSERT_GE(subjects.size(), 2u);
    EXPECT_EQ(subjects.front(), "chr1");
    EXPECT_EQ(subjects.back(), "chr3");
    // "chr1" < "chr3" as strings, so sorted order equals the list's order for these subjects.
    EXPECT_TRUE(std::is_sorted(subjects.begin(), subjects.end())) << ReadFile(BlastResultPath());
    // "fromChr1\tchr1\t" is 8 + 1 + 4 + 1 = 14 characters, so this is exactly the query and
    // subject columns of the first row.
    EXPECT_EQ(lines[2].substr(0, 14), "fromChr1\tchr1\t");
    // Each run writes to the temporary file before its rows are collected. The temporary file is
    // gone once the table is done.
    EXPECT_FALSE(fs::exists(BlastTempPath()));
    EXPECT_EQ(platform->opened, std::vector<std::string>{BlastResultPath()});
    int blastnRuns = 0;
    // Every recorded run is counted because the build's runs were cleared, so all of them are
    // blastn. There are three: one per chromosome named in the list.
    for (const std::vector<std::string>& run : platform->programRuns) {
        ++blastnRuns;
        EXPECT_EQ(ValueOf(run, "-max_target_seqs"), "5");
        EXPECT_EQ(ValueOf(run, "-evalue"), "1e-10");
        EXPECT_EQ(ValueOf(run, "-penalty"), "-2");
        // Every run writes to the same temporary file's .part name.
        EXPECT_EQ(ValueOf(run, "-out"), PartOf(BlastTempPath()));
        EXPECT_EQ(ValueOf(run, "-outfmt"), "10 qacc sacc evalue length pident qstart qend sstart send");
    }
    EXPECT_EQ(blastnRuns, 3);
}

// The third file lost its .nsq: the rows of the first two stay, nothing is opened.
TEST_F(BlastSearchTest, ASetSearchThatStopsPartWayKeepsTheRowsOfTheRunsBefore) {
    const std::string list = BuildDatabase(kChromSetList, DatabaseFormat::ChromosomeSet);
    // chr3.fa is the third file the list names, so its runs come last.
    const std::string lost = workspace + "database/chromosomes/chr3.fa.nsq";
    fs::remove(lost);
    // Two runs succeed before the missing index is found, so the result is partial. It is neither
    // stopped nor done.
    EXPECT_EQ(Search(ChromSetQuery(), list, DatabaseFormat::ChromosomeSet), BlastStatus::PartialResult);
    EXPECT_EQ(
        platform->MessageTexts(),
        std::vector<std::string>{"Blast index file " + lost +
                                 " doesn't exist. Please go to menu->build->blast index to make blast database."});
    // Only chr1 and chr2 were searched. No run is started for chr3.
    EXPECT_EQ(platform->programRuns.size(), 2u);
    const std::string result = ReadFile(BlastResultPath());
    // The leading line feed shows the chr1 row follows the header lines in the kept table.
    EXPECT_NE(result.find("\nfromChr1\tchr1\t"), std::string::npos) << result;
    EXPECT_EQ(result.find("chr3"), std::string::npos) << result;
    // A partial table is kept on disk but is not opened.
    EXPECT_TRUE(platform->opened.empty());
    EXPECT_FALSE(fs::exists(BlastTempPath()));
}

// A list that names no file has nothing to search: refused as index refuses it, and nothing is
// written. (The search used to write a table of its two header lines.)
TEST_F(BlastSearchTest, ASetListNamingNoFileIsRefused) {
    // A line holding only a carriage return counts as blank, so the list names nothing.
    WriteFile(workspace + "empty.txt", "\n\r\n");
    WriteFile(BlastResultPath(), "the result of an earlier search");
    EXPECT_EQ(Search(ChromSetQuery(), workspace + "empty.txt", DatabaseFormat::ChromosomeSet), BlastStatus::Stopped);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"The list " + workspace + "empty.txt names no file."});
    EXPECT_TRUE(platform->programRuns.empty());
    // The earlier result is untouched and no query file is written. The list is therefore refused
    // before either file is written.
    EXPECT_EQ(ReadFile(BlastResultPath()), "the result of an earlier search");
    EXPECT_FALSE(fs::exists(BlastQueryPath()));
}

TEST_F(BlastSearchTest, ADatabaseWithoutItsNsqFileNamesItWithTheBuildHint) {
    const std::string database = BuildDatabase(kExampleGenome, DatabaseFormat::SingleFasta);
    fs::remove(database + ".nsq");
    // An earlier result is planted first. A refused query or a bad tool folder leaves such a file
    // in place; a missing index does not.
    WriteFile(BlastResultPath(), "the result of an earlier search");
    EXPECT_EQ(Search(Hipk3Query(), database, DatabaseFormat::SingleFasta), BlastStatus::Stopped);
    EXPECT_EQ(platform->MessageTexts(),
              std::vector<std::string>{"Blast index file " + database +
                                       ".nsq doesn't exist. Please go to menu->build->blast index to make blast "
                                       "database."});
    // A missing index is a notice, not an error.
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
    EXPECT_TRUE(platform->programRuns.empty());
    EXPECT_FALSE(fs::exists(BlastResultPath()));  // an older result is never taken for this search's
}

// blastn refuses an E-value that is no number: its command is shown and no result is left.
TEST_F(BlastSearchTest, AFailingBlastnShowsItsCommandAndLeavesNoResult) {
    const std::string database = BuildDatabase(kExampleGenome, DatabaseFormat::SingleFasta);
    // "tiny" reaches blastn unchecked. The failure comes from blastn itself, after it has run.
    EXPECT_EQ(Search(Hipk3Query(), database, DatabaseFormat::SingleFasta, {"tiny", "10", "-3"}), BlastStatus::Stopped);
    // The shown command keeps a double blank after -db and -query. Its -out is the .part name of
    // the result, not the result itself.
    const std::string command = Format(
        "%sblast_bin/blastn -db  \"%s\" -query  \"%s\" -out \"%s\" -evalue tiny -num_descriptions 10 -penalty "
        "-3 -word_size 20",
        workspace.c_str(), database.c_str(), BlastQueryPath().c_str(), PartOf(BlastResultPath()).c_str());
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed when running\n" + command + "."});
    // Neither the result nor its .part file survives the failed run.
    EXPECT_FALSE(fs::exists(BlastResultPath()));
    EXPECT_FALSE(fs::exists(PartOf(BlastResultPath())));
    EXPECT_TRUE(platform->opened.empty());
    // The status is cleared even on failure.
    EXPECT_EQ(platform->statuses.back(), "");
}

// One refused query. name becomes the generated test name's suffix, so it may hold only characters
// gtest accepts in names.
struct RefusedQuery {
    const char* name;
    std::string text;
    MessageKind kind;
    std::string message;
};

class RefusedQueries : public BlastSearchTest, public ::testing::WithParamInterface<RefusedQuery> {};

TEST_P(RefusedQueries, StopBeforeBlastnRuns) {
    const RefusedQuery& c = GetParam();
    // genome.fa is never indexed. Each expected message is about the query, which shows the query
    // is checked before the database's index.
    WriteFile(workspace + "genome.fa", ">g\nACGT\n");
    WriteFile(BlastResultPath(), "the last search's result\n");
    EXPECT_EQ(Search(c.text, workspace + "genome.fa", DatabaseFormat::SingleFasta), BlastStatus::Stopped);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].kind, c.kind);
    EXPECT_EQ(platform->messages[0].text, c.message);
    EXPECT_TRUE(platform->programRuns.empty());
    // A refused query must leave the previous search's result in place.
    EXPECT_EQ(ReadFile(BlastResultPath()), "the last search's result\n") << "a refused search removed it";
}

// An empty query is an error, while the malformed ones are notices. DuplicateId wraps ids in a
// byte-order mark and CR LF, yet the duplicate is still "a", so both are stripped before ids are
// compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedQueries,
    ::testing::Values(RefusedQuery{"Empty", "", MessageKind::Error, "Please input fasta sequence."},
                      RefusedQuery{"Headerless", "ACGTACGT\n>q\nACGT\n", MessageKind::Notice,
                                   "There should be '>' at the begining of queried sequence ID."},
                      RefusedQuery{"OnlyBlankLines", "\n\n", MessageKind::Notice,
                                   "There should be '>' at the begining of queried sequence ID."},
                      RefusedQuery{"DuplicateId", "\xEF\xBB\xBF>a\r\nACGT\r\n>b\r\nACGT\r\n>a\r\nTTTT\r\n",
                                   MessageKind::Notice, "There are more than one query id 'a'."},
                      RefusedQuery{"DuplicateLongId",
                                   ">" + std::string(5000, 'q') + "\nACGT\n>" + std::string(5000, 'q') + "\nA\n",
                                   MessageKind::Notice,
                                   "There are more than one query id '" + std::string(3999, 'q') + "..."}),
    [](const ::testing::TestParamInfo<RefusedQuery>& info) { return std::string(info.param.name); });

// An id given twice before it has sequence lines is one record to blastn: not a duplicate.
TEST_F(BlastSearchTest, AnIdRepeatedBeforeItsSequenceIsNoDuplicate) {
    // The first "a" has no sequence lines before the second "a", so blastn sees one record, not
    // two.
    EXPECT_TRUE(CheckBlastQueryText(">a\n>a\nACGT\n>b\nACGT\n"));
    EXPECT_TRUE(platform->messages.empty());
}

// Without blastn in the Tool Path form's folder the search stops before it touches the earlier result.
TEST_F(BlastSearchTest, AToolFolderWithoutBlastnStopsBeforeAnythingIsWritten) {
    const std::string database = BuildDatabase(kExampleGenome, DatabaseFormat::SingleFasta);
    WriteFile(BlastResultPath(), "earlier result");
    ToolPathChoice tools;
    // Folder mode uses blastBinPath as given, without a trailing slash. The message adds "/blastn"
    // to it.
    tools.blastPathMode = BlastLocation::Folder;
    // R_script is a workspace folder without blastn, so the check fails at the tool.
    tools.blastBinPath = workspace + "R_script";
    EXPECT_EQ(SearchBlast({Hipk3Query(), {database, DatabaseFormat::SingleFasta}, tools, {}}), BlastStatus::Stopped);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{workspace + "R_script/blastn does not exist.\n"
                                                                             "Please go to menu->config->path to reset "
                                                                             "it."});
    // The tool check comes before anything is written, so the earlier result stays and no query
    // file is written.
    EXPECT_EQ(ReadFile(BlastResultPath()), "earlier result");
    EXPECT_FALSE(fs::exists(BlastQueryPath()));
}

TEST_F(BlastSearchTest, AMissingOrFolderDatabaseIsRefused) {
    // An empty path and a folder are refused with different messages. Both are refused before any
    // index check.
    EXPECT_EQ(Search(Hipk3Query(), "", DatabaseFormat::SingleFasta), BlastStatus::Stopped);
    EXPECT_EQ(Search(Hipk3Query(), workspace + "database", DatabaseFormat::SingleFasta), BlastStatus::Stopped);
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"Please input blast database.",
                                                                  "The input blast database " + workspace +
                                                                      "database is not a file but a directory."}));
}

TEST_F(BlastSearchTest, ADatabasePathWithABlankIsRefusedBeforeAnyRun) {
    WriteFile(workspace + "my genome.fa", ">g\nACGT\n");
    EXPECT_EQ(Search(Hipk3Query(), workspace + "my genome.fa", DatabaseFormat::SingleFasta), BlastStatus::Stopped);
    // The blank is in the folder holding the set's files. The set's message names the listed
    // chr1.fa resolved against the list's folder, not the list itself.
    const std::string folder = workspace + "my set/";
    WriteFile(folder + "chr1.fa", ">chr1\nACGT\n");
    WriteFile(folder + "set.txt", "chr1.fa\n");
    EXPECT_EQ(Search(Hipk3Query(), folder + "set.txt", DatabaseFormat::ChromosomeSet), BlastStatus::Stopped);
    EXPECT_EQ(platform->MessageTexts(),
              (std::vector<std::string>{"The database path " + workspace + "my genome.fa should not contain space.",
                                        "The database path " + folder + "chr1.fa should not contain space."}));
    // A blank in a path counts as a settings problem, not an error or notice.
    for (const RecordedMessage& message : platform->messages) EXPECT_EQ(message.kind, MessageKind::SettingsProblem);
    EXPECT_TRUE(platform->programRuns.empty());
}

// The query file blastn reads cannot be written: the search stops there, never on an older file.
TEST_F(BlastSearchTest, AQueryFileThatCannotBeWrittenStopsTheSearch) {
    const std::string database = BuildDatabase(kExampleGenome, DatabaseFormat::SingleFasta);
    // Putting a file where the result folder was makes the query path, which lies inside that
    // folder, unwritable.
    fs::remove_all(workspace + "output/blast_result");
    WriteFile(workspace + "output/blast_result", "a file where the result folder should be");
    EXPECT_EQ(Search(Hipk3Query(), database, DatabaseFormat::SingleFasta), BlastStatus::Stopped);
    EXPECT_EQ(platform->MessageTexts(), std::vector<std::string>{"Failed to write " + BlastQueryPath() + "."});
    // A failed write carries the error title.
    EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    EXPECT_TRUE(platform->programRuns.empty());
}

TEST_F(BlastSearchTest, AMissingResultFolderIsMadeAgain) {
    const std::string database = BuildDatabase(kExampleGenome, DatabaseFormat::SingleFasta);
    // Removing the whole output tree shows the search recreates every folder up to the result
    // file.
    fs::remove_all(workspace + "output");
    EXPECT_EQ(Search(Hipk3Query(), database, DatabaseFormat::SingleFasta), BlastStatus::Done);
    EXPECT_TRUE(fs::is_regular_file(BlastResultPath()));
}

// A workspace whose path holds a blank: makeblastdb and blastn get the workspace-relative forms
// (they run in the workspace), and the index is found there.
TEST_F(BlastSearchTest, AWorkspaceWithABlankUsesRelativePaths) {
    const std::string spaced = workspace + "my work/";
    // Only the workspace path holds a blank. The genome's place inside it does not, so relative
    // paths avoid the refusal shown above.
    StartAt(spaced);
    std::optional<std::string> database = CreateBlastIndex(kExampleGenome, DatabaseFormat::SingleFasta, {});
    ASSERT_EQ(database, spaced + "database/CFLAR_HIPK3.fa") << RunsText(platform->programRuns);
    ASSERT_EQ(platform->programRuns.size(), 2u);
    // The second of the two runs is makeblastdb. Its -out is
    // "database/CFLAR_HIPK3.fa.part-<pid>.index/CFLAR_HIPK3.fa": the index is written inside a
    // .part folder beside the copied genome.
    EXPECT_EQ(platform->programRuns[1],
              (std::vector<std::string>{"blast_bin/makeblastdb", "-in", "database/CFLAR_HIPK3.fa", "-dbtype", "nucl",
                                        "-parse_seqids", "-out",
                                        PartOf("database/CFLAR_HIPK3.fa") + ".index/CFLAR_HIPK3.fa"}));
    platform->Clear();
    EXPECT_EQ(Search(Hipk3Query(), *database, DatabaseFormat::SingleFasta), BlastStatus::Done)
        << platform->MessageTexts()[0];
    const std::vector<std::string> run = BlastnRun();
    // blastn is also named relative to the workspace, not through the spaced absolute path.
    EXPECT_EQ(run[0], "blast_bin/blastn");
    EXPECT_EQ(ValueOf(run, "-db"), "database/CFLAR_HIPK3.fa");
    // The result is still written under the spaced absolute workspace.
    EXPECT_NE(ReadFile(spaced + "output/blast_result/blast.txt").find(">HIPK3"), std::string::npos);
}

TEST_F(BlastSearchTest, ASetInAWorkspaceWithABlankIsSearchedThroughRelativePaths) {
    const std::string spaced = workspace + "my work/";
    StartAt(spaced);
    const std::string list = BuildDatabase(kChromSetList, DatabaseFormat::ChromosomeSet);
    EXPECT_EQ(Search(ChromSetQuery(), list, DatabaseFormat::ChromosomeSet), BlastStatus::Done)
        << platform->MessageTexts()[0];
    // Set runs also get relative chromosome paths. The first run's database is chr1.
    EXPECT_EQ(ValueOf(BlastnRun(), "-db"), "database/chromosomes/chr1.fa");
    // The header names the list relative to the workspace, matching what the runs were given.
    EXPECT_EQ(ResultLines()[0], "# Database sets: database/chromosomes/chromosomes.txt");
}

TEST(AppendAsTabs, TurnsCommasIntoTabsAndSkipsEmptyLines) {
    // This test runs without a started workspace; only a temporary folder is needed.
    const std::string folder = MakeTempFolder("append");
    // The input covers a CR LF row, a blank line, a 20000-character field that no fixed line
    // buffer would hold, and a last row without a line feed.
    WriteFile(folder + "t.csv", "q,s,1e-5\r\n\r\n" + std::string(20000, 'x') + ",y\nlast,row");
    std::string rows = "# kept\n";
    EXPECT_TRUE(AppendAsTabs(folder + "t.csv", rows));
    // Rows are appended after what the string already holds. The blank line is dropped, and the
    // last row gains a line feed.
    EXPECT_EQ(rows, "# kept\nq\ts\t1e-5\n" + std::string(20000, 'x') + "\ty\nlast\trow\n");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tallowby::test
