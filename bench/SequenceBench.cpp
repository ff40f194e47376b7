// Times the sequence pipeline's own work (FindSequenceSites: hits read, chained, junctions placed,
// variants marked) against blastn's on the same reads, for the 694 real reads of bench/data and for
// 10,000 (the same reads repeated under new ids).
//
// Use: sequence_bench FOLDER     (FOLDER is made the workspace; the example loci become its database)

#include "BenchSupport.h"
#include "align/SequenceBlast.h"
#include "align/SequenceSites.h"
#include "base/Workspace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace tallowby;

namespace {

const std::string kSource = TALLOWBY_SOURCE_DIR;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reads as FASTA records, repeated under new ids until there are `count` of them.
std::string Queries(const std::vector<std::pair<std::string, std::string>>& reads, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        const auto& [id, sequence] = reads[i % reads.size()];
        text +=
            ">" + id + (i < reads.size() ? "" : "_copy" + std::to_string(i / reads.size())) + "\n" + sequence + "\n";
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> ReadRecords(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> records;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sequence_bench FOLDER\n";
        return 2;
    }
    std::string folder = fs::absolute(argv[1]).string();
    if (folder.back() != '/') folder += '/';
    fs::create_directories(folder + "database");
    fs::create_directories(folder + "output/blast_result");
    SetWorkspacePath(folder);
    fs::current_path(folder);
    fs::copy_file(kSource + "/examples/CFLAR_HIPK3.fa", folder + "database/CFLAR_HIPK3.fa",
                  fs::copy_options::overwrite_existing);
    if (std::system("makeblastdb -in database/CFLAR_HIPK3.fa -dbtype nucl -parse_seqids >/dev/null") != 0) return 1;

    auto reads =
        ReadRecords(Slurp(kSource + "/bench/data/bsj_reads.fa") + Slurp(kSource + "/bench/data/linear_reads.fa"));
    const SequenceSiteInputs inputs{{folder + "database/CFLAR_HIPK3.fa", DatabaseFormat::SingleFasta},
                                    kSource + "/examples/CFLAR_HIPK3.gtf",
                                    AnnotationType::Gtf,
                                    true};
    SequenceBlastRequest request{"", inputs.database, {}};
    request.toolPaths.blastPathMode = BlastLocation::SearchPath;
    std::printf("%-8s %12s %14s %10s %8s %8s\n", "reads", "blastn (s)", "pipeline (s)", "share", "circles", "linear");
    for (size_t count : {reads.size(), size_t{10000}}) {
        request.queryText = Queries(reads, count);
        SequenceResults results;
        double blast = Median([&] {
            if (!RunSequenceBlast(results, request)) std::exit(1);
        });
        AnnotationModel model;
        ReferenceHandle reference;
        ChromosomeLengthIndex lengths;
        double pipeline = Median([&] {
            if (!FindSequenceSites(results, SequenceBlastOutput(), inputs, model, reference, lengths)) std::exit(1);
        });
        size_t circles = 0;
        for (const auto& [site, ids] : results.circleSites) circles += ids.size();
        size_t linear = 0;
        for (const auto& [site, chains] : results.linearSites) linear += chains.size();
        std::printf("%-8zu %12.3f %14.3f %9.1f%% %8zu %8zu\n", count, blast, pipeline, 100 * pipeline / blast, circles,
                    linear);
    }
    return 0;
}
