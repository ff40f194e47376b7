// tallowby-cli site-info: the Site Info form's analyses of a site, in the order sequence, splice
// sites, search. Each message the form would show goes to stderr; stdout has one KEY<TAB>VALUE
// line per result: the sequence file, the splice pairs, each equivalent site, the adjusted site.

#include "app/Session.h"
#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "cli/SiteArgument.h"
#include "genome/AnnotationModel.h"
#include "site/SiteDraw.h"
#include "site/SiteInfo.h"

#include <iostream>

namespace tallowby {

namespace {

// Filled by the CLI11 parser through the references bound in kSiteInfo.
struct SiteInfoOptions {
    std::string database, annotation, site;
    AnnotationType type = AnnotationType::Gff3;
    bool sequence = false, splice = false, search = false;
};

// One function-local instance shared by the registration lambda and RunSiteInfo.
SiteInfoOptions& Options() {
    static SiteInfoOptions options;
    return options;
}

// Writes no newline, so callers can append a motif column before ending the line.
void PrintSite(const char* key, const std::string& chrom, int start, int end) {
    std::cout << key << '\t' << chrom << ':' << start << '-' << end;
}

// Returns false only when the search gives no result; a declined adjustment still counts as
// success.
bool RunSearch(Session& session, CurrentSite& site) {
    const FormState& state = session.inputs;
    std::optional<SiteSearchResult> result =
        SearchSiteShift(session.siteInfo, {session.siteInfoReference, session.chromosomeLengths}, site,
                        state.Database(), state.annotationPath, state.annotationType, session.annotation);
    if (!result) return false;
    // Every equivalent site gets a line, with a third column only when it has a motif.
    for (const EquivalentSite& found : EquivalentSites(result->analysis)) {
        PrintSite(EquivalentKindName(found.kind), site.siteChrom, found.start, found.end);
        if (!found.motif.empty()) std::cout << '\t' << found.motif;
        std::cout << '\n';
    }
    // Without an offer the text is only shown, and the site stays as given.
    if (!result->offer) {
        ShowInformation(result->text);
        return true;
    }
    // The site is changed and the adjusted line printed only when the question is answered yes.
    if (AskQuestion(result->text)) {
        ApplyAdjustedSite(session.siteInfo, site);
        PrintSite("adjusted", site.siteChrom, site.siteStart, site.siteEnd);
        std::cout << '\n';
    }
    return true;
}

// The analyses run in the fixed order sequence, splice, search; the first failure returns 1,
// leaving the lines of the earlier analyses already printed.
int RunSiteInfo(Session& session) {
    const SiteInfoOptions& options = Options();
    std::string chrom, start, end;
    if (!SplitSiteArgument(options.site, chrom, start, end)) return 1;
    session.inputs.databasePath = options.database;
    session.inputs.annotationPath = options.annotation;
    session.inputs.annotationType = options.type;
    CurrentSite& site = session.site;
    StoreSiteFields(site, chrom, start, end);
    // The site is checked once here, before any analysis, so none of them runs on a site that
    // fails the check.
    if (!CheckSite(site.siteChrom, site.siteStartText, site.siteEndText, site.siteStart, site.siteEnd)) return 1;
    // Refreshed after the check, so the input site text matches the stored fields.
    RefreshInputSiteText(session.siteInfo, site);
    const SiteInfoReference reference{session.siteInfoReference, session.chromosomeLengths};
    if (options.sequence) {
        std::optional<std::string> path = WriteSiteSequence(reference, site, session.inputs.Database());
        if (!path) return 1;
        std::cout << "sequence\t" << *path << '\n';
    }
    if (options.splice) {
        std::optional<SpliceSites> sites =
            FindSpliceSites(session.siteInfo, reference, site, session.inputs.Database());
        if (!sites) return 1;
        ShowInformation(sites->text);
        std::cout << "splice\t" << sites->pairs << '\n';
    }
    if (options.search && !RunSearch(session, site)) return 1;
    return 0;
}

// The annotation option is not required, since only --search reads it.
const CliRegistration kSiteInfo{[](CLI::App& root, CliRun& chosen) {
    CLI::App* sub =
        root.add_subcommand("site-info", "A site's sequence, splice sites and the search for its splice motif");
    SiteInfoOptions& options = Options();
    sub->add_option("--database", options.database, "Reference genome (FASTA, or a chromosome-set list)")
        ->required()
        ->transform(AbsolutePath());
    sub->add_option("--annotation", options.annotation, "Gene annotation file (for --search)")
        ->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type);
    sub->add_option("--site", options.site, "The site, CHROM:START-END")->required();
    sub->add_flag("--sequence", options.sequence, "Write the site's sequence to SiteInfo_seq.txt");
    sub->add_flag("--splice", options.splice, "Show the two bases before the start and after the end");
    sub->add_flag("--search", options.search, "Search an equivalent site on a splice motif or exon boundaries");
    sub->callback([&chosen] { chosen = RunSiteInfo; });
}};

}  // namespace

}  // namespace tallowby
