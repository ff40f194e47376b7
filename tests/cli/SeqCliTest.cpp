// tallowby-cli seq, run as a user runs it: the example reads against a database built by the real
// makeblastdb in the workspace.

#include "support/CliRun.h"

#include <filesystem>
#include <sstream>

namespace tallowby::test {
namespace {

const std::string kExamples = TALLOWBY_EXAMPLES;

class SeqCliTest : public CliTestBase {
protected:
    // The workspace prepared, and a BLAST database of the example loci made in its database folder.
    void PrepareWorkspace(const std::string& workspace) {
        ASSERT_EQ(RunCli("--workspace " + ShellQuote(workspace) + " workspace").status, 0);
        // makeblastdb reads a blank in its input path as a separator: it runs in the database folder.
        ASSERT_EQ(
            RunInFolder("cd " + ShellQuote(workspace + "/database") + " && cp " + kExamples +
                        "/CFLAR_HIPK3.fa . && makeblastdb -in CFLAR_HIPK3.fa -dbtype nucl -parse_seqids >/dev/null")
                .status,
            0);
    }

    CommandOutput Seq(const std::string& workspace, const std::string& query, const std::string& extra = "") {
        return RunCli("--workspace " + ShellQuote(workspace) + " seq --database " +
                      ShellQuote(workspace + "/database/CFLAR_HIPK3.fa") + " --annotation " + kExamples +
                      "/CFLAR_HIPK3.gtf --type gtf --query " + ShellQuote(query) + extra);
    }
};

const char* const kDemoSites =
    "circle\tCFLAR:29273..33731\tSRR2923169.5851153_1\t2\n"
    "circle\tCFLAR:29273..33731\tSRR2923169.6205260_1\t2\n"
    "circle\tHIPK3:29740..30839\tSRR2923169.10292327_1\t3\n"
    "circle\tHIPK3:29740..30839\tSRR2923169.10566863_1\t3\n"
    "circle\tHIPK3:29740..30839\tSRR2923169.1868584_1\t3\n"
    "linear\tHIPK3:26212..26262\tSRR2923169.10418447_1\n"
    "linear\tHIPK3:30209..30259\tSRR2923169.11704056_2\n"
    "linear\tHIPK3:82144..82700\tSRR2923169.10095503_2\n"
    "linear\tHIPK3:82838..84321\tSRR2923169.11182388_2\n";

TEST_F(SeqCliTest, PrintsTheSitesOfTheDemoReads) {
    PrepareWorkspace("ws");
    CommandOutput result = Seq("ws", kExamples + "/demo_queries.fa");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kDemoSites);
    EXPECT_EQ(result.err, "status: start blast...\nstatus: looking for site...\n");
}

// With a blank in the workspace path, blastn and the database are named relative to the workspace.
TEST_F(SeqCliTest, FindsTheSameSitesInAWorkspaceWithABlank) {
    PrepareWorkspace("My Documents/ws");
    CommandOutput result = Seq("My Documents/ws", kExamples + "/demo_queries.fa");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kDemoSites);
}

TEST_F(SeqCliTest, ReadsThatReachNoSiteAreListedAsNone) {
    PrepareWorkspace("ws");
    WriteFile(folder + "q.fa",
              ">unrelated\nTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\n>SRR2923169.1868584_1\n"
              "CTACAATCTCGGTACTACAGGTATGGCCTCACAAGTCTTGGTCTACCCAC\n");
    CommandOutput result = Seq("ws", folder + "q.fa");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "circle\tHIPK3:29740..30839\tSRR2923169.1868584_1\t3\nnone\tunrelated\n");
    // The same read copied from a GenBank-style listing: its numbers and blanks are no bases.
    WriteFile(folder + "numbered.fa",
              ">SRR2923169.1868584_1\n        1 ctacaatctc ggtactacag gtatggcctc\n       31 acaagtcttg gtctacccac\n");
    CommandOutput numbered = Seq("ws", folder + "numbered.fa");
    ASSERT_EQ(numbered.status, 0) << numbered.err;
    EXPECT_EQ(numbered.out, "circle\tHIPK3:29740..30839\tSRR2923169.1868584_1\t3\n");
}

