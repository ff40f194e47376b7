/*
 * Writes the GENCODE-shaped GTF that the benchmarks read, and times commands beside `wc -l`.
 * GenesOn sets each chromosome's gene count from kMegabases and the byte size of one sample gene.
 * WriteGtf then writes that many genes per chromosome through WriteGene and sums the bytes of each
 * chromosome. Median warms up with one untimed run and keeps the middle of five Seconds timings;
 * WcTime applies it to `wc -l`.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

const double kMegabases[25] = {248, 242, 198, 190, 181, 171, 159, 145, 138, 134, 135, 133, 114,
                               107, 102, 90,  83,  80,  59,  64,  47,  51,  156, 57,  40};

std::string ChromName(int i) { return "chr" + std::to_string(i + 1); }

// Divides by 3099 while the table sums to 3124, so the 25 chromosomes come to about 1.008 billion
// bases. For example, i = 0 gives 248 / 3099 × 1e9 ≈ 80.0 million.
uint64_t BasesOf(int i) { return static_cast<uint64_t>(kMegabases[i] / 3099.0 * 1.0e9); }

namespace {
// One gene: two coding transcripts of eight exons each, lines as GENCODE writes them.
void WriteGene(std::ostream& out, const std::string& chrom, int gene, int start, uint64_t& bytes) {
    // Each gene writes 39 lines: one gene line and, for each of its two transcripts, one
    // transcript line, eight exon lines, eight CDS lines and two UTR lines. Every line is counted
    // into bytes.
    char geneId[32], text[1024];
    std::snprintf(geneId, sizeof geneId, "ENSG%011d.5", gene);
    auto line = [&](const char* type, int from, int to, const char* strand, const std::string& attributes) {
        int n = std::snprintf(text, sizeof text, "%s\tHAVANA\t%s\t%d\t%d\t.\t%s\t.\t%s\n", chrom.c_str(), type, from,
                              to, strand, attributes.c_str());
        out.write(text, n);
        bytes += static_cast<uint64_t>(n);
    };
    const char* strand = gene % 2 ? "+" : "-";
    std::string geneAttributes =
        std::string("gene_id \"") + geneId + "\"; gene_type \"protein_coding\"; gene_name \"G" + std::to_string(gene) +
        "\"; level 2; hgnc_id \"HGNC:" + std::to_string(gene % 50000) + "\"; havana_gene \"OTTHUMG00000000961.2\";";
    line("gene", start, start + 16000, strand, geneAttributes);
    for (int t = 0; t < 2; ++t) {
        char transcriptId[32];
        std::snprintf(transcriptId, sizeof transcriptId, "ENST%011d.2", gene * 2 + t);
        std::string common = std::string("gene_id \"") + geneId + "\"; transcript_id \"" + transcriptId +
                             "\"; gene_type \"protein_coding\"; gene_name \"G" + std::to_string(gene) +
                             "\"; transcript_type \"protein_coding\"; transcript_name \"G" + std::to_string(gene) +
                             "-20" + std::to_string(t + 1) + "\";";
        line("transcript", start, start + 16000, strand,
             common + " level 2; tag \"basic\"; transcript_support_level \"1\";");
        for (int e = 0; e < 8; ++e) {
            // Each exon covers 401 positions, and the second transcript is shifted 50 bases: at
            // start 10000, its third exon runs from 14050 to 14450.
            int exonStart = start + e * 2000 + t * 50, exonEnd = exonStart + 400;
            std::string exon = common + " exon_number " + std::to_string(e + 1) + "; exon_id \"ENSE" +
                               std::to_string(gene * 16 + t * 8 + e) + ".1\"; level 2; tag \"basic\";";
            line("exon", exonStart, exonEnd, strand, exon);
            // The first exon's first 100 positions are UTR and its CDS starts after them; the last
            // exon mirrors this at its end. For example, exon 24000–24400 gives CDS 24000–24300
            // and UTR 24301–24400.
            if (e == 0) line("UTR", exonStart, exonStart + 99, strand, exon);
            line("CDS", e == 0 ? exonStart + 100 : exonStart, e == 7 ? exonEnd - 100 : exonEnd, strand, exon);
            if (e == 7) line("UTR", exonEnd - 99, exonEnd, strand, exon);
        }
    }
}

// Genes in the whole file: a little over 1 GB of lines.
double TotalGenes() {
    uint64_t geneBytes = 0;
    std::ostringstream sample;
    // Sizes one sample gene in memory. Real genes differ by a few bytes where their chromosome
    // names and gene numbers have other lengths.
    WriteGene(sample, "chr10", 1, 10000, geneBytes);
    return 1.08e9 / static_cast<double>(geneBytes);
}
}  // namespace

// Recomputes TotalGenes on each call. The result never changes, so counts taken by other callers
// agree with the ones WriteGtf uses. The cast truncates toward zero.
int GenesOn(int i) { return static_cast<int>(kMegabases[i] / 3099.0 * TotalGenes()); }

std::vector<uint64_t> WriteGtf(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "##description: benchmark annotation shaped like GENCODE\n##provider: bench\n";
    std::vector<uint64_t> bytes(25, 0);
    // Gene numbers run on from 1 across all chromosomes, so ids stay unique. g restarts on each
    // chromosome, putting gene g at 10000 + g × 20000, which leaves about 4000 bases before the
    // next gene.
    int gene = 0;
    for (int c = 0; c < 25; ++c) {
        const int genes = GenesOn(c);
        for (int g = 0; g < genes; ++g) WriteGene(out, ChromName(c), ++gene, 10000 + g * 20000, bytes[c]);
    }
    return bytes;
}

double Seconds(const std::function<void()>& action) {
    auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(const std::function<void()>& action) {
    action();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) times.push_back(Seconds(action));
    std::sort(times.begin(), times.end());
    return times[2];
}

double WcTime(const std::string& path) {
    // The output goes to /dev/null, so only the counting is timed. A failing wc is reported, but
    // its time still enters the median.
    std::string command = "wc -l '" + path + "' > /dev/null";
    return Median([&] {
        if (std::system(command.c_str()) != 0) std::cerr << "wc failed\n";
    });
}
