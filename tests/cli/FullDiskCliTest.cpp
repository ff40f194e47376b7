// Results written on a full disk: the command fails with "Failed to write", and no file is left
// half-written or empty for a later step (R, the user) to take as the result. The disk is a small
// tmpfs when the test may mount one (as root); otherwise a file-size limit stands in for it.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

const std::string kExamples = TALLOWBY_EXAMPLES;

class FullDiskCliTest : public CliTestBase {
protected:
    void SetUp() override {
        CliTestBase::SetUp();
        disk = folder + "disk";
        fs::create_directories(disk);
        mounted = RunShell("mount -t tmpfs -o size=128k tmpfs " + ShellQuote(disk)).status == 0;
        ASSERT_EQ(RunCli("--workspace disk/ws workspace").status, 0);
    }
    void TearDown() override {
        if (mounted) RunShell("umount " + ShellQuote(disk));
        CliTestBase::TearDown();
    }
    // Runs tallowby-cli with `free` bytes left for its writes.
    CommandOutput RunWithRoomFor(long free, const std::string& arguments) {
        std::string limit;
        if (mounted) {
            std::uintmax_t available = fs::space(disk).available;
            if (available > static_cast<std::uintmax_t>(free))
                RunShell("head -c " + std::to_string(available - static_cast<std::uintmax_t>(free)) + " /dev/zero > " +
                         ShellQuote(disk + "/fill"));
        } else {
            limit = "trap '' XFSZ; ulimit -f " + std::to_string(free / 1024) + "; ";
        }
        return RunInFolder(limit + ShellQuote(kCli) + " --workspace disk/ws " + arguments);
    }
    // Every file under the folder, with its size.
    std::vector<std::pair<std::string, std::uintmax_t>> FilesUnder(const std::string& path) {
        std::vector<std::pair<std::string, std::uintmax_t>> files;
        if (!fs::exists(path)) return files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file()) files.emplace_back(entry.path().string(), entry.file_size());
        return files;
    }
    std::string disk;
    bool mounted = false;
};

TEST_F(FullDiskCliTest, SiteInfoLeavesNoTruncatedSequence) {
    CommandOutput result = RunWithRoomFor(
        8192, "--yes site-info --database " + kExamples + "/CFLAR_HIPK3.fa --site HIPK3:1000-31000 --sequence");
    EXPECT_EQ(result.status, 1);
    const std::string path = disk + "/ws/output/SiteInfo_result/SiteInfo_seq.txt";
    EXPECT_NE(result.err.find("Tallowby-Error: Failed to write " + path + ".\n"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(result.out, "");
}

TEST_F(FullDiskCliTest, ASiteFolderIsNotLeftWithEmptyStructureFiles) {
    // A size limit of nothing would also stop the command's own messages; CircleInfoTest injects
    // the same failure into the writer in-process.
    if (!mounted) GTEST_SKIP() << "no tmpfs could be mounted here";
    CommandOutput result = RunWithRoomFor(
        0, "site --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --site HIPK3:29740-30839 --no-draw");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Tallowby-Error: Failed to write " + disk + "/ws/output/R_result/HIPK3_29740_30839/"),
              std::string::npos)
        << result.err;
    for (const auto& [path, size] : FilesUnder(disk + "/ws/output/R_result")) EXPECT_GT(size, 0u) << path;
    EXPECT_EQ(result.out.find("folder\t"), std::string::npos);
}

// The genome (160 kB) does not fit: cp fails part-way, makeblastdb never runs on the cut copy, and
// the cut copy does not stay in the database folder.
TEST_F(FullDiskCliTest, AnIndexWhoseCopyDoesNotFitLeavesNoCutGenome) {
    CommandOutput result = RunWithRoomFor(64 * 1024, "index --database " + kExamples + "/CFLAR_HIPK3.fa");
    EXPECT_EQ(result.status, 1);
    // The copy is made under a part name ending in the run's process id.
    EXPECT_NE(result.err.find("Tallowby-Error: Failed when running\ncp \"" + kExamples + "/CFLAR_HIPK3.fa\" \"" + disk +
                              "/ws/database/CFLAR_HIPK3.fa.part-"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("Making database"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::is_empty(disk + "/ws/database"));
    EXPECT_EQ(result.out, "");
}

TEST_F(FullDiskCliTest, ToolTablesAreWholeOrAbsent) {
    if (!mounted) GTEST_SKIP() << "no tmpfs could be mounted here";
    const std::string data = TALLOWBY_TEST_DATA;
    CommandOutput lengths = RunWithRoomFor(0, "chrom-len --database " + data + "/genome/reference/hg19sub.fa");
    EXPECT_EQ(lengths.status, 1);
    const std::string table = disk + "/ws/output/tools/chrom_len/chrom_len.txt";
    EXPECT_NE(lengths.err.find("Tallowby-Error: Failed to write " + table + ".\n"), std::string::npos) << lengths.err;
    EXPECT_EQ(lengths.out, "");
    CommandOutput distribution =
        RunWithRoomFor(0, "--yes distribution --database " + data +
                              "/site_info/Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa --annotation " +
                              data + "/site_info/Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf --type gtf --predicted " +
                              data + "/predictions/ENCODE_HeartF_rep1_sites.bed");
    EXPECT_EQ(distribution.status, 1);
    EXPECT_NE(distribution.err.find("Tallowby-Error: Failed to write " + disk +
                                    "/ws/output/tools/circle_distribution/made_file/circ_num.txt.\n"),
              std::string::npos)
        << distribution.err;
    EXPECT_EQ(distribution.out, "");
    for (const char* folder : {"chrom_len", "circle_distribution/made_file", "circle_distribution/png"})
        for (const auto& [path, size] : FilesUnder(disk + "/ws/output/tools/" + folder))
            ADD_FAILURE() << path << " left behind";
}

}  // namespace
}  // namespace tallowby::test
