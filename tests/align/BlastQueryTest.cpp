// Reading a query file for the Blast form and the batch search: the whole file, whatever its size,
// as text without a byte-order mark or carriage returns.

#include "align/BlastQuery.h"
#include "support/TestWorkspace.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

class ReadQueryFileTest : public WorkspaceTest {};

TEST_F(ReadQueryFileTest, ReadsTheWholeFileWithoutMarkOrCarriageReturns) {
    std::string records;
    for (int i = 0; i < 100; ++i)
        records += ">read" + std::to_string(i) + "\r\n" + std::string(70, "ACGT"[i % 4]) + "\r\n";
    WriteFile(workspace + "reads.fa", "\xEF\xBB\xBF" + records);
    std::optional<std::string> text = ReadQueryFile(workspace + "reads.fa");
    ASSERT_TRUE(text);
    std::string expected;
    for (char c : records)
        if (c != '\r') expected += c;
    EXPECT_GT(expected.size(), 7000u);
    EXPECT_EQ(*text, expected);
}

TEST_F(ReadQueryFileTest, AMissingFileOrAFolderIsRefused) {
    EXPECT_FALSE(ReadQueryFile(workspace + "none.fa"));
    EXPECT_FALSE(ReadQueryFile(workspace));
    ASSERT_EQ(platform->messages.size(), 2u);
    EXPECT_EQ(platform->messages[0].text, "The input fasta sequence " + workspace + "none.fa dosn't exists.");
    EXPECT_EQ(platform->messages[1].title, "Tallowby-Error");
}

// The file is read in 64 KiB pieces: a CR LF split between two pieces is one line end all the same.
TEST_F(ReadQueryFileTest, ALineEndSplitBetweenTwoReadsIsOneLineEnd) {
    const std::string header = ">long\n";
    const std::string bases(65536 - header.size() - 1, 'A');
    WriteFile(workspace + "long.fa", header + bases + "\r\nCCCC\r\n");
    EXPECT_EQ(ReadQueryFile(workspace + "long.fa"), header + bases + "\nCCCC\n");
}

}  // namespace
}  // namespace tallowby::test
