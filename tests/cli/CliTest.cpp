// The built programs run as a user runs them: exit statuses, what goes to stdout and stderr,
// workspace handling.

#include "support/CliRun.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// The GUI program, used only by the GuiStart test to check that it rewrites settings files and
// writes a picture of each form.
const std::string kGui = TALLOWBY_BIN_DIR "/tallowby";
// The circ_format.txt a new workspace receives. A GUI start must write these bytes back over an
// edited copy, while CLI runs must keep the edit.
const char kCircleDefaults[] = "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n3D\n";

class CliTest : public CliTestBase {
protected:
    // Running through RunInFolder makes relative paths resolve under folder, so a relative
    // --workspace comes back as folder plus that path.
    CommandOutput Run(const std::string& command) { return RunInFolder(command); }
};

TEST_F(CliTest, VersionAndHelp) {
    CommandOutput version = Run(kCli + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tallowby-cli 1.0\n");
    CommandOutput help = Run(kCli + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--workspace"), std::string::npos);
    EXPECT_NE(help.out.find("workspace"), std::string::npos);
}

TEST_F(CliTest, WrongCommandLineExitsTwoWithUsageOnStderr) {
    // The four cases are an unknown option, no arguments at all, an unknown subcommand, and
    // --workspace with no value. Each must exit 2, print nothing on stdout, and put the usage on
    // stderr.
    for (const char* arguments : {" --no-such-option workspace", "", " no-such-command", " --workspace"}) {
        CommandOutput result = Run(kCli + arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_NE(result.err.find("Usage:"), std::string::npos) << arguments;
        // rfind with position 0 matches only at the start, so this checks that stderr begins with
        // the error prefix.
        EXPECT_EQ(result.err.rfind("Tallowby-Error: ", 0), 0u) << result.err;
    }
}

TEST_F(CliTest, SeqDrawingOptionsAreCheckedAsTheCommandLineIsRead) {
    // These input files need not exist, because each case is refused while the options are parsed,
    // before any file is opened. That is why the status is 2 and not 1.
    const std::string seq = kCli + " --workspace ws seq --database x.fa --annotation x.gtf --query q.fa";
    struct Case {
        const char* arguments;
        const char* firstLine;
    };
    // The allowed range is -228 to 25, so 26 is the first value past the upper bound.
    for (const Case& c : {Case{" --view circle --position HIPK3:1..2 --bmp p.bmp --zoom 26",
                               "Tallowby-Error: --zoom: Value 26 not in range -228 to 25"},
                          Case{" --draw-circle ''", "Tallowby-Error: --draw-circle: must not be empty"},
                          Case{" --draw-seq ''", "Tallowby-Error: --draw-seq: must not be empty"}}) {
        CommandOutput result = Run(seq + c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // Only the first stderr line is compared; whatever follows it, such as usage text, is not
        // checked.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstLine);
    }
}

TEST_F(CliTest, AWorkspacePathWithATabIsRefusedAndNotMade) {
    // The printf runs in the shell, so the program receives a path holding a real TAB. The C++
    // string holds backslash-t for printf to expand.
    CommandOutput result = Run(kCli + " --workspace \"$(printf 'my\\twork')\" workspace");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The message names the path made absolute against folder, with a trailing slash.
    EXPECT_EQ(result.err, "Tallowby-Error: The workspace path " + folder +
                              "my\twork/ holds a TAB or a line break, which the files written there use to separate "
                              "their fields; choose a folder whose path has none.\n");
    // The refusal comes before the folder is created, so nothing is left behind.
    EXPECT_FALSE(fs::exists(folder + "my\twork"));
}

TEST_F(CliTest, RelativeWorkspaceIsMadeAbsoluteAndPrepared) {
    // The path holds a space and a non-ASCII letter; the shell quotes keep it as one argument.
    CommandOutput result = Run(kCli + " --workspace 'my work/ä' workspace");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string workspace = folder + "my work/ä/";
    // stdout names the prepared workspace as one TAB-separated line, with the absolute path ending
    // in a slash.
    EXPECT_EQ(result.out, "workspace\t" + workspace + "\n");
    EXPECT_EQ(result.err, "");
    // Preparing creates the output folders, writes the default settings files and copies the BLAST
    // programs into the workspace.
    EXPECT_TRUE(fs::is_directory(workspace + "output/tools/circle_distribution/png"));
    EXPECT_EQ(ReadFile(workspace + "R_script/Setting/circ_format.txt"), kCircleDefaults);
    EXPECT_TRUE(fs::exists(workspace + "blast_bin/blastn"));
}

TEST_F(CliTest, EnvironmentChoosesTheWorkspace) {
    // RunShell does not change into folder, so the cd is explicit. The relative env-ws then
    // resolves against it, and HOME points at the test's home.
    CommandOutput result = RunShell("cd " + ShellQuote(folder) + " && HOME=" + ShellQuote(home) +
                                    " TALLOWBY_WORKSPACE=env-ws " + kCli + " workspace");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "workspace\t" + folder + "env-ws/\n");
}

TEST_F(CliTest, BatchRunsKeepEditedSettingsFiles) {
    std::string workspace = folder + "ws/";
    ASSERT_EQ(Run(kCli + " --workspace ws workspace").status, 0);
    WriteFile(workspace + "R_script/Setting/circ_format.txt",
              "Red\n10_4\t5_5\nclockwise\nshow_UTR\nno_gene_direction\n2D\n");
    // The second preparation of an existing workspace must leave the edited settings file as it
    // is.
    ASSERT_EQ(Run(kCli + " --workspace ws workspace").status, 0);
    EXPECT_EQ(ReadFile(workspace + "R_script/Setting/circ_format.txt"),
              "Red\n10_4\t5_5\nclockwise\nshow_UTR\nno_gene_direction\n2D\n");
}

TEST_F(CliTest, NcbiWarningGoesToStderrInItsConsoleForm) {
    // Any .ncbirc in home triggers the warning. It goes to stderr, and the exit status is still 0.
    WriteFile(home + ".ncbirc", "[BLAST]\n");
    CommandOutput result = Run(kCli + " --workspace ws workspace");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "Tallowby-Message: You would better delete " + home + ".ncbirc or local blast may break down.\n");
    EXPECT_EQ(result.out, "workspace\t" + folder + "ws/\n");
}

TEST_F(CliTest, UnusableWorkspaceFails) {
    // An existing regular file cannot become the workspace folder. This fails at run time, so the
    // status is 1, not the command-line status 2.
    WriteFile(folder + "a-file", "x");
    CommandOutput result = Run(kCli + " --workspace a-file workspace");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("Tallowby-Error: ", 0), 0u) << result.err;
}

TEST_F(CliTest, AnEmptyWorkspaceIsRefused) {
    // The same empty value is refused differently by source. As an option it is a command-line
    // error (2); through the environment it is a run-time error (1).
    CommandOutput option = Run(kCli + " --workspace '' workspace");
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("the workspace folder must not be empty"), std::string::npos) << option.err;
    // The empty assignment sets TALLOWBY_WORKSPACE to an empty string for this one command only.
    CommandOutput variable = RunInFolder("TALLOWBY_WORKSPACE= " + kCli + " workspace");
    EXPECT_EQ(variable.status, 1);
    EXPECT_EQ(variable.err,
              "Tallowby-Error: TALLOWBY_WORKSPACE is set but empty: set it to the workspace folder, or unset it.\n");
    EXPECT_EQ(option.out + variable.out, "");
}

