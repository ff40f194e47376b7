// tallowby-cli index: a reference FASTA file, or a chromosome set, becomes a BLAST database in the
// workspace, as the "Build index" form's Create makes it.

#include "align/BlastIndex.h"
#include "app/Session.h"
#include "cli/CliCommands.h"

#include <iostream>
#include <string>

namespace tallowby {

namespace {

struct IndexOptions {
    std::string source;
    bool chromosomeSet = false;
};

IndexOptions& Options() {
    static IndexOptions options;
    return options;
}

int RunIndex(Session& session) {
    const IndexOptions& options = Options();
    FormState& state = session.inputs;
    ChooseDatabaseFormat(state, options.chromosomeSet ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta);
    std::optional<std::string> path = CreateBlastIndex(options.source, state.databaseFormat, state.toolPaths);
    if (!path) return 1;
    state.databasePath = *path;
    std::cout << "database\t" << *path << '\n';
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}

const CliRegistration kIndex{[](CLI::App& root, CliRun& chosen) {
    IndexOptions& options = Options();
    CLI::App* sub = root.add_subcommand("index", "Build a BLAST database of a reference in the workspace");
    sub->add_option("--database", options.source, "Reference FASTA file, or chromosome-set list")
        ->required()
        ->transform(AbsolutePath());
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a list of per-chromosome FASTA files");
    sub->callback([&chosen] { chosen = RunIndex; });
}};

}  // namespace

}  // namespace tallowby