// A long read round its circle many times has more piece combinations than can be tried: it is
// resolved from its best pieces and the run says so once.
TEST_F(SeqCliTest, AReadRoundItsCircleElevenTimesIsCutShortAndSaidOnce) {
    PrepareWorkspace("ws");
    CommandOutput result = Seq("ws", TALLOWBY_TEST_DATA "/sequence/cflar_circle_11_rounds.fa");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "none\tcflar_circle_11_rounds\n");
    EXPECT_EQ(result.err,
              "status: start blast...\nstatus: looking for site...\nstatus: 1 read had too many hits on one "
              "chromosome to try every combination; only its best hits were chained.\n");
}

// A chromosome-set list that names no file has nothing to search: refused as index refuses it,
// before anything is written. (Every read used to come out as none, with exit status 0.)
TEST_F(SeqCliTest, AChromosomeSetListNamingNoFileIsRefused) {
    ASSERT_EQ(RunCli("--workspace ws workspace").status, 0);
    WriteFile(folder + "empty.txt", "\n");
    CommandOutput result = RunCli("--workspace ws seq --chromosome-set --database empty.txt --annotation " + kExamples +
                                  "/CFLAR_HIPK3.gtf --type gtf --query " + kExamples + "/demo_queries.fa");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "status: start blast...\nTallowby-Error: The list " + folder + "empty.txt names no file.\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "ws/output/blast_result/seq_to_blast.txt"));
}

TEST_F(SeqCliTest, RefusalsExitWithTheirMessageAndNoResultLines) {
    PrepareWorkspace("ws");
    WriteFile(folder + "comma.fa", ">read,1\nACGTACGTACGTACGTACGTACGT\n");
    CommandOutput comma = Seq("ws", folder + "comma.fa");
    EXPECT_EQ(comma.status, 1);
    EXPECT_EQ(comma.out, "");
    EXPECT_NE(comma.err.find("Tallowby-Message: The query id 'read,1' shouldn't contains comma.\n"), std::string::npos)
        << comma.err;

    CommandOutput missing = Seq("ws", folder + "absent.fa");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Tallowby-Error: The input fasta sequence " + folder + "absent.fa dosn't exists.\n");

    CommandOutput wrongType = RunCli("--workspace ws seq --database x.fa --annotation a.gtf --type bed --query q.fa");
    EXPECT_EQ(wrongType.status, 2);
    EXPECT_EQ(wrongType.out, "");
}

// Reads compressed on the fly and handed over through a pipe (standard input here, process
// substitution alike) give the sites of the file; a pipe cut inside its gzip stream gives none.
TEST_F(SeqCliTest, ReadsItsQueriesFromAGzipPipe) {
    PrepareWorkspace("ws");
    const std::string seq = ShellQuote(kCli) +
                            " --workspace ws seq --database ws/database/CFLAR_HIPK3.fa --annotation " + kExamples +
                            "/CFLAR_HIPK3.gtf --type gtf --query /dev/stdin";
    CommandOutput piped = RunInFolder("gzip -c " + kExamples + "/demo_queries.fa | " + seq);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, kDemoSites);

    CommandOutput cut = RunInFolder("gzip -c " + kExamples + "/demo_queries.fa | head -c 150 | " + seq);
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_NE(cut.err.find("/dev/stdin: the compressed data ends too early (the file is truncated)"), std::string::npos)
        << cut.err;
}

// Reads as a sequencer writes them: FASTQ with "@NAME NUMBER length=N" headers, gzip-compressed,
// give the sites of the same reads in FASTA, whatever the number of blastn runs side by side.
TEST_F(SeqCliTest, ReadsGzipFastqWithSequencerHeaders) {
    PrepareWorkspace("ws");
    std::istringstream fasta(ReadFile(kExamples + "/demo_queries.fa"));
    std::string fastq, id;
    for (std::string line; std::getline(fasta, line);) {
        if (line.starts_with(">")) {
            id = line.substr(1);
            continue;
        }
        fastq += "@" + id + " " + id.substr(id.find('.') + 1) + " length=" + std::to_string(line.size()) + "\n" + line +
                 "\n+\n" + std::string(line.size(), 'I') + "\n";
    }
    WriteFile(folder + "reads.fq", fastq);
    ASSERT_EQ(RunInFolder("gzip reads.fq").status, 0);
    for (const char* threads : {"", " --threads 1", " --threads 3"}) {
        CommandOutput result = Seq("ws", folder + "reads.fq.gz", threads);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, kDemoSites) << threads;
    }
    // blastn reads FASTA whatever the reads came as.
    EXPECT_EQ(ReadFile(folder + "ws/output/blast_result/seq_to_blast.txt").substr(0, 22), ">SRR2923169.10095503_2");
}