// Genomes, annotations and custom info files are read in parts or more than once: from a pipe they
// are refused before anything is read or written, and the workspace is left as it was.
TEST_F(CliTest, InputsReadMoreThanOnceAreRefusedFromAPipe) {
    const std::string examples = TALLOWBY_EXAMPLES;
    const std::string gtf = examples + "/CFLAR_HIPK3.gtf", fasta = examples + "/CFLAR_HIPK3.fa";
    const std::string catGtf = "cat " + gtf, catFasta = "cat " + fasta;
    struct PipedCase {
        const char* what;
        std::string producer;  // the shell command that writes into the pipe
        std::string command;   // the subcommand, reading the pipe as /dev/stdin
    };
    const PipedCase cases[] = {
        {"model's annotation", catGtf, "model --annotation /dev/stdin --type gtf --chrom HIPK3"},
        {"site's annotation", catGtf, "site --annotation /dev/stdin --type gtf --site HIPK3:29740-30839 --no-draw"},
        {"seq's annotation", catGtf,
         "seq --database " + fasta + " --annotation /dev/stdin --type gtf --query " + examples + "/demo_queries.fa"},
        {"index's genome", catFasta, "index --database /dev/stdin"},
        {"chrom-len's genome", catFasta, "chrom-len --database /dev/stdin"},
        {"site-info's genome", catFasta, "site-info --database /dev/stdin --site HIPK3:29740-30839 --splice"},
        {"custom-circle's info", "printf '1\\tentry\\nHIPK3_29740_30839\\n'", "custom-circle --info /dev/stdin"},
    };
    // The workspace is prepared first, so its database folder exists and can be checked for
    // emptiness after the refusals.
    ASSERT_EQ(Run(kCli + " --workspace ws workspace").status, 0);
    for (const PipedCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandOutput result = Run(c.producer + " | " + kCli + " --workspace ws " + c.command);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Tallowby-Error: /dev/stdin is not a regular file; save it to a file first.\n");
    }
    // No piped genome left anything in the database folder.
    EXPECT_TRUE(fs::is_empty(folder + "ws/database"));
}

