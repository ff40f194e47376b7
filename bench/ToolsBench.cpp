// Speed of the distribution tool's gene count on a GENCODE-sized annotation it writes itself:
//   tools_bench FOLDER   writes FOLDER/bench.gtf (the same file genome_bench writes, shared when
//                        present), then prints the count's time beside `wc -l` on the same file.
// Times are medians of five runs with the page cache warm.

#include "BenchSupport.h"
#include "tools/BinCounts.h"
#include "tools/GeneDistribution.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

using namespace tallowby;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tools_bench FOLDER (about 1.2 GB of input is written there)\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::filesystem::create_directories(folder);
    const std::string gtf = folder + "bench.gtf";
    if (!std::filesystem::exists(gtf)) WriteGtf(gtf);

    const double wc = WcTime(gtf);
    BinCounts counts;
    bool counted = true;
    const double count = Median([&] {
        counts.clear();
        counted = CountGenes(gtf, AnnotationType::Gtf, counts) && counted;
    });
    if (!counted) {
        std::cerr << "the gene count failed\n";
        return 1;
    }
    long long written = 0, perBin = 0;
    for (int c = 0; c < 25; ++c) written += GenesOn(c);
    for (const auto& entry : counts) perBin += entry.second;
    std::printf("wc -l bench.gtf (%.2f GB)           %.3f s\n",
                static_cast<double>(std::filesystem::file_size(gtf)) / 1e9, wc);
    std::printf("gene count per 1 Mb bin (GTF)       %.3f s = %.2f x wc -l\n", count, count / wc);
    std::printf("genes written %lld, counted in %zu bins %lld times (a gene crossing a bin border counts in both)\n",
                written, counts.size(), perBin);
    return 0;
}