// The annotation lacks HIPK3: its sites are placed on the splice motif, and stderr says so once.
TEST_F(SeqCliTest, SitesOnAChromosomeTheAnnotationLacksAreSaidOnce) {
    PrepareWorkspace("ws");
    std::istringstream gtf(ReadFile(kExamples + "/CFLAR_HIPK3.gtf"));
    std::string cflarOnly;
    for (std::string line; std::getline(gtf, line);)
        if (!line.starts_with("HIPK3\t")) cflarOnly += line + "\n";
    WriteFile(folder + "CFLAR.gtf", cflarOnly);
    CommandOutput result = RunCli("--workspace ws seq --database ws/database/CFLAR_HIPK3.fa --annotation " + folder +
                                  "CFLAR.gtf --type gtf --query " + kExamples + "/demo_queries.fa");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kDemoSites);
    EXPECT_EQ(result.err,
              "status: start blast...\nstatus: looking for site...\nstatus: 5 sites lie on chromosomes the annotation "
              "lacks: placed on splice motifs only.\n");
}

TEST_F(SeqCliTest, MaxSpanRaisesTheReachThatIsSaid) {
    PrepareWorkspace("ws");
    const std::string reads = TALLOWBY_TEST_DATA "/sequence/hipk3_29741_71961_reads.fa";
    CommandOutput reach = Seq("ws", reads);
    ASSERT_EQ(reach.status, 0) << reach.err;
    EXPECT_EQ(reach.out.find("circle"), std::string::npos) << reach.out;
    EXPECT_EQ(reach.err,
              "status: start blast...\nstatus: looking for site...\nstatus: 4 reads have pieces farther apart than "
              "20000 bases; --max-span raises the reach.\n");
    CommandOutput raised = Seq("ws", reads, " --max-span 50000");
    ASSERT_EQ(raised.status, 0) << raised.err;
    EXPECT_EQ(raised.out,
              "circle\tHIPK3:29740..71961\tSRR2923170.12857657_2\t3\n"
              "circle\tHIPK3:29740..71961\tSRR2923170.26165310_1\t3\n"
              "circle\tHIPK3:29740..71961\tSRR2923170.7969053_1\t3\n"
              "circle\tHIPK3:29740..71961\tSRR2923170.7969053_2\t3\n"
              "linear\tHIPK3:29737..29777\tSRR2923169.58875838_2\n");
    EXPECT_EQ(raised.err, "status: start blast...\nstatus: looking for site...\n");
    EXPECT_EQ(Seq("ws", reads, " --max-span 0").status, 2);
}

// blastn holds a few files open per database: a set too large for the open-files limit is refused
// before anything runs, and one within it is searched under the same limit.
TEST_F(SeqCliTest, AChromosomeSetTooLargeForTheOpenFilesLimitIsRefused) {
    PrepareWorkspace("ws");
    const std::string genome = ReadFile(kExamples + "/CFLAR_HIPK3.fa");
    const size_t hipk3 = genome.find(">HIPK3");
    WriteFile(folder + "ws/database/CFLAR.fa", genome.substr(0, hipk3));
    WriteFile(folder + "ws/database/HIPK3.fa", genome.substr(hipk3));
    ASSERT_EQ(RunInFolder("cd ws/database && makeblastdb -in CFLAR.fa -dbtype nucl -parse_seqids >/dev/null && "
                          "makeblastdb -in HIPK3.fa -dbtype nucl -parse_seqids >/dev/null")
                  .status,
              0);
    std::string many;
    for (int i = 0; i < 10; ++i) many += "CFLAR.fa\nHIPK3.fa\n";
    WriteFile(folder + "ws/database/many.txt", many);
    WriteFile(folder + "ws/database/two.txt", "CFLAR.fa\nHIPK3.fa\n");
    auto seqOn = [&](const std::string& list) {
        return RunInFolder("ulimit -n 100 && " + ShellQuote(kCli) + " --workspace ws seq --chromosome-set --database " +
                           list + " --annotation " + kExamples + "/CFLAR_HIPK3.gtf --type gtf --query " + kExamples +
                           "/demo_queries.fa");
    };
    CommandOutput refused = seqOn("ws/database/many.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Tallowby-Error: The chromosome set " + folder +
                               "ws/database/many.txt lists 20 files: blastn would hold about 134 files open at once, "
                               "more than this system allows (100)."),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(folder + "ws/output/blast_result/seq_to_blast.txt"));
    CommandOutput searched = seqOn("ws/database/two.txt");
    ASSERT_EQ(searched.status, 0) << searched.err;
    EXPECT_EQ(searched.out, kDemoSites);
}

