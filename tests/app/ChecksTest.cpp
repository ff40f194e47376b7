// The shared input checks: each shows exactly one message with its exact text and returns false at
// the first problem, or passes silently.

#include "app/Session.h"
#include "base/Checks.h"
#include "support/TestWorkspace.h"

#include <sys/stat.h>

#include <climits>
#include <filesystem>

namespace tallowby::test {
namespace {

// No members beyond WorkspaceTest, whose platform records every message shown.
class ChecksTest : public WorkspaceTest {};

// One CheckSite case, with start and end given as the text a user would type.
struct SiteCase {
    const char* chrom;
    const char* start;
    const char* end;
    bool answer;  // answer to a question, if one is asked
    bool passes;
    const char* message;  // the one message shown, "" for none
};

class CheckSiteCases : public WorkspaceTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(CheckSiteCases, ShowsOneMessageOrNone) {
    const SiteCase& c = GetParam();
    // Queued before the check, the answer is used only when CheckSite asks the distance question;
    // the other rows never read it.
    platform->answers.push_back(c.answer);
    // CheckSite gets the raw text for its messages and the parsed numbers for its comparisons;
    // ParseSiteNumber clamps, so "99999999999" arrives as INT_MAX.
    bool passed = CheckSite(c.chrom, c.start, c.end, ParseSiteNumber(c.start), ParseSiteNumber(c.end));
    EXPECT_EQ(passed, c.passes);
    // An empty message has a null first character, which marks the rows where nothing may be
    // shown.
    if (*c.message) {
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].text, c.message);
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Message");
    } else {
        EXPECT_TRUE(platform->messages.empty());
    }
}

// 10101 - 100 = 10001; the row 100..10100 (distance 10000) passes silently, so the question starts
// somewhere above 10000.
const char kDistanceQuestion[] =
    "The distance between your start site(100) and end site(10101) is 10001.\nAre you sure?";

// Each row shows only the first problem found, so row order is free; INT_MAX itself counts as out
// of range, as with start 2147483647 or end 2147483647, since a clamped value looks the same.
INSTANTIATE_TEST_SUITE_P(
    Sites, CheckSiteCases,
    ::testing::Values(
        SiteCase{"chr1", "100", "10100", false, true, ""},
        SiteCase{"chr1", "100", "10101", true, true, kDistanceQuestion},
        SiteCase{"chr1", "100", "10101", false, false, kDistanceQuestion},
        SiteCase{"chr1", "+100", "200", false, true, ""},
        SiteCase{"chr1", "-100", "200", false, false, "The start site(-100) should be a non negative integer number."},
        SiteCase{"chr1", "100a", "200", false, false, "The start site(100a) should be a non negative integer number."},
        SiteCase{"chr1", "100", "2x", false, false, "The end site(2x) should be a positive integer number."},
        SiteCase{"", "100", "200", false, false, "Please input chrom name."},
        SiteCase{"chr1", "", "200", false, false, "Please input start site."},
        SiteCase{"chr1", "100", "", false, false, "Please input end site."},
        SiteCase{"chr1", "0", "0", false, false, "The start site(0) should be smaller than the end site(0)."},
        SiteCase{"chr1", "300", "200", false, false, "The start site(300) should be smaller than the end site(200)."},
        SiteCase{"chr1", "2147483647", "2147483648", false, false, "The start site(2147483647) is out of int range."},
        SiteCase{"chr1", "99999999999", "5", false, false, "The start site(99999999999) is out of int range."},
        SiteCase{"chr1", "5", "2147483647", false, false, "The end site(2147483647) is out of int range."}));

// Values up to 2147483646 are kept; anything from 2147483648 up, however long, becomes INT_MAX, a
// leading "+" is accepted and an empty string gives 0.
TEST(ParseSiteNumber, ClampsBeyondTheIntRange) {
    EXPECT_EQ(ParseSiteNumber("2147483646"), 2147483646);
    EXPECT_EQ(ParseSiteNumber("2147483648"), INT_MAX);
    EXPECT_EQ(ParseSiteNumber("123456789012345678901234567890"), INT_MAX);
    EXPECT_EQ(ParseSiteNumber("+42"), 42);
    EXPECT_EQ(ParseSiteNumber(""), 0);
}

// One CheckInput case; the label passed is always "database file", which every expected message
// repeats.
struct InputCase {
    const char* value;  // relative to the workspace; "" for empty
    InputKind kind;
    bool passes;
    const char* message;  // with %W for the workspace path
};

class CheckInputCases : public WorkspaceTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(CheckInputCases, ReportsErrorsByKind) {
    // Every case gets a plain file, a read-only file (mode 0444) and a folder; the read-only file
    // still passes as a File input.
    WriteFile(workspace + "file.fa", ">a\nACGT\n");
    WriteFile(workspace + "read only.fa", ">a\nACGT\n");
    ::chmod((workspace + "read only.fa").c_str(), 0444);
    std::filesystem::create_directories(workspace + "folder");
    const InputCase& c = GetParam();
    // An empty value is passed as an empty string rather than the bare workspace path, so the
    // empty-input messages can be reached.
    std::string value = *c.value ? workspace + c.value : std::string();
    EXPECT_EQ(CheckInput(value, "database file", c.kind), c.passes);
    std::string expected = c.message;
    // The workspace path ends in a slash, so "%Wmissing.fa" becomes the workspace followed
    // directly by missing.fa.
    if (size_t at = expected.find("%W"); at != std::string::npos) expected.replace(at, 2, workspace);
    if (expected.empty()) {
        EXPECT_TRUE(platform->messages.empty());
    } else {
        ASSERT_EQ(platform->messages.size(), 1u);
        EXPECT_EQ(platform->messages[0].text, expected);
        EXPECT_EQ(platform->messages[0].title, "Tallowby-Error");
    }
}

