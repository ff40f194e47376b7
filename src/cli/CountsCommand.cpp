// tallowby-cli counts: the read evidence tables of several samples (`seq --table`) merged into
// count matrices of back-splice reads, linear reads and junction ratios, one column per sample.

#include "app/Session.h"
#include "cli/CliCommands.h"
#include "tools/CountMatrix.h"

#include <iostream>
#include <string>
#include <vector>

namespace tallowby {

namespace {

struct CountsOptions {
    std::string out;
    std::vector<std::string> tables;
};

CountsOptions& Options() {
    static CountsOptions options;
    return options;
}

int RunCounts(Session&) {
    const CountsOptions& options = Options();
    std::optional<CountMatrixFiles> files = WriteCountMatrices(options.tables, options.out);
    if (!files) return 1;
    std::cout << "bsj\t" << files->bsj << "\nfsj\t" << files->fsj << "\nratio\t" << files->ratio << '\n';
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
}

const CliRegistration kCounts{[](CLI::App& root, CliRun& chosen) {
    CountsOptions& options = Options();
    CLI::App* sub = root.add_subcommand(
        "counts",
        "Merge the read evidence tables of samples (seq --table) into PREFIX.bsj.tsv, PREFIX.fsj.tsv and "
        "PREFIX.ratio.tsv, one column per sample");
    sub->add_option("--out", options.out,
                    "Prefix of the three files (a folder in it is made when missing): PREFIX.bsj.tsv ...")
        ->option_text("PREFIX")
        ->required()
        ->check(NotEmpty())
        ->transform(AbsolutePath());
    sub->add_option("tables", options.tables,
                    "One table per sample, plain or gzip-compressed; the sample is named by its file name "
                    "without the extension (S1.tsv and S1.tsv.gz give S1)")
        ->required()
        ->transform(AbsolutePath());
    // Reads its tables and writes beside them, not into the workspace: many runs may go side by side.
    sub->callback([&chosen] { chosen = CliRun(RunCounts, WorkspaceUse::ReadsOnly); });
}};

}  // namespace

}  // namespace tallowby
