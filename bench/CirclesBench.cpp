// Speed and memory of the circle table on real sizes:
//   circles_bench FOLDER   uses FOLDER/bench.gtf (the GENCODE-shaped file genome_bench writes;
//                          written when missing) and writes FOLDER/junctions.bed, 100,000 junctions
//                          on its genes, then prints the table's time beside `wc -l` on the GTF and
//                          the peak memory of a table beside that of the two largest models.
// The table and `wc -l` run in turns, seven times each with the page cache warm (each runs once
// first): medians of wall time and of processor time (user + system, which the other work of a
// shared machine disturbs less), and the median of the seven ratios of a turn. Memory is the peak
// resident size of a fresh process minus its size just before the work.

#include "BenchSupport.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationScan.h"
#include "platform/ConsolePlatform.h"
#include "tools/CircleTable.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

using namespace tallowby;

namespace {

constexpr int kJunctions = 100000;

// The bench GTF's layout (BenchSupport.cpp): gene g of a chromosome starts at 10000 + g * 20000
// (1-based) and spans 16,000 bases; transcript t's exon e covers start + e * 2000 + t * 50 and the
// 400 bases after it.
int ExonStart(int gene, int transcript, int exon) { return 10000 + gene * 20000 + exon * 2000 + transcript * 50; }

// Junctions spread over the chromosomes as the genes are: 60 % on exon boundaries of two exons of
// one transcript, 20 % inside an intron, 20 % between genes. Reads from 1 to 500.
void WriteJunctions(const std::string& path) {
    std::mt19937 random(2024);
    int genes = 0;
    for (int c = 0; c < 25; ++c) genes += GenesOn(c);
    std::ofstream out(path);
    for (int c = 0, written = 0; c < 25; ++c) {
        const int on = c == 24 ? kJunctions - written : static_cast<int>(1.0 * kJunctions * GenesOn(c) / genes);
        std::uniform_int_distribution<int> gene(0, GenesOn(c) - 1), exon(0, 7), reads(1, 500), kind(0, 9);
        for (int j = 0; j < on; ++j, ++written) {
            const int g = gene(random), t = j % 2, k = kind(random);
            int start = 0, end = 0;
            if (k < 6) {
                int a = exon(random), b = exon(random);
                if (a > b) std::swap(a, b);
                start = ExonStart(g, t, a) - 1;
                end = ExonStart(g, t, b) + 400;
            } else if (k < 8) {
                const int e = exon(random) % 7;
                start = ExonStart(g, t, e) + 500;
                end = start + 300 + j % 700;
            } else {
                start = 10000 + g * 20000 + 17000;
                end = start + 1000 + j % 1500;
            }
            out << ChromName(c) << '\t' << start << '\t' << end << "\tj" << written << '\t' << reads(random) << '\t'
                << (g % 2 ? '+' : '-') << '\n';
        }
    }
}

long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double ChildProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

CircleTableRequest TableRequest(const std::string& folder) {
    CircleTableRequest request;
    request.predictedPath = folder + "junctions.bed";
    request.tool = PredictTool::Bed;
    request.annotationPath = folder + "bench.gtf";
    request.annotationType = AnnotationType::Gtf;
    request.outputFolder = folder + "table";
    return request;
}

// In a fresh process: the peak resident growth of a table, or of one chromosome's model as the
// table builds it (without the boundary indexes), in bytes.
int Child(const std::string& what, const std::string& folder, const std::string& chrom) {
    const long before = StatusKilobytes("VmRSS:");
    bool ok = false;
    if (what == "table") {
        ok = MakeCircleTable(TableRequest(folder)).outcome == TableOutcome::Written;
    } else {
        AnnotationModel model;
        SkippedLines skipped;
        ok = ReadAnnotationChromosome(model, folder + "bench.gtf", AnnotationType::Gtf, chrom, skipped,
                                      ExonIndexes::Skip)
                 .outcome == SearchOutcome::Found;
    }
    const long peak = StatusKilobytes("VmHWM:");
    std::cout << (ok ? (peak - before) * 1024L : -1L) << "\n";
    return ok ? 0 : 1;
}

long PeakGrowth(const std::string& what, const std::string& folder, const std::string& chrom) {
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --child " + what +
                                " '" + folder + "' " + chrom + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    long growth = -1;
    if (pipe && std::fscanf(pipe, "%ld", &growth) != 1) growth = -1;
    if (pipe) pclose(pipe);
    return growth;
}

struct Timing {
    double wall = 0, processor = 0;
};

// One run of an action: wall time, and processor time of this process or of its children.
Timing TimeOnce(const std::function<void()>& action, bool children) {
    const double before = children ? ChildProcessorSeconds() : ProcessorSeconds();
    const double wall = Seconds(action);
    return {wall, (children ? ChildProcessorSeconds() : ProcessorSeconds()) - before};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The reference and the measured action taken in turns, seven times after an untimed run of each,
// so that both meet the same state of a shared machine (its load drifts over seconds): the
// medians of each, and the median of the seven ratios of a pair.
struct Paired {
    Timing reference, measured;
    double wallRatio = 0, processorRatio = 0;
};

Paired TimedInTurns(const std::function<void()>& reference, bool referenceIsChild,
                    const std::function<void()>& measured) {
    reference();
    measured();
    std::vector<double> referenceWall, referenceProcessor, wall, processor, wallRatios, processorRatios;
    for (int i = 0; i < 7; ++i) {
        const Timing a = TimeOnce(reference, referenceIsChild), b = TimeOnce(measured, false);
        referenceWall.push_back(a.wall);
        referenceProcessor.push_back(a.processor);
        wall.push_back(b.wall);
        processor.push_back(b.processor);
        wallRatios.push_back(b.wall / a.wall);
        processorRatios.push_back(b.processor / a.processor);
    }
    return {{Median(referenceWall), Median(referenceProcessor)},
            {Median(wall), Median(processor)},
            Median(wallRatios),
            Median(processorRatios)};
}

}  // namespace

int main(int argc, char** argv) {
    InstallPlatform(std::make_unique<ConsolePlatform>(true, false));
    if (argc == 5 && std::string(argv[1]) == "--child") return Child(argv[2], std::string(argv[3]) + "/", argv[4]);
    if (argc != 2) {
        std::cerr << "usage: circles_bench FOLDER (about 1.2 GB of input is written there)\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::filesystem::create_directories(folder);
    const std::string gtf = folder + "bench.gtf";
    if (!std::filesystem::exists(gtf)) WriteGtf(gtf);
    WriteJunctions(folder + "junctions.bed");

    const std::string wcCommand = "wc -l '" + gtf + "' > /dev/null";
    CircleTableRun run;
    const Paired timed = TimedInTurns(
        [&] {
            if (std::system(wcCommand.c_str()) != 0) std::cerr << "wc failed\n";
        },
        true,
        [&] {
            ResetAnnotationBlocks();  // every run reads the file as a first run does
            run = MakeCircleTable(TableRequest(folder));
            if (run.outcome != TableOutcome::Written) std::exit(1);
        });
    std::printf("wc -l bench.gtf (%.2f GB)                %.3f s wall, %.3f s processor\n",
                static_cast<double>(std::filesystem::file_size(gtf)) / 1e9, timed.reference.wall,
                timed.reference.processor);
    std::printf("table of %d junctions                 %.3f s wall, %.3f s processor\n", kJunctions,
                timed.measured.wall, timed.measured.processor);
    std::printf("table / wc -l, median of 7 runs in turns: %.2f x wall, %.2f x processor\n", timed.wallRatio,
                timed.processorRatio);
    std::printf("%s\n", CircleTableSummaryText(run.summary).c_str());

    const long table = PeakGrowth("table", folder, "-");
    const long chr1 = PeakGrowth("model", folder, ChromName(0)), chr2 = PeakGrowth("model", folder, ChromName(1));
    const double bound = static_cast<double>(chr1 + chr2) + 200.0 * kJunctions;
    std::printf(
        "peak memory of the table %.1f MB; models of chr1 %.1f MB and chr2 %.1f MB; bound (both + 200 B a "
        "junction) %.1f MB: %.2f x the bound\n",
        table / 1e6, chr1 / 1e6, chr2 / 1e6, bound / 1e6, table / bound);
    return 0;
}