// The result window's drawings from the command line, on the circHIPK3 reads.
TEST_F(SeqCliTest, DrawsTheChosenQueriesAndWritesTheInfoTable) {
    PrepareWorkspace("ws");
    const std::string reads = TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa";
    const std::string folder = this->folder + "ws/output/R_result/HIPK3_29740_30839";

    CommandOutput circle = Seq("ws", reads, " --draw-circle HIPK3:29740..30839 --ids SRR2923169.1868584_1 --text");
    ASSERT_EQ(circle.status, 0) << circle.err;
    EXPECT_NE(circle.out.find("\nfolder\t" + folder + "\npdf\t" + folder + "/circle_seq.pdf\ntext\t" + this->folder +
                              "ws/output/blast_result/query_info.txt\n"),
              std::string::npos)
        << circle.out;
    EXPECT_EQ(RunShell("pdfinfo " + ShellQuote(folder + "/circle_seq.pdf")).status, 0);
    EXPECT_EQ(ReadFile(folder + "/info_seqc.txt").substr(0, 2), "1\n");

    CommandOutput sequences = Seq("ws", reads, " --draw-seq HIPK3:29740..30839");
    ASSERT_EQ(sequences.status, 0) << sequences.err;
    EXPECT_NE(sequences.out.find("\npdf\t" + folder + "/Seq.pdf\n"), std::string::npos) << sequences.out;
    EXPECT_EQ(ReadFile(folder + "/info_seq.txt").substr(0, 21), "HIPK3:29740..30839\n8\n");

    CommandOutput view =
        Seq("ws", reads, " --view circle --position HIPK3:29740..30839 --bmp " + this->folder + "q.bmp");
    ASSERT_EQ(view.status, 0) << view.err;
    EXPECT_EQ(ReadFile(this->folder + "q.bmp").substr(0, 2), "BM");
}

TEST_F(SeqCliTest, ADrawingOfAPositionOrRowThatIsNotThereIsRefused) {
    PrepareWorkspace("ws");
    const std::string reads = TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa";
    CommandOutput position = Seq("ws", reads, " --draw-seq HIPK3:29740..30840");
    EXPECT_EQ(position.status, 1);
    EXPECT_NE(position.err.find("Tallowby-Error: HIPK3:29740..30840 is not a position of the circle tab.\n"),
              std::string::npos)
        << position.err;
    CommandOutput row =
        Seq("ws", reads, " --draw-seq HIPK3:29740..30839 --ids SRR2923169.1868584_1,SRR2923169.1868584_1");
    EXPECT_EQ(row.status, 1);
    EXPECT_NE(row.err.find("No further row of the query SRR2923169.1868584_1 at HIPK3:29740..30839."),
              std::string::npos)
        << row.err;
    // One drawing per run; --view needs its position and picture.
    EXPECT_EQ(Seq("ws", reads, " --draw-seq HIPK3:29740..30839 --draw-circle HIPK3:29740..30839").status, 2);
    EXPECT_EQ(Seq("ws", reads, " --view linear --bmp x.bmp").status, 2);
}

// The sample's table of all 494 back-splice reads of the loci, with blastn's work split two ways or
// not at all: the same file, circHIPK3's row among its lines.
TEST_F(SeqCliTest, TheTableIsTheSameWithOneAndTwoThreads) {
    PrepareWorkspace("ws");
    const std::string reads = TALLOWBY_TEST_DATA "/sequence/bsj_reads.fa";
    std::string tables[2];
    for (int threads : {1, 2}) {
        const std::string path = folder + "S" + std::to_string(threads) + ".tsv";
        CommandOutput result = Seq("ws", reads, " --threads " + std::to_string(threads) + " --table " + path);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.out.ends_with("\ntable\t" + path + "\n")) << result.out;
        tables[threads - 1] = ReadFile(path);
    }
    EXPECT_EQ(tables[0], tables[1]);
    EXPECT_TRUE(tables[0].starts_with(
        "circ_id\tchrom\tstart\tend\tstrand\tgene\tbsj\tfsj\tratio\tambiguous\tboundaries\tmotif\tshift\n"));
    EXPECT_NE(
        tables[0].find("\nHIPK3:29741-30839:+\tHIPK3\t29740\t30839\t+\tHIPK3\t215\t0\t1.0000\t0\tboth\tAG/GT\t3\n"),
        std::string::npos)
        << tables[0];
}