// NoMessageFile is silent about an empty value but still reports a directory, and Sequence accepts
// a path that does not exist while still refusing an empty one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CheckInputCases,
    ::testing::Values(
        InputCase{"file.fa", InputKind::File, true, ""}, InputCase{"read only.fa", InputKind::File, true, ""},
        InputCase{"", InputKind::File, false, "Please input database file."},
        InputCase{"", InputKind::NoMessageFile, false, ""},
        InputCase{"", InputKind::Sequence, false, "Please input database file."},
        InputCase{"not there", InputKind::Sequence, true, ""},
        InputCase{"missing.fa", InputKind::File, false, "The input database file %Wmissing.fa dosn't exists."},
        InputCase{"folder", InputKind::File, false, "The input database file %Wfolder is not a file but a directory."},
        InputCase{"folder", InputKind::NoMessageFile, false,
                  "The input database file %Wfolder is not a file but a directory."},
        InputCase{"file.fa", InputKind::Dir, false, "The input database file %Wfile.fa is not a directory."},
        InputCase{"folder", InputKind::Dir, true, ""}));

// Only .nhr, .nin and .nsq are required; each failed call reports just the first one missing in
// that order, so two failed calls give two messages, both of Notice kind.
TEST_F(ChecksTest, BlastIndexNamesTheFirstMissingFile) {
    std::string database = workspace + "database/g.fa";
    WriteFile(database + ".nhr", "x");
    EXPECT_FALSE(CheckBlastIndex(database));
    WriteFile(database + ".nin", "x");
    EXPECT_FALSE(CheckBlastIndex(database));
    WriteFile(database + ".nsq", "x");
    EXPECT_TRUE(CheckBlastIndex(database));
    ASSERT_EQ(platform->messages.size(), 2u);
    EXPECT_EQ(platform->messages[0].text, "Blast index file " + database +
                                              ".nin doesn't exist. Please go to menu->build->blast index to make "
                                              "blast database.");
    EXPECT_EQ(platform->messages[1].text, "Blast index file " + database +
                                              ".nsq doesn't exist. Please go to menu->build->blast index to make "
                                              "blast database.");
    EXPECT_EQ(platform->messages[0].kind, MessageKind::Notice);
}

// One RequireFile hint with the message it must give; %P stands for the path.
struct HintCase {
    FileHint hint;
    const char* text;  // %P: the path
};

class RequireFileHints : public WorkspaceTest, public ::testing::WithParamInterface<HintCase> {};

// A missing file gives one SettingsProblem message; once the file exists the same call passes and
// adds none, so the count stays at 1.
TEST_P(RequireFileHints, AppendTheirLine) {
    std::string path = workspace + "R_script/Setting/circ_format.txt";
    EXPECT_FALSE(RequireFile(path, GetParam().hint));
    std::string expected = GetParam().text;
    if (size_t at = expected.find("%P"); at != std::string::npos) expected.replace(at, 2, path);
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, expected);
    EXPECT_EQ(platform->messages[0].kind, MessageKind::SettingsProblem);
    WriteFile(path, "Blue\n");
    EXPECT_TRUE(RequireFile(path, GetParam().hint));
    EXPECT_EQ(platform->messages.size(), 1u);
}

// The Failed hint replaces the whole text with "Failed!", and None leaves only the path line with
// its trailing newline.
INSTANTIATE_TEST_SUITE_P(
    Hints, RequireFileHints,
    ::testing::Values(HintCase{FileHint::CircleFormat,
                               "%P does not exist.\nPlease go to menu->draw->format->circle struct to make it."},
                      HintCase{FileHint::SequenceFormat,
                               "%P does not exist.\nPlease go to menu->draw->format->sequence to make it."},
                      HintCase{FileHint::Site, "%P does not exist.\nPlease go to menu->draw->site to make it."},
                      HintCase{FileHint::Config, "%P does not exist.\nPlease go to menu->config->path to reset it."},
                      HintCase{FileHint::Failed, "Failed!"}, HintCase{FileHint::None, "%P does not exist.\n"}));

// CheckNoSpace names its label and path in the message, while HasNoSpace gives the same answer
// silently.
TEST_F(ChecksTest, NoSpaceNamesLabelAndPath) {
    EXPECT_TRUE(CheckNoSpace("/opt/blast/bin", "blast"));
    EXPECT_FALSE(CheckNoSpace("/opt/my tools", "blast"));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "The blast path /opt/my tools should not contain space.");
    EXPECT_EQ(platform->messages[0].kind, MessageKind::SettingsProblem);
    EXPECT_FALSE(HasNoSpace("a b"));
    EXPECT_EQ(platform->messages.size(), 1u);
}

}  // namespace
}  // namespace tallowby::test
