// tallowby-cli circles: the circRNA table of a whole prediction file (circles.tsv, circles.bed,
// circles.gtf and, with a database, circles.fa), made as the form makes it, without a question.

#include "app/Session.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/PictureOptions.h"
#include "formats/CircleFormatAdopt.h"
#include "site/SiteDraw.h"
#include "tools/CircleTable.h"
#include "tools/CircleTablePages.h"

#include <iostream>

namespace tallowby {

namespace {

// draw 0 skips the PDF entirely; an empty database leaves request.database unset.
struct CirclesOptions {
    std::string annotation, predicted, tool, database, out;
    AnnotationType type = AnnotationType::Gff3;
    bool chromosomeSet = false;
    double minReads = 0;
    size_t draw = 0;
    PictureOptions picture;
};

// One static instance, so the options bound at registration are still there when RunCircles and
// DrawPages read them.
CirclesOptions& Options() {
    static CirclesOptions options;
    return options;
}

// circles.pdf beside the table: the junctions with most reads, each page as `site` draws its site.
bool DrawPages(Session& session, const CircleTableFiles& files) {
    const CirclesOptions& options = Options();
    AdoptCircleFormatFile(WorkspaceFile(kCircleFormatFile), session.formats.circle);
    ApplyPictureOptions(options.picture, session.formats);
    const TablePagesRequest request{
        files.table,
        options.annotation,
        options.type,
        options.draw,
        {SiteDrawSettings(session.formats, session.inputs.toolPaths), WorkspaceFile(kCircleFormatFile)},
        files.folder + "circles.pdf"};
    // Fails only when nothing was drawn or the PDF was not written; pages that did not fit or
    // failed still count as success and are just counted.
    std::optional<CirclePagesOutcome> drawn = DrawTablePages(request, {});
    if (!drawn || drawn->status != PagesStatus::Written) return false;
    const int notDrawn = drawn->Count(PageStatus::DoesNotFit) + drawn->Count(PageStatus::Failed);
    // For example, with 2 pages that did not fit and 1 that failed out of 20, the line reads "3 of
    // 20 pages ...".
    if (notDrawn > 0)
        SetStatusText(
            Format("%d of %zu pages say why their junction could not be drawn.", notDrawn, drawn->pages.size()));
    // Each extra picture is printed as its format name, a TAB and its path, one per line.
    for (const std::string& picture : drawn->pictures)
        std::cout << PictureFormatName(session.formats.picture.format) << '\t' << picture << '\n';
    return true;
}

// Returns 1 unless the table is written; a drawing failure also returns 1, after the file lines
// have already been printed.
int RunCircles(Session& session) {
    const CirclesOptions& options = Options();
    FormState& state = session.inputs;
    state.annotationPath = options.annotation;
    state.annotationType = options.type;
    CircleTableRequest request;
    request.predictedPath = options.predicted;
    request.tool = ParsePredictTool(options.tool);
    request.annotationPath = options.annotation;
    request.annotationType = options.type;
    // The database and its format are set only when --database is given, so runs without it leave
    // request.database unset.
    if (!options.database.empty()) {
        state.databasePath = options.database;
        state.databaseFormat = options.chromosomeSet ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta;
        request.database = state.Database();
    }
    request.outputFolder = options.out;
    request.minReads = options.minReads;
    const CircleTableRun run = MakeCircleTable(request);
    if (run.outcome != TableOutcome::Written) return 1;
    // The outputs are printed as name TAB path lines, with fasta only when a FASTA file was
    // written.
    std::cout << "table\t" << run.files.table << "\nbed\t" << run.files.bed << "\ngtf\t" << run.files.gtf << '\n';
    if (!run.files.fasta.empty()) std::cout << "fasta\t" << run.files.fasta << '\n';
    if (options.draw > 0 && !DrawPages(session, run.files)) return 1;
    return 0;
}

const CliRegistration kCircles{[](CLI::App& root, CliRun& chosen) {
    CirclesOptions& options = Options();
    CLI::App* sub = root.add_subcommand(
        "circles", "Write the isoform circles of every junction of a prediction file as a table, BED12, GTF and FASTA");
    sub->add_option("--annotation", options.annotation, "Gene annotation file")->required()->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--predicted", options.predicted, "The prediction program's output")
        ->required()
        ->transform(AbsolutePath());
    // Any name outside this list is refused while the command line is read.
    sub->add_option("--tool", options.tool, "The program that wrote it (recognised from the file when left out)")
        ->check(CLI::IsMember({"find_circ", "CIRI", "CIRCexplorer", "CIRIquant", "bed"}));
    sub->add_option("--database", options.database,
                    "Reference FASTA file, or chromosome-set list: splice motifs and circles.fa")
        ->transform(AbsolutePath());
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a list of per-chromosome FASTA files");
    // NotEmpty runs before the transform, so an empty --out is refused before AbsolutePath sees
    // it.
    sub->add_option("--out", options.out, "Output folder (default: output/circles/NAME/ of the workspace)")
        ->option_text("DIR")
        ->check(NotEmpty())
        ->transform(AbsolutePath());
    // A negative read count is refused while parsing.
    sub->add_option("--min-reads", options.minReads, "Leave out junctions with fewer reads (or none given)")
        ->check(CLI::NonNegativeNumber);
    sub->add_option("--draw", options.draw,
                    "Draw the N junctions with most reads into circles.pdf, each page as `site` draws its site")
        ->option_text("N");
    AddPictureOptions(*sub, options.picture, true);
    // This only records which run to make; MakeCircleTable runs when the caller invokes `chosen`.
    sub->callback([&chosen] { chosen = RunCircles; });
}};

}  // namespace

}  // namespace tallowby
