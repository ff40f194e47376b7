// Times the sequence search on reads as a sample has them: the 694 real back-splice and linear
// reads of bench/data, and 10,000 and 100,000 reads made of those and of unspliced 50-base stretches
// of the loci (most reads of a real run are such). For each: blastn in one run on one thread,
// blastn on every core as the search plans it (runs side by side on a small database, one run's
// threads on a large one), and the pipeline's own work on blastn's output (FindSequenceSites). It
// also times one run, one run with -num_threads and runs side by side on 10,000 reads, checking that
// every way gives the same output byte for byte.
//
// With MEGABASES, random chromosomes at human proportions of that many megabases join the loci,
// once as one FASTA file and once as a chromosome set of one file per chromosome: the pipeline's
// share is measured against the genome-sized database, and the set is searched beside the file.
//
// Use: sequence_bench FOLDER [MEGABASES]   (FOLDER is made the workspace; keep it under /tmp)

#include "BenchSupport.h"
#include "align/QueryFasta.h"
#include "align/SequenceBlast.h"
#include "align/SequenceSites.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace tallowby;

namespace {

const std::string kSource = TALLOWBY_SOURCE_DIR;

using Records = std::vector<std::pair<std::string, std::string>>;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Records ReadRecords(const std::string& text) {
    Records records;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        if (line[0] == '>')
            records.emplace_back(line.substr(1), "");
        else if (!records.empty())
            records.back().second += line;
    }
    return records;
}

// The real reads, then unspliced 50-base stretches of the loci (both strands' worth of places,
// fixed seed) until there are `count`.
QuerySequences SampleReads(const Records& real, const Records& loci, size_t count) {
    QuerySequences reads;
    for (const auto& [id, sequence] : real)
        if (reads.size() < count) reads[id] = sequence;
    std::mt19937_64 random(20);
    for (size_t i = 0; reads.size() < count; ++i) {
        const std::string& locus = loci[random() % loci.size()].second;
        size_t at = random() % (locus.size() - 50);
        reads["unspliced_" + std::to_string(i)] = locus.substr(at, 50);
    }
    return reads;
}

void Run(const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        std::cerr << "failed: " << command << "\n";
        std::exit(1);
    }
}

std::string DatabaseOf(const std::string& fasta) {
    Run("makeblastdb -in " + fasta + " -dbtype nucl -parse_seqids >/dev/null");
    return fasta;
}

// The loci, and `megabases` of random chromosomes, as one file and as a set; returns the list.
// Written once: a later run on the same folder finds them there.
std::string WriteGenome(const std::string& folder, double megabases, const std::string& loci) {
    if (fs::exists(folder + "database/genome.complete")) return folder + "database/set/set.txt";
    fs::create_directories(folder + "database/set");
    std::ofstream whole(folder + "database/genome.fa", std::ios::binary);
    std::ofstream list(folder + "database/set/set.txt");
    whole << loci;
    for (const auto& [name, sequence] : ReadRecords(loci)) {
        std::ofstream(folder + "database/set/" + name + ".fa") << ">" << name << "\n" << sequence << "\n";
        list << name << ".fa\n";
    }
    double total = 0;
    for (double m : kMegabases) total += m;
    std::mt19937_64 random(7);
    for (int c = 0; c < 25; ++c) {
        const auto bases = static_cast<uint64_t>(kMegabases[c] / total * megabases * 1e6);
        std::string sequence(bases, 'A');
        for (char& base : sequence) base = "ACGT"[random() & 3];
        std::string text = ">" + ChromName(c) + "\n";
        for (uint64_t at = 0; at < bases; at += 60) text += sequence.substr(at, 60) + "\n";
        whole << text;
        std::ofstream(folder + "database/set/" + ChromName(c) + ".fa") << text;
        list << ChromName(c) << ".fa\n";
    }
    whole.close();
    list.close();
    DatabaseOf(folder + "database/genome.fa");
    for (const auto& entry : fs::directory_iterator(folder + "database/set"))
        if (entry.path().extension() == ".fa") DatabaseOf(entry.path().string());
    std::ofstream(folder + "database/genome.complete") << "";
    return folder + "database/set/set.txt";
}

struct Timing {
    double blastOne = 0, blastPlanned = 0, pipeline = 0;
    size_t circles = 0, linear = 0;
};

// blastn in one run and split, the pipeline, each timed `repeats` times (median when more than one).
Timing Measure(const QuerySequences& reads, const SequenceSiteInputs& inputs, int repeats) {
    const std::optional<SearchedDatabases> databases = SequenceDatabases(inputs.database);
    if (!databases) std::exit(1);
    const BlastPlan plan = PlanBlastRuns(BlastThreadsFor(0), databases->bytes);
    auto time = [&](const std::function<void()>& action) { return repeats > 1 ? Median(action) : Seconds(action); };
    Timing timing;
    timing.blastOne = time([&] {
        if (!RunBlastn("blastn", databases->paths, reads, {1, 1}, SequenceBlastOutput())) std::exit(1);
    });
    const std::string oneRun = Slurp(SequenceBlastOutput());
    timing.blastPlanned = time([&] {
        if (!RunBlastn("blastn", databases->paths, reads, plan, SequenceBlastOutput())) std::exit(1);
    });
    if (Slurp(SequenceBlastOutput()) != oneRun) {
        std::cerr << "the planned runs gave another output than one run\n";
        std::exit(1);
    }
    SequenceResults results;
    results.querySequences = reads;
    AnnotationModel model;
    ReferenceHandle reference;
    ChromosomeLengthIndex lengths;
    timing.pipeline = time([&] {
        if (!FindSequenceSites(results, SequenceBlastOutput(), inputs, model, reference, lengths)) std::exit(1);
    });
    for (const auto& [site, ids] : results.circleSites) timing.circles += ids.size();
    for (const auto& [site, chains] : results.linearSites) timing.linear += chains.size();
    return timing;
}

