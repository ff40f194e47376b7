// tallowby-cli distribution: the distribution tool's Draw: predicted circRNAs and genes per 1 Mb
// bin, the karyotype of the database, and the circos picture of them, as PNG (the default) or SVG.

#include "app/Session.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/PictureOptions.h"
#include "formats/PictureFormat.h"
#include "tools/CircleDistribution.h"

#include <iostream>

namespace tallowby {

namespace {

// Parsed values of distribution, filled by CLI11 while parsing and read once by RunDistribution;
// tool starts as find_circ and the picture as PNG.
struct DistributionOptions {
    std::string database, annotation, predicted, tool = "find_circ";
    PictureChoice picture{PictureFormat::Png};
    AnnotationType type = AnnotationType::Gff3;
    bool chromosomeSet = false;
};

DistributionOptions& Options() {
    static DistributionOptions options;
    return options;
}

int RunDistribution(Session& session) {
    const DistributionOptions& options = Options();
    FormState& state = session.inputs;
    // The fields go into session.inputs first because state.Database() below builds the database
    // from them; without --chromosome-set the database is one FASTA file.
    state.databaseFormat = options.chromosomeSet ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta;
    state.databasePath = options.database;
    state.annotationPath = options.annotation;
    state.annotationType = options.type;
    DistributionRequest request;
    request.predictedPath = options.predicted;
    // When ParsePredictTool gives no tool for the name, the run draws as find_circ.
    request.tool = ParsePredictTool(options.tool).value_or(PredictTool::FindCirc);
    request.annotationPath = state.annotationPath;
    request.annotationType = state.annotationType;
    request.database = state.Database();
    request.toolPaths = state.toolPaths;
    // Stored in the session's formats and then copied into the request, so both hold the same
    // picture choice.
    session.formats.picture = options.picture;
    request.picture = session.formats.picture;
    std::optional<DistributionFiles> files = DrawDistribution(session.tools, session.chromosomeLengths, request);
    if (!files) return 1;
    // One TAB-separated result line per file; the picture line is named by the format
    // DistributionPictureFormat gives for the choice, not by the --format text itself.
    std::cout << "circ\t" << files->circles << "\ngenes\t" << files->genes << "\nkaryotype\t" << files->karyotype
              << '\n'
              << PictureFormatName(DistributionPictureFormat(request.picture)) << '\t' << files->picture << '\n';
    return 0;
}

const CliRegistration kDistribution{[](CLI::App& root, CliRun& chosen) {
    DistributionOptions& options = Options();
    CLI::App* sub = root.add_subcommand(
        "distribution", "Draw the genome-wide distribution of predicted circRNAs beside the genes (circos)");
    sub->add_option("--database", options.database, "Reference FASTA file, or chromosome-set list")
        ->required()
        ->transform(AbsolutePath());
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a list of per-chromosome FASTA files");
    sub->add_option("--annotation", options.annotation, "Gene annotation file")->required()->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--predicted", options.predicted, "The prediction program's output")
        ->required()
        ->transform(AbsolutePath());
    // A name outside these four is a parse error, so main exits with 2 before the workspace
    // starts.
    sub->add_option("--tool", options.tool, "The program that wrote it")
        ->check(CLI::IsMember({"find_circ", "CIRI", "CIRCexplorer", "custom"}));
    AddCircosPictureOptions(*sub, options.picture);
    // Given no WorkspaceUse, the run counts as writing and main holds the workspace lock while it
    // draws.
    sub->callback([&chosen] { chosen = RunDistribution; });
}};

}  // namespace

}  // namespace tallowby
