// Times DrawCirclePages for one page and for 100 pages of real sites of the example loci, with the
// shaded (3D) and the flat (2D) picture, and prints how many times one page's time the 100 pages
// take: wall-clock time, and the processor time of this process and of the R run it waited for.
//
// Use: circle_pages_bench FOLDER [PAGES]     (FOLDER is made the workspace; 100 pages by default)

#include "base/Text.h"
#include "base/Workspace.h"
#include "genome/AnnotationLoad.h"
#include "site/CirclePages.h"
#include "site/SiteDraw.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace fs = std::filesystem;
using namespace tallowby;

namespace {

const std::string kAnnotation = TALLOWBY_SOURCE_DIR "/examples/CFLAR_HIPK3.gtf";

struct Site {
    const char* chrom;
    int start, end;
};
// Sites on exon boundaries of both loci that the default circle format holds: circHIPK3 (two
// circles of exon 2), HIPK3's three kinds of isoform over a long site, and two exons of the CFLAR
// circle of tests/data/sequence (three circles each).
const Site kSites[] = {
    {"HIPK3", 29740, 30839}, {"HIPK3", 29740, 71961}, {"CFLAR", 32898, 32948}, {"CFLAR", 33649, 33731}};

CircleSet CirclesOf(const Site& example) {
    AnnotationModel model;
    if (!LoadAnnotation(model, kAnnotation, AnnotationType::Gtf, example.chrom, ChromosomePurpose::Site)) std::exit(1);
    SitePipelineState pipeline;
    const CurrentSite site{example.chrom, std::to_string(example.start), std::to_string(example.end), example.start,
                           example.end};
    ComputeSiteCircles(pipeline, site, model, AnnotationType::Gtf);
    return SiteCircleSet(pipeline);
}

double ProcessorSeconds() {
    double seconds = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds +=
            usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

struct Timing {
    double wall = 0, processor = 0;
};

// Medians of three timed runs after one untimed run.
Timing Time(const std::vector<CircleSet>& pages, const CirclePagesSettings& settings, const std::string& pdf) {
    std::vector<double> walls, processors;
    for (int run = 0; run < 4; ++run) {
        const double processorBefore = ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        CirclePagesOutcome outcome = DrawCirclePages(pages, settings, pdf, {});
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        if (outcome.status != PagesStatus::Written ||
            outcome.Count(PageStatus::Drawn) != static_cast<int>(pages.size())) {
            std::cerr << "the drawing failed\n";
            std::exit(1);
        }
        if (run == 0) continue;
        walls.push_back(wall.count());
        processors.push_back(ProcessorSeconds() - processorBefore);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(processors.begin(), processors.end());
    return {walls[1], processors[1]};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: circle_pages_bench FOLDER [PAGES]\n";
        return 2;
    }
    std::string folder = fs::absolute(argv[1]).string();
    if (folder.back() != '/') folder += '/';
    const int pageCount = argc == 3 ? std::atoi(argv[2]) : 100;
    fs::create_directories(folder);
    SetWorkspacePath(folder);
    fs::current_path(folder);
    CreateWorkspaceTree();
    fs::remove_all(folder + "R_script/Scripts");  // this build's scripts, not an earlier run's
    if (!CopyWorkspaceResources(TALLOWBY_BIN_DIR "/")) return 1;

    std::vector<CircleSet> sites;
    for (const Site& site : kSites) sites.push_back(CirclesOf(site));
    std::vector<CircleSet> many;
    for (int i = 0; i < pageCount; ++i) many.push_back(sites[i % sites.size()]);

    std::printf("picture  pages  wall (s)  processor (s)  per page of %d (wall / processor)\n", pageCount);
    for (bool twoD : {false, true}) {
        std::ofstream(WorkspaceFile(kCircleFormatFile)) << "Blue\n10_4\t5_5\nunclockwise\nshow_UTR\nno_gene_direction\n"
                                                        << (twoD ? "2D" : "3D") << "\n";
        CirclePagesSettings settings;
        settings.draw.twoD = twoD;
        settings.circleFormatFile = WorkspaceFile(kCircleFormatFile);
        const std::string pdf = folder + "output/circles.pdf";
        const Timing one = Time({sites[0]}, settings, pdf);
        const Timing all = Time(many, settings, pdf);
        const char* picture = twoD ? "2D" : "3D";
        std::printf("%-7s  %5d  %8.2f  %13.2f\n", picture, 1, one.wall, one.processor);
        std::printf("%-7s  %5d  %8.2f  %13.2f  %.3f / %.3f s\n", picture, pageCount, all.wall, all.processor,
                    all.wall / pageCount, all.processor / pageCount);
        std::printf("%-7s  %d pages / 1 page: %.1f x (wall), %.1f x (processor); PDF %.1f MB\n", picture, pageCount,
                    all.wall / one.wall, all.processor / one.processor, fs::file_size(pdf) / 1e6);
    }
    return 0;
}
