// Every external command line, compared with its format text.

#include "align/BlastCommandLines.h"
#include "base/CommandLines.h"
#include "base/Workspace.h"
#include "site/RCommandLine.h"
#include "support/TestWorkspace.h"
#include "tools/CircosCommandLine.h"

namespace tallowby::test {
namespace {

// No members beyond WorkspaceTest; some tests move the workspace with SetWorkspacePath.
class CommandLinesTest : public WorkspaceTest {};

// The program stays unquoted and each argument follows two blanks inside double quotes, so an
// argument with a blank stays whole and an empty one becomes "".
TEST_F(CommandLinesTest, RscriptArgumentsAreQuotedWithTwoBlanks) {
    EXPECT_EQ(BuildRscriptCommand("Rscript", {"R_script/Scripts/3D.R", "/w/out/chr1_1_2", "/w/circ.txt", "/w/c.pdf"}),
              "Rscript  \"R_script/Scripts/3D.R\"  \"/w/out/chr1_1_2\"  \"/w/circ.txt\"  \"/w/c.pdf\"");
    EXPECT_EQ(BuildRscriptCommand("/opt/R/bin/Rscript", {"a b", ""}), "/opt/R/bin/Rscript  \"a b\"  \"\"");
}

// The index files go into a part folder beside the copy, under their final names.
TEST_F(CommandLinesTest, MakeBlastDbUsesTheWorkspaceDatabaseFolder) {
    EXPECT_EQ(BuildMakeBlastDbCommand("mk", "", "g.fa", "g.fa.part-7.index"),
              "mk -in \"" + workspace + "database/g.fa\" -dbtype nucl -parse_seqids -out \"" + workspace +
                  "database/g.fa.part-7.index/g.fa\"");
    EXPECT_EQ(BuildMakeBlastDbCommand("mk", "set", "chr1.fa", "p"),
              "mk -in \"" + workspace + "database/set/chr1.fa\" -dbtype nucl -parse_seqids -out \"" + workspace +
                  "database/set/p/chr1.fa\"");
}

// With a blank in the workspace path both paths become relative to the workspace.
TEST_F(CommandLinesTest, MakeBlastDbIsRelativeWhenTheWorkspaceHasABlank) {
    SetWorkspacePath("/home/me/my work/");
    EXPECT_EQ(BuildMakeBlastDbCommand("blast_bin/makeblastdb", "", "g.fa", "p"),
              "blast_bin/makeblastdb -in \"database/g.fa\" -dbtype nucl -parse_seqids -out \"database/p/g.fa\"");
    EXPECT_EQ(BuildMakeBlastDbCommand("mk", "set", "chr1.fa", "p"),
              "mk -in \"database/set/chr1.fa\" -dbtype nucl -parse_seqids -out \"database/set/p/chr1.fa\"");
}

// Only the program and the picture name are quoted; the conf and output folders are absolute, or
// relative when the workspace has a blank, and a double quote in either the name or the workspace
// refuses the command with a message.
TEST_F(CommandLinesTest, CircosTakesTheWorkspaceConfigurationAndAQuotedPictureName) {
    EXPECT_EQ(BuildCircosCommand("circos", "my sites"),
              "\"circos\" -conf " + workspace + "output/tools/circle_distribution/circos.conf -outputdir " + workspace +
                  "output/tools/circle_distribution/png/ -outputfile \"my sites\"");
    SetWorkspacePath("/home/me/my tools");
    EXPECT_EQ(BuildCircosCommand("/opt/circos/bin/circos", "x"),
              "\"/opt/circos/bin/circos\" -conf output/tools/circle_distribution/circos.conf -outputdir "
              "output/tools/circle_distribution/png/ -outputfile \"x\"");
    EXPECT_FALSE(BuildCircosCommand("circos", "a\"b"));
    SetWorkspacePath("/home/me/\"tools\"");
    EXPECT_FALSE(BuildCircosCommand("circos", "x"));
    EXPECT_EQ(platform->MessageTexts(), (std::vector<std::string>{"The path a\"b should not contain a double quote.",
                                                                  "The path /home/me/\"tools\"/ should not contain a "
                                                                  "double quote."}));
}

// The request holds database, query, output, evalue, number, penalty and two flags; -db and -query
// are each followed by two blanks, and -word_size 20 is always added.
TEST_F(CommandLinesTest, BlastSearchPairwiseAndTable) {
    BlastSearchRequest request{"/w/database/g.fa", "/w/q.fa", "/w/out.txt", "1e-5", "50", "-3", false, false};
    EXPECT_EQ(BuildBlastSearchCommand("blastn", request),
              "blastn -db  \"/w/database/g.fa\" -query  \"/w/q.fa\" -out \"/w/out.txt\" -evalue 1e-5 "
              "-num_descriptions 50 -penalty -3 -word_size 20");
    // The table layout appends a fixed comma-separated -outfmt 10 column list, followed by a
    // trailing blank.
    request.tableLayout = true;
    EXPECT_EQ(BuildBlastSearchCommand("blastn", request),
              "blastn -db  \"/w/database/g.fa\" -query  \"/w/q.fa\" -out \"/w/out.txt\" -evalue 1e-5 "
              "-num_descriptions 50 -penalty -3 -word_size 20 -outfmt \"10 qacc sacc evalue length pident qstart "
              "qend sstart send\" ");
    // This flag moves the number to -max_target_seqs; the result is optional, hence the ->.
    request.numberAsMaxTargets = true;
    EXPECT_NE(BuildBlastSearchCommand("blastn", request)->find(" -max_target_seqs 50 "), std::string::npos);
}

// Output format, word size and scoring are fixed here; only the four paths vary.
TEST_F(CommandLinesTest, SequenceQuerySearch) {
    EXPECT_EQ(BuildSequenceBlastCommand("blast_bin/blastn", "d.fa", "q.fa", "o.csv"),
              "blast_bin/blastn -db  \"d.fa\" -query  \"q.fa\" -out \"o.csv\" -outfmt \"10 qseqid sseqid pident "
              "length mismatch gapopen qstart qend sstart send evalue bitscore qseq sseq\" -word_size 20 -penalty -5 "
              "-gapopen 15 -gapextend 3");
}

TEST_F(CommandLinesTest, CopyOntoAFileName) {
    EXPECT_EQ(BuildCopyCommand("/data/my genome.fa", "/w/database/my genome.fa.part-7"),
              "cp \"/data/my genome.fa\" \"/w/database/my genome.fa.part-7\"");
}

// Each builder returns an empty optional and shows one message naming the offending path, giving
// four messages for four calls.
TEST_F(CommandLinesTest, DoubleQuoteInAnyQuotedPathRefusesTheCommand) {
    BlastSearchRequest request{"d.fa", "q\".fa", "o", "10", "5", "-3", false, false};
    EXPECT_FALSE(BuildBlastSearchCommand("blastn", request));
    EXPECT_FALSE(BuildSequenceBlastCommand("blastn", "d.fa", "q.fa", "o\"ut"));
    EXPECT_FALSE(BuildCopyCommand("a\".fa", "/w"));
    EXPECT_FALSE(BuildMakeBlastDbCommand("mk", "", "x\".fa", "p"));
    ASSERT_EQ(platform->messages.size(), 4u);
    EXPECT_EQ(platform->messages[0].text, "The path q\".fa should not contain a double quote.");
    EXPECT_EQ(platform->messages[1].text, "The path o\"ut should not contain a double quote.");
}

}  // namespace
}  // namespace tallowby::test
