// tallowby-cli chrom-length (or chrom-len): with --chrom, the length of one chromosome as the site
// checks measure it; without it, the chromosome length tool's table of every chromosome ("Get
// Len"), and with --bmp its chart as the viewer draws it (--png: the same with the lengths written).

#include "app/Session.h"
#include "base/Checks.h"
#include "cli/CliCommands.h"
#include "cli/ViewerPictureOptions.h"
#include "genome/ReferenceReading.h"
#include "tools/ChromosomeLengths.h"
#include "viewer/ViewerCapture.h"
#include "viewer/ViewerInputs.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace tallowby {

namespace {

// An empty chrom selects the table over a single length; bmp and png stay empty unless given.
struct ChromLengthOptions {
    std::string database, chrom, bmp, png;
    bool chromosomeSet = false;
};

// One static instance outlives the registration lambda, so the bound options are still there when
// RunChromLength reads them.
ChromLengthOptions& Options() {
    static ChromLengthOptions options;
    return options;
}

// The database is checked as a file first. The Find result is dereferenced on the basis that a
// true return from EnsureChromosomeLength left an entry for this database and chromosome.
int PrintOneLength(Session& session, const ChromLengthOptions& options) {
    if (!CheckInput(options.database, "database file", InputKind::File)) return 1;
    if (!EnsureChromosomeLength(session.chromosomeLengths, session.inputs.Database(), options.chrom)) return 1;
    std::cout << *session.chromosomeLengths.Find(options.database, options.chrom) << '\n';
    return 0;
}

// The table is made first, and chromListCache is then looked up by options.database; at throws
// std::out_of_range if there is no entry under that key.
int PrintTable(Session& session, const ChromLengthOptions& options) {
    std::optional<std::string> table =
        GetChromosomeLengthTable(session.tools, session.chromosomeLengths, session.inputs.Database());
    if (!table) return 1;
    // The chart's gene colour comes from the colours in force, single-colour or not as the linear
    // switches set it.
    const bool singleColour = AppliedLinearSwitches(session.formats.linear).singleColour;
    ChromLengthViewerInput chart{session.tools.chromListCache.at(options.database),
                                 ViewerColoursInForce(session.formats, singleColour).gene};
    // Each picture is captured from its own request, and a failed capture returns 1 before the
    // table is printed.
    if (!options.bmp.empty()) {
        ViewerCaptureRequest request;
        request.window = chart;
        request.bmpPath = options.bmp;
        if (!CaptureViewerPicture(request).written) return 1;
    }
    // The PNG is the chart for a paper or a slide: it carries the lengths the window leaves out.
    if (!options.png.empty()) {
        ViewerCaptureRequest request;
        // This is set after the BMP is captured, so only the PNG carries length labels.
        chart.lengthLabels = true;
        request.window = chart;
        request.pngPath = options.png;
        if (!CaptureViewerPicture(request).written) return 1;
    }
    // The written table is echoed to stdout whole, then a "table" TAB path line gives its
    // location.
    std::ifstream written(*table, std::ios::binary);
    std::ostringstream text;
    text << written.rdbuf();
    std::cout << text.str() << "table\t" << *table << '\n';
    return 0;
}

int RunChromLength(Session& session) {
    const ChromLengthOptions& options = Options();
    // The inputs are set as the form sets them, before either branch reads
    // session.inputs.Database().
    session.inputs.databaseFormat = options.chromosomeSet ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta;
    session.inputs.databasePath = options.database;
    const int status = options.chrom.empty() ? PrintTable(session, options) : PrintOneLength(session, options);
    std::cout.flush();
    // A branch that succeeded still returns 1 when stdout has gone bad; a failed branch keeps its
    // own status.
    return status == 0 && !std::cout.good() ? 1 : status;
}

const CliRegistration kChromLength{[](CLI::App& root, CliRun& chosen) {
    ChromLengthOptions& options = Options();
    CLI::App* sub = root.add_subcommand(
        "chrom-length", "Print the length of one chromosome, or list (and chart) every chromosome of a reference");
    // Both names run the same subcommand.
    sub->alias("chrom-len");
    sub->add_option("--database", options.database, "Reference FASTA file, or chromosome-set list")
        ->required()
        ->transform(AbsolutePath());
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a list of per-chromosome FASTA files");
    CLI::Option* chrom =
        sub->add_option("--chrom", options.chrom, "Chromosome to measure (without it: every chromosome)");
    AddViewerPictureOptions(*sub, options.bmp, options.png, PictureNeed::Optional,
                            "Also the chart of every chromosome (the PNG with their lengths)")
        ->excludes(chrom);
    sub->callback([&chosen] { chosen = RunChromLength; });
}};

}  // namespace

}  // namespace tallowby
