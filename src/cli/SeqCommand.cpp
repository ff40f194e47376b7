// tallowby-cli seq: the sequence search of the Draw sequence form on a query file, printing the
// circle and linear sites found and the queries that reached none.

#include "align/BlastQuery.h"
#include "align/GivenHits.h"
#include "align/SampleTable.h"
#include "align/SequenceDraw.h"
#include "app/Session.h"
#include "base/Checks.h"
#include "base/Text.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/SeqDrawings.h"
#include "genome/AnnotationType.h"
#include "viewer/ViewerKeys.h"

#include <iostream>
#include <set>
#include <string>

namespace tallowby {

namespace {

// Parsed values of seq, read once by RunSeq; an empty string means the option was not given.
struct SeqOptions {
    std::string database, annotation, query;
    std::string table;                   // the sample's read evidence per circle site; "" for none
    std::string hitsOut;                 // blastn's output saved here, and nothing more done; "" for a full search
    std::vector<std::string> givenHits;  // blastn's outputs of earlier searches of these reads, used instead
    AnnotationType type = AnnotationType::Gff3;
    bool chromosomeSet = false;
    int threads = 0;  // 0: one blastn run per core
    // How far apart on the genome a read's pieces may lie and still be chained; 20000 unless
    // --max-span.
    int maxSpan = 20000;
    SeqDrawingOptions drawings;
};

SeqOptions& Options() {
    static SeqOptions options;
    return options;
}

// A site as CHROM:START..END, e.g. chromosome chr1 from 100 to 250 gives chr1:100..250.
std::string SiteText(const SiteKey& key) { return Format("%s:%d..%d", key.chrom.c_str(), key.start, key.end); }

// Prints a circle line for each circle id at each site, a linear line for each hit chain, then a
// none line for each query that neither printed; reported collects the printed queries so that
// none lines leave them out.
void PrintSites(const SequenceResults& results) {
    std::set<std::string> reported;
    for (const auto& [key, ids] : results.circleSites) {
        for (const CircleId& id : ids) {
            // A circle is named by the query of its first head hit; the site's ids are keys of
            // results.circles.
            const std::string& query = results.circles.at(id).headHits[0].qseqid;
            // Shifts are keyed by site and query together; a pair with no entry prints a shift of
            // 0.
            auto shift = results.junctionShifts.find({key, query});
            std::cout << "circle\t" << SiteText(key) << '\t' << query << '\t'
                      << (shift == results.junctionShifts.end() ? 0 : shift->second) << '\n';
            reported.insert(query);
        }
    }
    for (const auto& [key, chains] : results.linearSites)
        for (const HitChain& chain : chains) {
            std::cout << "linear\t" << SiteText(key) << '\t' << chain[0].qseqid << '\n';
            reported.insert(chain[0].qseqid);
        }
    for (const auto& [query, sequence] : results.querySequences)
        if (!reported.count(query)) std::cout << "none\t" << query << '\n';
}

// Only the blastn step: SearchHitsOnly saves the hits to hitsPath, and the one result line names
// that file.
int SaveHitsOnly(Session& session, const SequenceBlastRequest& request, const std::string& hitsPath) {
    if (!SearchHitsOnly(session.sequenceResults, request, hitsPath)) return 1;
    std::cout << "hits\t" << hitsPath << '\n';
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}

int RunSeq(Session& session) {
    const SeqOptions& options = Options();
    // A result that could not be saved would waste the whole search: refused before it starts.
    for (const std::string* output : {&options.table, &options.hitsOut})
        if (!output->empty() && !CheckOutputFile(*output)) return 1;
    // An unreadable query file stops the run before any database or search set-up.
    std::optional<std::string> queryText = ReadQueryFile(options.query);
    if (!queryText) return 1;
    session.inputs.databaseFormat = options.chromosomeSet ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta;
    session.inputs.databasePath = options.database;
    session.inputs.annotationPath = options.annotation;
    session.inputs.annotationType = options.type;
    // 0 here leaves blastn at one run per core.
    session.inputs.toolPaths.blastThreads = options.threads;
    SequenceDrawRequest request;
    // The blast part is filled first because --hits-out needs only it and returns before the
    // annotation fields are set.
    request.blast = {*queryText, session.inputs.Database(), session.inputs.toolPaths, options.query, options.givenHits};
    if (!options.hitsOut.empty()) return SaveHitsOnly(session, request.blast, options.hitsOut);
    request.annotationPath = options.annotation;
    request.annotationType = options.type;
    request.blastOverlapAdjust = session.inputs.blastOverlapAdjust;
    request.reach = options.maxSpan;
    // Fills the session's sequence results, annotation and reference, which PrintSites, the table
    // and the drawings below all read.
    if (!DrawSequenceQueries(session.sequenceResults, session.sequenceAnnotation, session.sequenceReference,
                             session.chromosomeLengths, request))
        return 1;
    PrintSites(session.sequenceResults);
    if (!options.table.empty()) {
        // The table comes after the site lines, so a failing table still leaves them on stdout but
        // ends the run with 1.
        if (!WriteSampleTable(session.sequenceResults, {options.annotation, options.type}, options.table)) return 1;
        std::cout << "table\t" << options.table << '\n';
    }
    // Drawings run last; their status becomes the exit status unless a write to stdout failed.
    int status = RunSeqDrawings(session, options.drawings);
    std::cout.flush();
    return std::cout.good() ? status : 1;
}

const CliRegistration kSeq{[](CLI::App& root, CliRun& chosen) {
    SeqOptions& options = Options();
    CLI::App* sub = root.add_subcommand("seq", "Find the back-splice and linear junctions of query reads with blastn");
    sub->add_option("--database", options.database,
                    "BLAST database: the FASTA file it was built from, or a chromosome-set list")
        ->required()
        ->transform(AbsolutePath());
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a list of per-chromosome FASTA files");
    CLI::Option* annotation =
        sub->add_option("--annotation", options.annotation, "Gene annotation file (not needed with --hits-out)")
            ->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--query", options.query, "The query reads: FASTA or FASTQ, plain or gzip-compressed")
        ->required()
        ->transform(AbsolutePath());
    sub->add_option("--table", options.table,
                    "Write the reads per circle site (bsj, fsj, ratio...) as a tab-separated table to this file")
        ->transform(AbsolutePath());
    CLI::Option* hitsOut =
        sub->add_option("--hits-out", options.hitsOut,
                        "Only run blastn and save its output to this file, for a later search with --hits")
            ->transform(AbsolutePath());
    CLI::Option* givenHits = sub->add_option("--hits", options.givenHits,
                                             "Use these files saved by --hits-out (of the query's reads, in any "
                                             "chunks, in their order) instead of running blastn")
                                 ->transform(AbsolutePath());
    // --hits-out saves blastn's output and --hits replaces running it, so the two are refused
    // together.
    hitsOut->excludes(givenHits);
    sub->add_option("--threads", options.threads, "blastn runs side by side (default: one per core)")
        ->check(CLI::Range(1, 1024));
    // Keeps the span at least 1 and at most 1000000000.
    sub->add_option("--max-span", options.maxSpan,
                    "How far apart on the genome a read's pieces may lie to be chained (default: 20000)")
        ->check(CLI::Range(1, 1000000000));
    SeqDrawingOptions& drawings = options.drawings;
    CLI::Option* drawCircle = sub->add_option("--draw-circle", drawings.drawCircle,
                                              "Draw the chosen queries on the circles of this circle position (R)")
                                  ->check(NotEmpty());
    CLI::Option* drawSeq = sub->add_option("--draw-seq", drawings.drawSeq,
                                           "Draw the chosen queries of this circle position as sequences (R)")
                               ->check(NotEmpty());
    CLI::Option* view = sub->add_option("--view", drawings.view, "The viewer picture of the circle or linear tab")
                            ->check(CLI::IsMember({"circle", "linear"}));
    // With 847, at most one of --draw-circle, --draw-seq and --view per run.
    drawCircle->excludes(drawSeq)->excludes(view);
    drawSeq->excludes(view);
    CLI::Option* position =
        sub->add_option("--position", drawings.position, "The position pictured by --view")->check(NotEmpty());
    CLI::Option* bmp = sub->add_option("--bmp", drawings.bmp, "The picture --view writes")->transform(AbsolutePath());
    // --view, --position and --bmp come as a set: view needs both others, and each of them needs
    // view.
    view->needs(position)->needs(bmp);
    position->needs(view);
    bmp->needs(view);
    sub->add_option("--ids", drawings.ids, "Query ids to draw, comma-separated (default: every row)");
    // Entry names only make sense for circles drawn by --draw-circle.
    sub->add_option("--isoforms", drawings.isoforms, "With --draw-circle: all, or entry names in order")
        ->needs(drawCircle);
    sub->add_option("--zoom", drawings.zoom, "With --view: up-arrow presses (down-arrow when negative)")
        ->check(CLI::Range(-kMostZoomOutPresses, kMostZoomInPresses))
        ->needs(view);
    sub->add_option("--pan", drawings.pan, "With --view: right-arrow presses (left when negative)")->needs(view);
    sub->add_flag("--text", drawings.text, "Write query_info.txt, each query with its sites");
    // With --hits-out no site search runs, so every option that uses found sites is refused beside
    // it.
    for (CLI::Option* result : {sub->get_option("--table"), drawCircle, drawSeq, view, sub->get_option("--text")})
        hitsOut->excludes(result);
    AddPictureOptions(*sub, drawings.picture, false);
    // Every search that seeks sites needs the annotation; one that only saves blastn's output does not.
    sub->callback([&chosen, annotation, hitsOut] {
        if (annotation->count() == 0 && hitsOut->count() == 0) throw CLI::RequiredError("--annotation");
        // Given no WorkspaceUse, seq counts as writing, so main holds the workspace lock while it
        // runs.
        chosen = RunSeq;
    });
}};

}  // namespace

}  // namespace tallowby