// A workspace prepared on a nearly full disk: what could not be copied is reported, and no file is
// left half-copied for a later start to take as present. The disk is a small tmpfs when the test
// may mount one, otherwise a file-size limit stands in for it.
TEST_F(CliTest, AWorkspaceOnAFullDiskKeepsNoHalfCopiedScript) {
    const std::string disk = folder + "disk";
    fs::create_directories(disk);
    // Mounting needs privileges. A status of 0 is the only sign that the small tmpfs is in place.
    const bool mounted = RunShell("mount -t tmpfs -o size=16k tmpfs " + ShellQuote(disk)).status == 0;
    // Without the mount, ulimit caps the size of any file written. Ignoring SIGXFSZ makes an
    // over-limit write fail with an error instead of killing the program.
    const std::string limit = mounted ? "" : "trap '' XFSZ; ulimit -f 8; ";
    CommandOutput result = RunInFolder(limit + kCli + " --workspace disk/ws workspace");
    std::vector<std::pair<std::string, std::string>> copied;
    // The copied scripts are read before unmounting, because the tmpfs contents disappear with the
    // umount.
    for (const fs::directory_entry& entry : fs::directory_iterator(disk + "/ws/R_script/Scripts"))
        copied.emplace_back(entry.path().string(), ReadFile(entry.path().string()));
    if (mounted) RunShell("umount " + ShellQuote(disk));
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find("Tallowby-Error: Failed to write " + disk + "/ws/"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    // Each script present must equal the shipped copy byte for byte. A truncated copy left on the
    // disk would fail here.
    for (const auto& [path, bytes] : copied) {
        std::string shipped = ReadFile(TALLOWBY_BIN_DIR "/R_script/Scripts/" + fs::path(path).filename().string());
        EXPECT_EQ(bytes, shipped) << path;
    }
}

TEST_F(CliTest, GuiStartRewritesSettingsAndPicturesEveryForm) {
    std::string workspace = folder + "gui ws/";
    std::string pictures = folder + "forms/";
    // The offscreen Qt platform lets the GUI start with no display; the same command runs twice.
    std::string grab = "QT_QPA_PLATFORM=offscreen " + kGui + " --workspace 'gui ws' --grab-forms forms";
    ASSERT_EQ(Run(grab).status, 0);
    // Both settings files are damaged so the second start can show it restores each of them.
    WriteFile(workspace + "R_script/Setting/circ_format.txt", "Red\n");
    WriteFile(workspace + "R_script/Setting/seq_format.txt", "x\n");
    CommandOutput second = Run(grab);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(ReadFile(workspace + "R_script/Setting/circ_format.txt"), kCircleDefaults);
    EXPECT_EQ(ReadFile(workspace + "R_script/Setting/seq_format.txt"), "green_yellow\n2_2\nshow_mis\nshow_gap\n0.8\n");
    for (const char* form :
         {"CTallowbyDlg", "CAboutDlg", "CDLGAbout", "CDLGConfigPath", "CDLGConfigDBFormat", "CDLGErrCircConfig"}) {
        std::string picture = pictures + form + ".png";
        ASSERT_TRUE(fs::exists(picture)) << picture;
        // Bytes 1 to 3 of the PNG signature spell "PNG".
        EXPECT_EQ(ReadFile(picture).substr(1, 3), "PNG");
        // The size floor rules out an empty or near-empty picture.
        EXPECT_GT(fs::file_size(picture), 500u) << picture;
    }
}

}  // namespace
}  // namespace tallowby::test
