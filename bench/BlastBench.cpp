// What building BLAST databases through the program costs beside doing it by hand:
//   blast_bench FOLDER [MEGABASES]   writes FOLDER/genome.fa (25 chromosomes, 60 columns, about
//                                    MEGABASES million bases in all, 1000 by default) and the same
//                                    chromosomes as a set FOLDER/set/chr1.fa ... chr25.fa listed in
//                                    FOLDER/set/set.txt when they are missing, then prints the figures.
// Each figure is `tallowby-cli index` beside the commands it runs, run directly by the shell in the
// same run: cp and makeblastdb on the same files into a fresh folder. Times are medians of three runs
// with the page cache warm (the inputs were just written or read); every run starts from an empty
// database folder. Beside the wall-clock time, the processor time (user + system) of everything the
// run started: on a shared machine it varies far less than the wall clock.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kCli = TALLOWBY_BIN_DIR "/tallowby-cli";

// Human chromosome lengths in megabases (1-22, X, Y) and a 25th.
const double kMegabases[25] = {248, 242, 198, 190, 181, 171, 159, 145, 138, 134, 135, 133, 114,
                               107, 102, 90,  83,  80,  59,  64,  47,  51,  156, 57,  40};

std::string Quote(const std::string& text) { return "'" + text + "'"; }

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Random bases (xorshift), 60 to a line.
void WriteChromosome(std::ofstream& out, int index, uint64_t bases, uint64_t& state) {
    out << ">chr" << index + 1 << "\n";
    std::string line(61, '\n');
    for (uint64_t done = 0; done < bases;) {
        const uint64_t count = std::min<uint64_t>(60, bases - done);
        for (uint64_t i = 0; i < count; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            line[i] = "ACGT"[state >> 62];
        }
        line[count] = '\n';
        out.write(line.data(), static_cast<std::streamsize>(count + 1));
        done += count;
    }
}

void WriteInputs(const std::string& folder, double megabases) {
    const std::string genome = folder + "/genome.fa", set = folder + "/set/";
    if (fs::exists(genome) && fs::exists(set + "set.txt")) return;
    std::cerr << "writing the inputs...\n";
    fs::create_directories(set);
    double total = 0;
    for (double size : kMegabases) total += size;
    std::ofstream list(set + "set.txt");
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int c = 0; c < 25; ++c) {
        const std::string name = "chr" + std::to_string(c + 1) + ".fa";
        std::ofstream out(set + name, std::ios::binary);
        WriteChromosome(out, c, static_cast<uint64_t>(kMegabases[c] / total * megabases * 1e6), state);
        list << name << "\n";
    }
    list.close();
    std::string concatenate = "cat";
    for (int c = 0; c < 25; ++c) concatenate += " " + Quote(set + "chr" + std::to_string(c + 1) + ".fa");
    if (!Run(concatenate + " > " + Quote(genome))) std::cerr << "cannot write " << genome << "\n";
}

struct Cost {
    double wall = 0, processor = 0;
};

double ChildrenProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Cost Measured(const std::function<bool()>& action) {
    const double processor = ChildrenProcessorSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!action()) std::cerr << "a measured command failed\n";
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ChildrenProcessorSeconds() - processor};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// cp and makeblastdb on each file, as the program runs them, straight from the shell.
std::string DirectCommands(const std::vector<std::string>& sources, const std::string& database,
                           const std::string& list) {
    std::string script = "set -e; ";
    for (const std::string& source : sources) {
        const std::string copy = database + fs::path(source).filename().string();
        script += "cp " + Quote(source) + " " + Quote(database) + "; makeblastdb -in " + Quote(copy) +
                  " -dbtype nucl -parse_seqids >/dev/null; ";
    }
    if (!list.empty()) script += "cp " + Quote(list) + " " + Quote(database) + "; ";
    return "sh -c " + Quote(script) + " >/dev/null 2>&1";
}

void Measure(const std::string& label, const std::string& folder, const std::vector<std::string>& sources,
             const std::string& list) {
    const std::string direct = folder + "/direct/", workspace = folder + "/ws/";
    const std::string setFolder = list.empty() ? "" : fs::path(list).stem().string() + "/";
    const std::string cliSource = list.empty() ? sources.front() : list;
    const std::string cli = Quote(kCli) + " --workspace " + Quote(workspace) + " index --database " + Quote(cliSource) +
                            (list.empty() ? "" : " --chromosome-set") + " >/dev/null 2>&1";
    Run(Quote(kCli) + " --workspace " + Quote(workspace) + " workspace >/dev/null");
    std::vector<double> handWall, handProcessor, ourWall, ourProcessor;
    for (int run = 0; run < 3; ++run) {
        fs::remove_all(direct);
        fs::create_directories(direct + setFolder);
        Cost hand = Measured([&] { return Run(DirectCommands(sources, direct + setFolder, list)); });
        fs::remove_all(workspace + "database");
        fs::create_directories(workspace + "database");
        Cost ours = Measured([&] { return Run(cli); });
        handWall.push_back(hand.wall);
        handProcessor.push_back(hand.processor);
        ourWall.push_back(ours.wall);
        ourProcessor.push_back(ours.processor);
    }
    const double wall[2] = {Median(handWall), Median(ourWall)};
    const double processor[2] = {Median(handProcessor), Median(ourProcessor)};
    std::printf("%s\n  wall:      cp + makeblastdb %7.2f s   tallowby-cli index %7.2f s   = %.3f x\n", label.c_str(),
                wall[0], wall[1], wall[1] / wall[0]);
    std::printf("  processor: cp + makeblastdb %7.2f s   tallowby-cli index %7.2f s   = %.3f x\n", processor[0],
                processor[1], processor[1] / processor[0]);
    std::fflush(stdout);
    fs::remove_all(direct);
    fs::remove_all(workspace + "database");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: blast_bench FOLDER [MEGABASES]\n";
        return 2;
    }
    const std::string folder = fs::absolute(argv[1]).lexically_normal().string();
    const double megabases = argc > 2 ? std::atof(argv[2]) : 1000.0;
    WriteInputs(folder, megabases);
    std::vector<std::string> files;
    for (int c = 0; c < 25; ++c) files.push_back(folder + "/set/chr" + std::to_string(c + 1) + ".fa");
    const double gigabytes = static_cast<double>(fs::file_size(folder + "/genome.fa")) / 1e9;
    char label[64];
    std::snprintf(label, sizeof label, "one FASTA file (%.2f GB)", gigabytes);
    Measure(label, folder, {folder + "/genome.fa"}, "");
    Measure("a chromosome set of 25 files (same bases)", folder, files, folder + "/set/set.txt");
    return 0;
}
