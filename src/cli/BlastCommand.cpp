// tallowby-cli blast: FASTA queries searched against a BLAST database built by index, as the
// "Blast" form searches them, with the form's lists as the allowed values.

#include "align/BlastQuery.h"
#include "align/BlastSearch.h"
#include "align/BlastSettingsLists.h"
#include "app/Session.h"
#include "cli/CliCommands.h"

#include <iostream>
#include <string>
#include <vector>

namespace tallowby {

namespace {

// CLI11 fills this while parsing and RunBlast reads it afterwards; the settings start at
// BlastSettings' defaults, which --help shows through capture_default_str.
struct BlastOptions {
    std::string database, query;
    BlastSettings settings;
    bool chromosomeSet = false;
};

// One static instance, so the options bound at registration still exist when the chosen run reads
// them.
BlastOptions& Options() {
    static BlastOptions options;
    return options;
}

// Returns 0 only when the search is Done and stdout is still good. A Stopped search prints nothing
// and returns 1; any other status prints the result path and still returns 1.
int RunBlast(Session& session) {
    const BlastOptions& options = Options();
    std::optional<std::string> query = ReadQueryFile(options.query);
    if (!query) return 1;
    FormState& state = session.inputs;
    // The session's form state is filled as the Blast form fills it, so state.Database() and the
    // stored query text match an interactive run.
    ChooseDatabaseFormat(state, options.chromosomeSet ? DatabaseFormat::ChromosomeSet : DatabaseFormat::SingleFasta);
    state.databasePath = options.database;
    session.blastQuery.blastQueryText = *query;
    BlastStatus status = SearchBlast({*query, state.Database(), state.toolPaths, options.settings});
    if (status == BlastStatus::Stopped) return 1;
    std::cout << "result\t" << BlastResultPath() << '\n';
    std::cout.flush();
    return status == BlastStatus::Done && std::cout.good() ? 0 : 1;
}

// The list's entries are copied into strings for CLI::IsMember, so any value outside the form's
// list is refused while parsing.
CLI::Validator MemberOf(const BlastChoiceList& choices) {
    return CLI::IsMember(std::vector<std::string>(choices.entries.begin(), choices.entries.end()));
}

const CliRegistration kBlast{[](CLI::App& root, CliRun& chosen) {
    BlastOptions& options = Options();
    CLI::App* sub = root.add_subcommand("blast", "Search FASTA queries against a BLAST database of the reference");
    sub->add_option("--database", options.database, "The database: a FASTA file indexed by index, or its set's list")
        ->required()
        ->transform(AbsolutePath());
    sub->add_option("--query", options.query, "FASTA file of the queries")->required()->transform(AbsolutePath());
    sub->add_option("--evalue", options.settings.evalue, "Expect threshold")
        ->check(MemberOf(kExpectThresholds))
        ->capture_default_str();
    sub->add_option("--max", options.settings.number, "Max number reported")
        ->check(MemberOf(kMaxNumbersReported))
        ->capture_default_str();
    sub->add_option("--penalty", options.settings.penalty, "Mismatch penalty")
        ->check(MemberOf(kPenalties))
        ->capture_default_str();
    sub->add_flag("--chromosome-set", options.chromosomeSet, "The database is a chromosome-set list");
    // This only records which run to make; the search happens when the caller invokes `chosen`.
    sub->callback([&chosen] { chosen = RunBlast; });
}};

}  // namespace

}  // namespace tallowby
