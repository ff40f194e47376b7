// Speed and memory of the genome readers on gigabyte inputs the benchmark writes itself:
//   genome_bench FOLDER        writes FOLDER/bench.gtf (GENCODE-shaped, 25 chromosomes), bench.fa
//                              (25 chromosomes, 60 columns) and bench_single.fa (one line per
//                              chromosome) when they are missing, then prints every figure.
// Times are medians of five runs with the page cache warm (each command runs once first) and are
// printed beside the time `wc -l` takes on the same file in the same run. Memory is the peak
// resident size of a fresh process minus its size before the load.

#include "BenchSupport.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationScan.h"
#include "genome/ReferenceReading.h"
#include "platform/Platform.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace tallowby;

namespace {

// Fills a 1 MiB buffer from a 17-character mix of upper- and lower-case bases and N, then copies
// slices of it into each chromosome's record. Each header matches the one WriteFai counts.
void WriteFasta(const std::string& path, bool singleLine) {
    std::ofstream out(path, std::ios::binary);
    std::string line(60, 'A');
    std::string big(1 << 20, 'A');
    const char bases[] = "ACGTacgtNACGTTGCA";
    for (size_t k = 0; k < big.size(); ++k) big[k] = bases[(k * 7 + k / 61) % 17];
    for (int c = 0; c < 25; ++c) {
        out << ">" << ChromName(c) << " bench chromosome " << c + 1 << "\n";
        uint64_t left = BasesOf(c);
        if (singleLine) {
            // One-line layout: the chromosome's bases in chunks of at most 1 MiB, followed by a
            // single newline.
            for (; left > 0;) {
                uint64_t n = std::min<uint64_t>(left, big.size());
                out.write(big.data(), static_cast<std::streamsize>(n));
                left -= n;
            }
            out << "\n";
            continue;
        }
        for (uint64_t at = 0; left > 0; at += 60) {
            uint64_t n = std::min<uint64_t>(left, 60);
            // Each line takes up to 60 bases from offset `at` modulo (size − 60), which keeps
            // every slice inside the buffer. A chromosome's last line may be shorter and still
            // ends in a newline.
            out.write(big.data() + (at % (big.size() - 60)), static_cast<std::streamsize>(n)) << '\n';
            left -= n;
        }
    }
}

// Reads a kB figure from /proc/self/status. atol, applied after the key, skips the spaces and
// stops at " kB". Returns -1 when the key is absent.
long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

// In a fresh process: prints the peak resident growth of one load, in bytes.
int ChildLoad(const std::string& what, const std::string& path, const std::string& chrom) {
    // VmRSS before the load and VmHWM, the process's peak resident size, after it give the growth.
    // The kB difference is printed in bytes, or -1 if the load failed.
    long before = StatusKilobytes("VmRSS:");
    bool ok = false;
    AnnotationModel model;
    ReferenceHandle reference;
    // "gtf" loads an annotation chromosome; any other word loads a FASTA chromosome.
    if (what == "gtf")
        ok = LoadAnnotation(model, path, AnnotationType::Gtf, chrom, ChromosomePurpose::Site);
    else
        ok = LoadChromosome(reference, path, chrom).outcome == SearchOutcome::Found;
    long peak = StatusKilobytes("VmHWM:");
    std::cout << (ok ? (peak - before) * 1024L : -1L) << "\n";
    return ok ? 0 : 1;
}

long PeakGrowth(const std::string& what, const std::string& path, const std::string& chrom) {
    // Re-runs this binary with --child, so each load starts in a fresh process whose peak is not
    // raised by the parent's earlier loads. The binary path and the input path are single-quoted
    // for the shell.
    std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --child " + what + " '" +
                          path + "' " + chrom;
    FILE* pipe = popen(command.c_str(), "r");
    long growth = -1;
    // growth stays -1 when popen fails or when the child prints no number.
    if (pipe && std::fscanf(pipe, "%ld", &growth) != 1) growth = -1;
    if (pipe) pclose(pipe);
    return growth;
}

// Writes a .fai for the 60-column layout: the name, the length, the offset of the first base, 60
// bases per line and 61 bytes per line.
void WriteFai(const std::string& fasta) {
    std::ofstream out(fasta + ".fai");
    uint64_t offset = 0;
    for (int c = 0; c < 25; ++c) {
        std::string header = ">" + ChromName(c) + " bench chromosome " + std::to_string(c + 1) + "\n";
        offset += header.size();
        uint64_t bases = BasesOf(c);
        out << ChromName(c) << '\t' << bases << '\t' << offset << "\t60\t61\n";
        // Every line adds a newline, the last one too. For example, 130 bases take 3 lines and so
        // 133 bytes.
        offset += bases + (bases + 59) / 60;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Child mode needs exactly --child, what, path and chromosome after the program name.
    if (argc == 5 && std::string(argv[1]) == "--child") return ChildLoad(argv[2], argv[3], argv[4]);
    if (argc != 2) {
        std::cerr << "usage: genome_bench FOLDER (about 3.2 GB of inputs are written there)\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::filesystem::create_directories(folder);
    const std::string gtf = folder + "bench.gtf", fasta = folder + "bench.fa", single = folder + "bench_single.fa";
    std::vector<uint64_t> chromBytes;
    // A freshly written GTF's per-chromosome byte counts are saved beside it. A later run that
    // reuses the file reads them back instead of rewriting it.
    if (!std::filesystem::exists(gtf)) {
        chromBytes = WriteGtf(gtf);
        std::ofstream(folder + "bench.gtf.bytes") << [&] {
            std::string text;
            for (uint64_t b : chromBytes) text += std::to_string(b) + "\n";
            return text;
        }();
    } else {
        std::ifstream in(folder + "bench.gtf.bytes");
        for (uint64_t b; in >> b;) chromBytes.push_back(b);
    }
    if (!std::filesystem::exists(fasta)) WriteFasta(fasta, false);
    if (!std::filesystem::exists(single)) WriteFasta(single, true);
    // Leaves no .fai beside either FASTA for the first measurements. One is written only for the
    // indexed timings and removed after them.
    std::filesystem::remove(fasta + ".fai");
    std::filesystem::remove(single + ".fai");

    // chr25 is the last chromosome in every file, chr1 the first.
    const std::string last = ChromName(24), first = ChromName(0);
    uint64_t gtfSize = std::filesystem::file_size(gtf);
    std::printf("inputs: %s %.2f GB, %s %.2f GB, %s %.2f GB\n", gtf.c_str(), gtfSize / 1e9, fasta.c_str(),
                std::filesystem::file_size(fasta) / 1e9, single.c_str(), std::filesystem::file_size(single) / 1e9);

    double wcGtf = WcTime(gtf);
    // Resetting the annotation blocks before each run makes every timed run a first load of chr25.
    // That load is measured against one `wc -l` pass over the whole GTF.
    double firstLoad = Median([&] {
        ResetAnnotationBlocks();
        AnnotationModel model;
        if (!LoadAnnotation(model, gtf, AnnotationType::Gtf, last, ChromosomePurpose::Site)) std::exit(1);
    });
    std::printf("gtf  wc -l %.3f s; first load of %s %.3f s = %.2f x wc -l\n", wcGtf, last.c_str(), firstLoad,
                firstLoad / wcGtf);
    // Later loads skip the reset and are compared with `wc -l` scaled by the chromosome's share of
    // the file's bytes. For example, a chromosome holding 8% of the file, with `wc -l` at 0.5 s,
    // is set beside 0.04 s.
    for (const std::string& chrom : {first, last}) {
        int c = chrom == first ? 0 : 24;
        double share = static_cast<double>(chromBytes[static_cast<size_t>(c)]) / static_cast<double>(gtfSize);
        double later = Median([&] {
            AnnotationModel model;
            if (!LoadAnnotation(model, gtf, AnnotationType::Gtf, chrom, ChromosomePurpose::Site)) std::exit(1);
        });
        std::printf("gtf  later load of %s (%.1f%% of the bytes) %.3f s = %.2f x (share x wc -l)\n", chrom.c_str(),
                    share * 100, later, later / (share * wcGtf));
    }

    // Measures chr25's length in both layouts, each against `wc -l` on its own file.
    for (const std::string& path : {fasta, single}) {
        double wc = WcTime(path);
        double measure = Median([&] {
            ChromosomeLengthIndex lengths;
            if (MeasureChromosome(lengths, path, last).outcome != SearchOutcome::Found) std::exit(1);
        });
        std::printf("fasta %s: wc -l %.3f s; measuring %s %.3f s = %.2f x wc -l\n",
                    path == fasta ? "60 columns" : "one line", wc, last.c_str(), measure, measure / wc);
    }
    // With the index in place, the measuring time is printed in milliseconds, and a full load of
    // chr25 is timed as well.
    WriteFai(fasta);
    double indexed = Median([&] {
        ChromosomeLengthIndex lengths;
        if (MeasureChromosome(lengths, fasta, last).outcome != SearchOutcome::Found) std::exit(1);
    });
    double indexedLoad = Median([&] {
        ReferenceHandle reference;
        if (LoadChromosome(reference, fasta, last).outcome != SearchOutcome::Found) std::exit(1);
    });
    std::printf("fasta with .fai: measuring %s %.2f ms; loading it %.3f s\n", last.c_str(), indexed * 1000,
                indexedLoad);
    std::filesystem::remove(fasta + ".fai");

    for (const std::string& chrom : {first, last}) {
        int c = chrom == first ? 0 : 24;
        // Measures memory per chromosome, each load in its own child process. GTF growth is
        // divided by the chromosome's GTF bytes and FASTA growth by its bases. A failed child's -1
        // reaches the printed figures unchanged.
        long gtfGrowth = PeakGrowth("gtf", gtf, chrom);
        long fastaGrowth = PeakGrowth("fasta", fasta, chrom);
        long singleGrowth = PeakGrowth("fasta", single, chrom);
        std::printf(
            "memory %s: gtf %.1f MB = %.2f x its lines; fasta %.1f MB = %.2f x its bases; one-line fasta "
            "%.1f MB = %.2f x\n",
            chrom.c_str(), gtfGrowth / 1e6, gtfGrowth / static_cast<double>(chromBytes[static_cast<size_t>(c)]),
            fastaGrowth / 1e6, fastaGrowth / static_cast<double>(BasesOf(c)), singleGrowth / 1e6,
            singleGrowth / static_cast<double>(BasesOf(c)));
    }
    return 0;
}
