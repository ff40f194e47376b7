#pragma once
// A started workspace (blast_bin links, the folder tree) for tests that run the real makeblastdb and
// blastn, and query texts cut from the project's genomes.

#include "support/TestWorkspace.h"

#include <string>
#include <vector>

namespace tallowby::test {

inline const std::string kExampleGenome = TALLOWBY_EXAMPLES "/CFLAR_HIPK3.fa";
inline const std::string kChromSetFolder = TALLOWBY_TEST_DATA "/genome/reference/chromset/";
inline const std::string kChromSetList = kChromSetFolder + "chromosomes.txt";

// Lines first..first+count-1 (counted from 1) of a file, each with its line feed.
std::string FileLines(const std::string& path, int first, int count);

// ">id" and 180 bases of HIPK3's exon 2 (the circHIPK3 exon, HIPK3:29941-30120), which occur once in
// the example genome.
std::string Hipk3Query(const std::string& id = "circHIPK3_piece");
// ">fromChr1" with 160 bases of the set's chr1, and ">fromChr3" with 160 bases of its chr3.
std::string ChromSetQuery();

// The name an external program writes `path` under before it is renamed into place:
// "<path>.part-<this process's id>".
std::string PartOf(const std::string& path);

// Every program run, each joined by blanks, for messages of failed expectations.
std::string RunsText(const std::vector<std::vector<std::string>>& runs);

class BlastWorkspaceTest : public WorkspaceTest {
protected:
    void SetUp() override;
    // Starts the program's workspace at `folder` instead (e.g. one whose path holds a blank).
    void StartAt(const std::string& folder);
};

}  // namespace tallowby::test
