#pragma once
// The analyses of the Site Info form on the current site: its sequence, the bases around its ends,
// and the search for an equivalent site on a splice motif or on exon boundaries. What Site Info keeps
// between its steps (SiteInfoState, its reference chromosome) belongs to the caller: the session's
// siteInfo and siteInfoReference.
//
// Use: SiteInfoReference reference{session.siteInfoReference, session.chromosomeLengths};
//      if (auto sites = FindSpliceSites(session.siteInfo, reference, session.site, database)) show(sites->text);

#include "base/Notice.h"
#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "genome/ChromosomeLengthIndex.h"
#include "genome/DatabaseFormat.h"
#include "genome/ReferenceHandle.h"
#include "site/CurrentSite.h"
#include "site/SpliceShift.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct SiteInfoState {
    std::string inputSiteText;  // "Input site: chr1:100..200", heading every result
    int adjustedStart = 0;      // the site the last search proposed
    int adjustedEnd = 0;
};

// Where Site Info reads the site's bases: its own chromosome, kept between its steps (no other
// feature loads into it), and the run's length index, which a load adds to. The form and the CLI
// pass their session's: {session.siteInfoReference, session.chromosomeLengths}.
struct SiteInfoReference {
    ReferenceHandle& chromosome;
    ChromosomeLengthIndex& lengths;
};

// state.inputSiteText := "Input site: %s:%d..%d" of the site.
void RefreshInputSiteText(SiteInfoState& state, const CurrentSite& site);

// Checks the database file and makes the handle hold the site's chromosome, with a status text
// while it reads (nothing is read when it holds it already).
[[nodiscard]] bool LoadSiteReference(SiteInfoReference reference, const CurrentSite& site,
                                     const DatabaseChoice& database);

// Writes output/SiteInfo_result/SiteInfo_seq.txt with the site's bases; its path, or nothing after
// a message (a missing chromosome, a site beyond its end, a failed write).
[[nodiscard]] std::optional<std::string> WriteSiteSequence(SiteInfoReference reference, const CurrentSite& site,
                                                           const DatabaseChoice& database);

struct SpliceSites {
    std::string text;   // the message of Get splicing site
    std::string pairs;  // "AG/GT": the two bases before the start and after the end, "none" at an edge
};

// The two bases before the start and the two after the end of a site within sequence, as stored,
// joined by "/" ("AG/GT"); "none" for an end at the edge (CheckSpliceEdge's rule).
[[nodiscard]] std::string SplicePairs(const std::string& sequence, int start, int end);

// Get splicing site: the two bases before the start and the two after the end, as stored. Refreshes
// the input site text, which heads the message.
[[nodiscard]] std::optional<SpliceSites> FindSpliceSites(SiteInfoState& state, SiteInfoReference reference,
                                                         const CurrentSite& site, const DatabaseChoice& database);

struct SiteSearchResult {
    std::string text;            // the result; with an offer, the notice text that asks for it
    bool offer = false;          // a motif at another shift: the notice asks to move there
    Notice notice;               // with an offer: the text, "Adjust" and NoticeKind::AdjustInputSite
    SpliceShiftResult analysis;  // what the texts were built from
};

// Search: loads the reference and the annotation (into the model), analyses the site, builds the
// texts. An offer is kept in state as the adjusted site, for ApplyAdjustedSite.
[[nodiscard]] std::optional<SiteSearchResult> SearchSiteShift(SiteInfoState& state, SiteInfoReference reference,
                                                              const CurrentSite& site, const DatabaseChoice& database,
                                                              const std::string& annotationPath,
                                                              AnnotationType annotationType, AnnotationModel& model);

// The sites a search found to be equivalent: moves that keep the circle, the splice motif, the exon
// boundaries. Coordinates as the site's (start 0-based).
enum class EquivalentKind { SameCircle, SpliceMotif, ExonBoundary };
// "same-circle", "splice-motif", "exon-boundary": the names the CLI prints.
[[nodiscard]] const char* EquivalentKindName(EquivalentKind kind);

struct EquivalentSite {
    EquivalentKind kind = EquivalentKind::SameCircle;
    int start = 0, end = 0;
    std::string motif;  // splice-motif only
};
[[nodiscard]] std::vector<EquivalentSite> EquivalentSites(const SpliceShiftResult& analysis);

// The user accepted the offer: the site becomes the adjusted one.
void ApplyAdjustedSite(SiteInfoState& state, CurrentSite& site);

}  // namespace tallowby