void PrintShares(const Records& real, const Records& loci, const SequenceSiteInputs& inputs) {
    std::printf("%-8s %12s %14s %14s %10s %8s %8s\n", "reads", "blastn (s)", "as planned (s)", "pipeline (s)", "share",
                "circles", "linear");
    for (size_t count : {real.size(), size_t{10000}, size_t{100000}}) {
        Timing t = Measure(SampleReads(real, loci, count), inputs, count > 10000 ? 1 : 3);
        std::printf("%-8zu %12.3f %14.3f %14.3f %9.1f%% %8zu %8zu\n", count, t.blastOne, t.blastPlanned, t.pipeline,
                    100 * t.pipeline / t.blastOne, t.circles, t.linear);
    }
}

// One blastn run, one run with -num_threads, and runs side by side (medians of five), with the
// outputs compared byte for byte; false when they differ.
bool CompareThreads(const QuerySequences& reads, const std::string& database) {
    if (!WriteWholeFile(SequenceQueryFile(), QueryFastaText(reads))) return false;
    const std::string options =
        " -outfmt \"10 qseqid sseqid pident length mismatch gapopen qstart qend sstart send "
        "evalue bitscore qseq sseq\" -word_size 20 -penalty -5 -gapopen 15 -gapextend 3";
    const std::string plain = "blastn -db " + database + " -query " + SequenceQueryFile() + options;
    const size_t runs = BlastThreadsFor(0);
    const double single = Median([&] { Run(plain + " -out one.csv"); });
    const double threaded = Median([&] { Run(plain + " -num_threads " + std::to_string(runs) + " -out threads.csv"); });
    const double split = Median([&] {
        if (!RunBlastn("blastn", {database}, reads, {runs, 1}, "split.csv")) std::exit(1);
    });
    const bool same = Slurp("one.csv") == Slurp("threads.csv") && Slurp("one.csv") == Slurp("split.csv");
    std::printf("\n%zu reads on %s: one run %.3f s, -num_threads %zu %.3f s, %zu runs side by side %.3f s (%s)\n",
                reads.size(), database.c_str(), single, runs, threaded, runs, split,
                same ? "same output" : "OUTPUTS DIFFER");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: sequence_bench FOLDER [MEGABASES]\n";
        return 2;
    }
    std::string folder = fs::absolute(argv[1]).string();
    if (folder.back() != '/') folder += '/';
    const double megabases = argc == 3 ? std::atof(argv[2]) : 0;
    fs::create_directories(folder + "database");
    fs::create_directories(folder + "output/blast_result");
    SetWorkspacePath(folder);
    fs::current_path(folder);
    const std::string lociText = Slurp(kSource + "/examples/CFLAR_HIPK3.fa");
    const Records loci = ReadRecords(lociText);
    const Records real =
        ReadRecords(Slurp(kSource + "/bench/data/bsj_reads.fa") + Slurp(kSource + "/bench/data/linear_reads.fa"));
    std::ofstream(folder + "database/CFLAR_HIPK3.fa") << lociText;

    SequenceSiteInputs inputs;
    inputs.database = {DatabaseOf(folder + "database/CFLAR_HIPK3.fa"), DatabaseFormat::SingleFasta};
    inputs.annotationPath = kSource + "/examples/CFLAR_HIPK3.gtf";
    inputs.annotationType = AnnotationType::Gtf;
    std::printf("threads: %zu\n\nthe loci (161 kb):\n", BlastThreadsFor(0));
    PrintShares(real, loci, inputs);

    if (!CompareThreads(SampleReads(real, loci, 10000), "database/CFLAR_HIPK3.fa")) return 1;

    if (megabases > 0) {
        const std::string list = WriteGenome(folder, megabases, lociText);
        std::printf("\nthe loci and %.0f Mb of random chromosomes as one file:\n", megabases);
        inputs.database = {folder + "database/genome.fa", DatabaseFormat::SingleFasta};
        PrintShares(real, loci, inputs);
        const QuerySequences reads = SampleReads(real, loci, real.size());
        Timing file = Measure(reads, inputs, 3);
        inputs.database = {list, DatabaseFormat::ChromosomeSet};
        Timing set = Measure(reads, inputs, 3);
        std::printf("\n%zu reads: one file %.3f s (%zu circles), the set of 27 files %.3f s (%zu circles)\n",
                    reads.size(), file.blastOne, file.circles, set.blastOne, set.circles);
        if (!CompareThreads(SampleReads(real, loci, 10000), "database/genome.fa")) return 1;
    }
    return 0;
}
