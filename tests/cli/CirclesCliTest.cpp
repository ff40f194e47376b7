// tallowby-cli circles on real prediction files: the four files, the summary, and what bedtools
// makes of the BED12 and FASTA written (bed12tobed6 reads every line; getfasta -split -s gives the
// same sequences).

#include "support/CliRun.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace tallowby::test {
namespace {

// Each folder ends in "/", so file names are appended directly.
const std::string kExamples = TALLOWBY_EXAMPLES "/";
const std::string kPredictions = TALLOWBY_TEST_DATA "/predictions/";
const std::string kSiteInfo = TALLOWBY_TEST_DATA "/site_info/";

// Splits on newlines. A final newline adds no empty entry: "a\nb\n" gives {"a", "b"}, and empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits on tabs. Two tabs in a row give an empty field, but a trailing tab adds none: "a\t" gives
// {"a"}.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// Name -> sequence of a FASTA text, the lines of each record joined.
std::vector<std::pair<std::string, std::string>> Records(const std::string& text) {
    // Lines before the first ">" are dropped. ">x\nAC\nGT" gives {"x", "ACGT"}.
    std::vector<std::pair<std::string, std::string>> records;
    for (const std::string& line : Lines(text)) {
        if (!line.empty() && line[0] == '>')
            records.emplace_back(line.substr(1), "");
        else if (!records.empty())
            records.back().second += line;
    }
    return records;
}

// Each run uses the workspace "ws" under the test folder, so outputs land in folder +
// "ws/output/circles/<predicted file name>/".
class CirclesCliTest : public CliTestBase {
protected:
    CommandOutput Circles(const std::string& arguments) { return RunCli("--workspace ws circles " + arguments); }

    // bedtools on the BED12 written: bed12tobed6 gives one line per block, and getfasta -split -s
    // the sequences of circles.fa, record by record.
    void ExpectBedtoolsAgree(const std::string& fasta, const std::string& tableFolder) {
        const std::string bed = tableFolder + "circles.bed";
        // Sum of column 10, the block count. For example, three lines with 2, 1 and 4 blocks
        // expect 7 bed12tobed6 lines.
        size_t blocks = 0;
        const std::vector<std::string> bedLines = Lines(ReadFile(bed));
        ASSERT_FALSE(bedLines.empty());
        for (const std::string& line : bedLines) {
            const std::vector<std::string> fields = Fields(line);
            ASSERT_EQ(fields.size(), 12u) << line;
            blocks += std::stoul(fields[9]);
        }
        CommandOutput six = RunInFolder("bedtools bed12tobed6 -i " + ShellQuote(bed));
        ASSERT_EQ(six.status, 0) << six.err;
        EXPECT_EQ(Lines(six.out).size(), blocks);
        CommandOutput getfasta =
            RunInFolder("bedtools getfasta -fi " + ShellQuote(fasta) + " -bed " + ShellQuote(bed) + " -split -s -name");
        ASSERT_EQ(getfasta.status, 0) << getfasta.err;
        const auto theirs = Records(getfasta.out);
        const auto ours = Records(ReadFile(tableFolder + "circles.fa"));
        // One FASTA record per BED line, and bedtools must give the same number.
        ASSERT_EQ(ours.size(), bedLines.size());
        ASSERT_EQ(theirs.size(), ours.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            // The record name bedtools writes with -name must start with our record's name
            // followed by "::". The sequences must be equal letter for letter.
            EXPECT_EQ(theirs[i].first.rfind(ours[i].first + "::", 0), 0u) << theirs[i].first;
            EXPECT_EQ(ours[i].second, theirs[i].second) << ours[i].first;
        }
        // Every line of circles.fa, header or sequence, is at most 60 characters long.
        for (const std::string& line : Lines(ReadFile(tableFolder + "circles.fa"))) EXPECT_LE(line.size(), 60u);
    }