// A table that could not be saved is refused before blastn runs: one message naming the file, no
// result line, nothing written.
TEST_F(SeqCliTest, ATableInAFolderThatIsNotThereIsRefusedBeforeTheSearch) {
    PrepareWorkspace("ws");
    const std::string path = folder + "absent/S1.tsv";
    CommandOutput result = Seq("ws", kExamples + "/demo_queries.fa", " --table " + path);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Tallowby-Error: Failed to write " + path + ": its folder does not exist.\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "ws/output/blast_result/seq_blast.out"));
    EXPECT_FALSE(std::filesystem::exists(folder + "absent"));
}

// A sample searched in two halves: each half's blastn output saved, then one search of the whole
// sample with both gives the table one search of the whole sample gives, byte for byte.
TEST_F(SeqCliTest, HitsSavedInChunksGiveTheTableOfOneSearch) {
    PrepareWorkspace("ws");
    const std::string reads = ReadFile(TALLOWBY_TEST_DATA "/sequence/bsj_reads.fa");
    const size_t half = reads.find(">SRR", reads.size() / 2);
    WriteFile(folder + "first.fa", reads.substr(0, half));
    WriteFile(folder + "second.fa", reads.substr(half));
    for (const char* chunk : {"first", "second"}) {
        const std::string hits = folder + chunk + ".hits";
        // No annotation: saving the hits seeks no site.
        CommandOutput saved =
            RunCli("--workspace ws seq --database " + ShellQuote(folder + "ws/database/CFLAR_HIPK3.fa") + " --query " +
                   folder + chunk + ".fa --hits-out " + hits);
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_EQ(saved.out, "hits\t" + hits + "\n");
        EXPECT_FALSE(ReadFile(hits).empty());
    }
    // A line cut short is skipped and said once, naming the file it is in.
    WriteFile(folder + "second.hits", ReadFile(folder + "second.hits") + "SRR2923169.497443_1,HIPK3,100\n");
    const std::string whole = TALLOWBY_TEST_DATA "/sequence/bsj_reads.fa";
    ASSERT_EQ(Seq("ws", whole, " --table " + folder + "searched.tsv").status, 0);
    // The search's own blastn output is gone: only the given files can make the table.
    std::filesystem::remove(folder + "ws/output/blast_result/seq_blast.out");
    CommandOutput joined =
        Seq("ws", whole, " --hits " + folder + "first.hits " + folder + "second.hits --table " + folder + "joined.tsv");
    ASSERT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.err.find("start blast"), std::string::npos) << joined.err;
    EXPECT_NE(joined.err.find("Skipped 1 malformed lines of " + folder + "second.hits (first: line "),
              std::string::npos)
        << joined.err;
    EXPECT_EQ(ReadFile(folder + "joined.tsv"), ReadFile(folder + "searched.tsv"));
}

// Hits of other reads, or a hits file that is not there, are refused with one message naming the
// file before anything is written.
TEST_F(SeqCliTest, HitsOfOtherReadsOrAMissingHitsFileAreRefused) {
    PrepareWorkspace("ws");
    const std::string blastOut = folder + "ws/output/blast_result/seq_blast.out";
    ASSERT_EQ(Seq("ws", kExamples + "/demo_queries.fa", " --hits-out " + folder + "demo.hits").status, 0);
    const std::string before = ReadFile(blastOut);
    const std::string reads = TALLOWBY_TEST_DATA "/sequence/circHIPK3_bsj_reads.fa";
    const std::string table = folder + "S.tsv";
    struct Case {
        std::string hits, message;
    };
    const Case cases[] = {
        {folder + "demo.hits", "Tallowby-Error: The hits file " + folder + "demo.hits holds hits of the read '"},
        {folder + "absent.hits", "Tallowby-Error: The input hits file " + folder + "absent.hits dosn't exists.\n"},
    };
    for (const Case& c : cases) {
        CommandOutput result = Seq("ws", reads, " --hits " + c.hits + " --table " + table);
        EXPECT_EQ(result.status, 1) << c.hits;
        EXPECT_EQ(result.out, "") << c.hits;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("Tallowby-Error", result.err.find("Tallowby-Error") + 1), std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(table));
        EXPECT_EQ(ReadFile(blastOut), before);
    }
}

}  // namespace
}  // namespace tallowby::test