    // The sum of the table's circles column.
    static size_t CirclesOf(const std::string& table) {
        // Skips the header row, which starts with "circ_id\t", and adds column 9. at() throws on a
        // row with fewer than nine fields.
        size_t circles = 0;
        for (const std::string& line : Lines(table))
            if (line.rfind("circ_id\t", 0) != 0) circles += std::stoul(Fields(line).at(8));
        return circles;
    }
};

// CIRIquant calls on the example loci give the four files listed on stdout in the order table,
// BED, GTF, FASTA. The table has a header and seven rows, one per junction read. The circle count
// in the status line must equal the sum of the table's circles column.
TEST_F(CirclesCliTest, CiriQuantCallsOfTheExampleLociWithTheirSequences) {
    const std::string fasta = folder + "CFLAR_HIPK3.fa";  // bedtools writes its index beside it
    fs::copy_file(kExamples + "CFLAR_HIPK3.fa", fasta);
    CommandOutput result = Circles("--annotation " + kExamples + "CFLAR_HIPK3.gtf --type gtf --predicted " +
                                   kPredictions + "CIRIquant_hipk3_cflar.gtf --database " + fasta);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string out = folder + "ws/output/circles/CIRIquant_hipk3_cflar/";
    EXPECT_EQ(result.out, "table\t" + out + "circles.tsv\nbed\t" + out + "circles.bed\ngtf\t" + out +
                              "circles.gtf\nfasta\t" + out + "circles.fa\n");
    const std::string table = ReadFile(out + "circles.tsv");
    // Eight lines: the header plus the 7 junctions of the status line below.
    ASSERT_EQ(Lines(table).size(), 8u);
    EXPECT_EQ(
        Lines(table)[0],
        "circ_id\tchrom\tstart\tend\tstrand\tgenes\ttype\tisoforms\tcircles\tlengths\tspliced\tmotif\tboundaries\t"
        "reads\ttool");
    EXPECT_NE(result.err.find("status: Skipped 1 line of " + kPredictions +
                              "CIRIquant_hipk3_cflar.gtf (first: line 1): 1 comment line.\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("status: Read 7 junctions (1 skipped): 7 exonic, 0 intronic, 0 intergenic; " +
                              std::to_string(CirclesOf(table)) + " circles.\n"),
              std::string::npos)
        << result.err;
    ExpectBedtoolsAgree(fasta, out);
    // The GTF: one transcript line per BED line, and an exon line per block.
    const std::string gtf = ReadFile(out + "circles.gtf");
    // Each GTF line has nine fields. Transcripts must match the BED lines, and exons must match
    // bed12tobed6's one line per block.
    size_t transcripts = 0, exons = 0;
    for (const std::string& line : Lines(gtf)) {
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(fields.size(), 9u) << line;
        // The comparison adds 1 when true and 0 when false.
        transcripts += fields[2] == "transcript";
        exons += fields[2] == "exon";
    }
    EXPECT_EQ(transcripts, Lines(ReadFile(out + "circles.bed")).size());
    EXPECT_EQ(exons, Lines(RunInFolder("bedtools bed12tobed6 -i " + ShellQuote(out + "circles.bed")).out).size());
}

// --draw: the junctions with most reads, one page each in that order (circHIPK3's 300 reads, the
// CFLAR circle's 165, HIPK3:29741-71961's 5), in one circles.pdf beside the table; the CFLAR
// circle's 22 isoform circles do not fit the default circle format, and its page says so.
TEST_F(CirclesCliTest, DrawsTheJunctionsWithMostReadsOnePageEach) {
    CommandOutput result = Circles("--annotation " + kExamples + "CFLAR_HIPK3.gtf --type gtf --predicted " +
                                   kPredictions + "CIRIquant_hipk3_cflar.gtf --draw 3");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string out = folder + "ws/output/circles/CIRIquant_hipk3_cflar/";
    EXPECT_NE(result.out.find("pdf\t" + out + "circles.pdf\n"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("1 of 3 pages say why their junction could not be drawn."), std::string::npos)
        << result.err;
    CommandOutput info = RunInFolder("pdfinfo " + ShellQuote(out + "circles.pdf"));
    // pdfinfo's page count, matched with its fixed column spacing.
    EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
    const char* const titles[] = {"HIPK3 HIPK3:29,741-30,839 (+)", "CFLAR:29,274-33,731",
                                  "HIPK3 HIPK3:29,741-71,961 (+)"};
    for (int page = 1; page <= 3; ++page) {
        CommandOutput text = RunInFolder("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                                         ShellQuote(out + "circles.pdf") + " -");
        EXPECT_NE(text.out.find(titles[page - 1]), std::string::npos) << "page " << page << ": " << text.out;
        // Only the second page, the CFLAR circle, says its circles "do not fit".
        EXPECT_EQ(text.out.find("do not fit") != std::string::npos, page == 2) << "page " << page;
    }
    // No file name in the output folder contains ".part", so no partly written file is left
    // behind.
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
}

// --format svg: the same pages as one file each beside the PDF's name, listed in page order.
TEST_F(CirclesCliTest, DrawsSvgPagesOneFileEach) {
    CommandOutput result = Circles("--annotation " + kExamples + "CFLAR_HIPK3.gtf --type gtf --predicted " +
                                   kPredictions + "CIRIquant_hipk3_cflar.gtf --draw 2 --format svg");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string out = folder + "ws/output/circles/CIRIquant_hipk3_cflar/";
    EXPECT_NE(result.out.find("svg\t" + out + "circles-001.svg\nsvg\t" + out + "circles-002.svg\n"), std::string::npos)
        << result.out;
    // With svg chosen, no PDF is written at all.
    EXPECT_FALSE(fs::exists(out + "circles.pdf"));
    // Each page must be a file rsvg-convert can read, meaning it exits with status 0.
    for (const char* page : {"circles-001.svg", "circles-002.svg"})
        EXPECT_EQ(RunInFolder("rsvg-convert " + ShellQuote(out + page) + " > /dev/null").status, 0) << page;
}

// CIRI2's calls in HEK293 on chromosome 9: the genome and annotation name it "9", so the test
// names it "chr9" as the calls do. The CBWD1 circle lies on the minus strand.
TEST_F(CirclesCliTest, RealCiri2CallsOnChromosome9) {
    // The inner block closes both streams before the CLI runs, so the files are complete when
    // read.
    const std::string gtf = folder + "chr9.gtf", fasta = folder + "chr9.fa";
    {
        std::ofstream out(gtf);
        for (const std::string& line : Lines(ReadFile(kSiteInfo + "Homo_sapiens.GRCh38.91_chr9_1_1000000.gtf")))
            out << (line.rfind("9\t", 0) == 0 ? "chr" + line : line) << '\n';
        std::string genome = ReadFile(kSiteInfo + "Homo_sapiens.GRCh38.dna_sm.primary_assembly_chr9_1_1000000.fa");
        ASSERT_EQ(genome.rfind(">9\n", 0), 0u);
        // The genome must start with ">9\n". substr(3) drops those three characters and the rest
        // follows the new ">chr9\n" header.
        std::ofstream(fasta) << ">chr9\n" << genome.substr(3);
    }
    // --out takes a path under the test folder instead of the workspace output folder.
    CommandOutput result = Circles("--annotation " + gtf + " --type gtf --predicted " + kPredictions +
                                   "HEK_riborezo_CIRI_sites_chr9.txt --database " + fasta + " --out tables/ciri");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string out = folder + "tables/ciri/";
    EXPECT_EQ(Lines(result.out).at(0), "table\t" + out + "circles.tsv");
    const std::vector<std::string> table = Lines(ReadFile(out + "circles.tsv"));
    // 228 lines: the header plus the 227 junctions read.
    ASSERT_EQ(table.size(), 228u);
    const auto cbwd1 = std::find_if(table.begin(), table.end(), [](const std::string& line) {
        return line.rfind("chr9:162432-172172:-\t", 0) == 0;
    });
    ASSERT_NE(cbwd1, table.end());
    const std::vector<std::string> fields = Fields(*cbwd1);
    // The table's start is one less than the id's: "chr9:162432-172172:-" gives the start 162431
    // and the end 172172.
    EXPECT_EQ(fields[1] + " " + fields[2] + " " + fields[3] + " " + fields[4] + " " + fields[5] + " " + fields[6],
              "chr9 162431 172172 - CBWD1 exon");
    // Columns 12 to 15: the motif, the boundaries, the reads and the tool.
    EXPECT_EQ(fields[11] + " " + fields[12] + " " + fields[13] + " " + fields[14], "AC/CT both 5 CIRI");
    // Calls beyond the megabase lie on no gene, and have no sequence to read.
    EXPECT_NE(result.err.find("status: 226 junctions lie beyond the end of their chromosome in the database: no motif "
                              "and no sequence for them.\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("status: Read 227 junctions (0 skipped): 1 exonic, 0 intronic, 226 intergenic; "),
              std::string::npos);
    ExpectBedtoolsAgree(fasta, out);
    // Each FASTA header starts with the circ_id followed by "|".
    EXPECT_NE(ReadFile(out + "circles.fa").find(">chr9:162432-172172:-|"), std::string::npos);
}

// The tool is told from the file; find_circ's linear junctions and chromosomes the annotation lacks
// are said once each, and every junction keeps its row.
TEST_F(CirclesCliTest, FindCircAndCircexplorer2FilesRecognised) {
    // find_circ output: 28 linear junctions are skipped. The 4 junctions on chr15 and chr2, which
    // the annotation lacks, get rows marked unannotated with 0 isoforms and 0 circles. The whole
    // standard error is compared exactly.
    CommandOutput findCirc = Circles("--annotation " + kExamples + "CFLAR_HIPK3.gtf --type gtf --predicted " +
                                     kPredictions + "ENCODE_HeartF_rep1_sites.bed");
    ASSERT_EQ(findCirc.status, 0) << findCirc.err;
    const std::string table = ReadFile(folder + "ws/output/circles/ENCODE_HeartF_rep1_sites/circles.tsv");
    EXPECT_EQ(Lines(table),
              (std::vector<std::string>{
                  "circ_id\tchrom\tstart\tend\tstrand\tgenes\ttype\tisoforms\tcircles\tlengths\tspliced\tmotif"
                  "\tboundaries\treads\ttool",
                  "chr15:64791492-64792365:+\tchr15\t64791491\t64792365\t+\t.\tunannotated\t0\t0\t.\t.\t.\tnone"
                  "\t33\tfind_circ",
                  "chr2:40655613-40657441:-\tchr2\t40655612\t40657441\t-\t.\tunannotated\t0\t0\t.\t.\t.\tnone"
                  "\t2300\tfind_circ",
                  "chr2:40655613-40657444:-\tchr2\t40655612\t40657444\t-\t.\tunannotated\t0\t0\t.\t.\t.\tnone"
                  "\t14892\tfind_circ",
                  "chr2:40655615-40657441:-\tchr2\t40655614\t40657441\t-\t.\tunannotated\t0\t0\t.\t.\t.\tnone"
                  "\t41\tfind_circ"}));
    // No row has a circle, so the BED file exists but is empty.
    EXPECT_EQ(ReadFile(folder + "ws/output/circles/ENCODE_HeartF_rep1_sites/circles.bed"), "");
    EXPECT_EQ(findCirc.err,
              "status: reading predicted circle file...\n"
              "status: Skipped 28 lines of " +
                  kPredictions +
                  "ENCODE_HeartF_rep1_sites.bed (first: line 3): 28 linear junctions.\n"
                  "status: reading annotation file...\n"
                  "status: 4 junctions lie on chromosomes the annotation lacks (chr15, chr2): listed as "
                  "unannotated, without circles.\n"
                  "status: Read 4 junctions (28 skipped): 0 exonic, 0 intronic, 0 intergenic, 4 "
                  "unannotated; 0 circles.\n");
    // A CIRCexplorer2 file is recognised without --tool. Its table has 251 lines, the header plus
    // 250 rows, each tagged "CIRCexplorer" in its last column.
    CommandOutput explorer = Circles("--annotation " + kExamples + "CFLAR_HIPK3.gtf --type gtf --predicted " +
                                     kPredictions + "CIRCexplorer2_test_circ_fusion_chr21.txt");
    ASSERT_EQ(explorer.status, 0) << explorer.err;
    const std::vector<std::string> rows =
        Lines(ReadFile(folder + "ws/output/circles/CIRCexplorer2_test_circ_fusion_chr21/circles.tsv"));
    ASSERT_EQ(rows.size(), 251u);
    EXPECT_EQ(Fields(rows[1]).back(), "CIRCexplorer");
}

// Each refusal exits with status 1 or 2, writes nothing to stdout and creates no output folder.
TEST_F(CirclesCliTest, RefusedInputsWriteNothing) {
    WriteFile(folder + "words.txt", "no\tjunctions\there\n");
    const std::string annotation = "--annotation " + kExamples + "CFLAR_HIPK3.gtf --type gtf";
    // A file none of the formats can read is refused with status 1.
    CommandOutput unknown = Circles(annotation + " --predicted words.txt");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("Tallowby-Error: The predicted circle file " + folder +
                               "words.txt fits none of the formats read: "),
              std::string::npos)
        << unknown.err;
    CommandOutput noAnnotation =
        Circles("--annotation none.gtf --type gtf --predicted " + kPredictions + "CIRIquant_hipk3_cflar.gtf");
    EXPECT_EQ(noAnnotation.status, 1);
    EXPECT_EQ(noAnnotation.err,
              "Tallowby-Error: The input gene annotation file " + folder + "none.gtf dosn't exists.\n");
    // The name "circexplorer" for --tool is refused with status 2 rather than the status 1 of a
    // refused file.
    CommandOutput badTool = Circles(annotation + " --tool circexplorer --predicted words.txt");
    EXPECT_EQ(badTool.status, 2);
    // Named as another tool's, a file whose every line fails is refused too.
    CommandOutput asCiri = Circles(annotation + " --tool CIRI --predicted words.txt");
    EXPECT_EQ(asCiri.status, 1);
    EXPECT_EQ(asCiri.err, "status: reading predicted circle file...\nTallowby-Error: No junction of " + folder +
                              "words.txt could be read as CIRI output: Skipped 1 malformed lines of " + folder +
                              "words.txt (first: line 1).\n");
    // No output folder is created for the refused words.txt.
    EXPECT_FALSE(fs::exists(folder + "ws/output/circles/words"));
}

}  // namespace
}  // namespace tallowby::test
