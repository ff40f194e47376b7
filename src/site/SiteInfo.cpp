/*
 * Runs Site Info's analyses on the current site against the caller's reference chromosome. Each
 * analysis goes through SiteChromosome, which loads the site's chromosome and checks that the site
 * lies inside it, before reading any bases. The sequence is written to a workspace file, and the
 * splice pairs are the two bases outside each end. The search also loads the annotation and turns
 * AnalyseSpliceShift's result into shift, motif and boundary texts. When it offers a move to a
 * motif, it keeps the adjusted site in the state for ApplyAdjustedSite.
 */
#include "site/SiteInfo.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"
#include "genome/AnnotationLoad.h"
#include "genome/ReferenceChecks.h"
#include "genome/ReferenceReading.h"
#include "site/CurrentSite.h"
#include "site/SpliceShift.h"

#include <cstdlib>

namespace tallowby {

void RefreshInputSiteText(SiteInfoState& state, const CurrentSite& site) {
    // Built from the parsed numbers, not the typed texts.
    state.inputSiteText = Format("Input site: %s:%d..%d", site.siteChrom.c_str(), site.siteStart, site.siteEnd);
}

bool LoadSiteReference(SiteInfoReference reference, const CurrentSite& site, const DatabaseChoice& database) {
    if (!CheckInput(database.path, "database file", InputKind::File)) return false;
    // The status text lasts for the whole load and ends when the function returns.
    StatusWhile reading("reading reference file...");
    return LoadReferenceChromosome(reference.chromosome, reference.lengths, database, site.siteChrom);
}

namespace {
// The site's chromosome, loaded, with the site inside it.
const std::string* SiteChromosome(SiteInfoReference reference, const CurrentSite& site,
                                  const DatabaseChoice& database) {
    // The range check runs only after a successful load; nullptr follows the message of whichever
    // step failed.
    if (!LoadSiteReference(reference, site, database) ||
        !CheckSiteInReference(reference.chromosome, site.siteChrom, site.siteStart, site.siteEnd))
        return nullptr;
    // The pointer points into the handle's own sequence, so it reads that chromosome only while
    // the handle still holds it.
    return &reference.chromosome.sequence;
}

std::string ShiftText(const SpliceShiftResult& r) {
    const char* chrom = r.chrom.c_str();
    // A forward move subtracts from both ends and a backward move adds: forward 3 on 100..200
    // gives 97..197, and backward 3 gives 103..203.
    int forward = r.sameCircleForward, backward = r.sameCircleBackward;
    std::string text = forward >= 1
                           ? Format("The site can be moved forward %dbp to %s:%d..%d and form the same circle.",
                                    forward, chrom, r.start - forward, r.end - forward)
                           : std::string("The site can't be moved forward.");
    text += "\n";
    text += backward >= 1 ? Format("The site can be moved backward %dbp to %s:%d..%d and form the same circle.",
                                   backward, chrom, r.start + backward, r.end + backward)
                          : std::string("The site can't be moved backward.");
    return text;
}

std::string SpliceText(const SpliceShiftResult& r) {
    int n = r.motifShift;
    // An empty motif gives the can't-adjust text, and motifShift is not read.
    if (r.motif.empty()) return "The site can't be adjust to splicing site.";
    if (n == 0) return Format("The site is with splicing site %s.(For strand +)", r.motif.c_str());
    // A positive shift is named backward and added to both ends: 2 on 100..200 gives "backward 2bp
    // to …:102..202", and -2 gives "forward 2bp", 98..198.
    return Format("The site can be moved %s %dbp to %s:%d..%d with splicing site %s.(For strand +)",
                  n > 0 ? "backward" : "forward", std::abs(n), r.chrom.c_str(), r.start + n, r.end + n,
                  r.motif.c_str());
}

std::string BoundaryPart(const AnnotationModel& model, const SpliceShiftResult& r) {
    // When both ends reach exon boundaries with one shift, only this joint text is returned and
    // the separate forward and backward parts are skipped.
    if (r.bothBoundaries) {
        std::string first = BoundaryText(model, r.bothFirstRefs, r.bothFirstKind);
        std::string second = BoundaryText(model, r.bothSecondRefs, r.bothSecondKind);
        int k = r.bothShift;
        if (k == 0)
            return Format("Both start and end site are exon boundary.\nFor start site: %s\nFor end site: %s\n",
                          first.c_str(), second.c_str());
        // Uses the same sign rule as SpliceText: k = -3 on 100..200 reads "3bp forward to
        // …:97..197".
        return Format(
            "Both start and end site could be moved %dbp %s to exon boundary(%s:%d..%d).\nFor start site: "
            "%s\nFor end site: %s\n",
            std::abs(k), k > 0 ? "backward" : "forward", r.chrom.c_str(), r.start + k, r.end + k, first.c_str(),
            second.c_str());
    }
    std::string forward;
    std::string forwardStart = BoundaryText(model, r.forwardStartRefs, r.forwardStartKind);
    std::string forwardEnd = BoundaryText(model, r.forwardEndRefs, r.forwardEndKind);
    // A negative shift gives the can't-move text, 0 means the site already sits on boundaries, and
    // a positive value is the distance forward.
    if (r.forwardBoundaryShift < 0)
        forward = "The site can't be moved forward to exon boundary.";
    else if (r.forwardBoundaryShift == 0)
        forward = Format("The site is exon boundary.\nFor start:  %s\t For end: %s", forwardStart.c_str(),
                         forwardEnd.c_str());
    else
        forward = Format("The site can be moved %dbp forward to exon boundary.\nFor start:  %s\t For end: %s",
                         r.forwardBoundaryShift, forwardStart.c_str(), forwardEnd.c_str());
    std::string backward;
    // A backward shift of 0 leaves this part empty, so the already-on-boundary case is reported
    // once, in the forward part.
    if (r.backwardBoundaryShift < 0)
        backward = "The site can't be moved backward to exon boundary";
    else if (r.backwardBoundaryShift > 0)
        backward =
            Format("The site can be moved %dbp backward to exon boundary.\nFor start:  %s\t For end: %s",
                   r.backwardBoundaryShift, BoundaryText(model, r.backwardStartRefs, r.backwardStartKind).c_str(),
                   BoundaryText(model, r.backwardEndRefs, r.backwardEndKind).c_str());
    return forward + "\n" + backward;
}
}  // namespace

std::optional<std::string> WriteSiteSequence(SiteInfoReference reference, const CurrentSite& site,
                                             const DatabaseChoice& database) {
    const std::string* sequence = SiteChromosome(reference, site, database);
    if (!sequence) return std::nullopt;
    std::string path = WorkspaceFile("output/SiteInfo_result/SiteInfo_seq.txt");
    std::string text = Format(">%s_%d_%d\n", site.siteChrom.c_str(), site.siteStart, site.siteEnd);
    // The site's bases are the 0-based indexes [siteStart, siteEnd): site 100..200 writes the 100
    // characters at indexes 100 to 199. SiteChromosome has already checked that this range is
    // inside the sequence.
    text.append(*sequence, static_cast<size_t>(site.siteStart), static_cast<size_t>(site.siteEnd - site.siteStart));
    text += '\n';
    // The message comes from ReportWriteFailure, and no path is returned, so the caller shows
    // none.
    if (!WriteWholeFile(path, text)) {
        ReportWriteFailure(path);
        return std::nullopt;
    }
    return path;
}

std::optional<SpliceSites> FindSpliceSites(SiteInfoState& state, SiteInfoReference reference, const CurrentSite& site,
                                           const DatabaseChoice& database) {
    const std::string* sequence = SiteChromosome(reference, site, database);
    if (!sequence) return std::nullopt;
    const SpliceEdge edge = CheckSpliceEdge(reference.chromosome, site.siteChrom, site.siteStart, site.siteEnd);
    const std::string pairs = SplicePairs(*sequence, site.siteStart, site.siteEnd);
    // SplicePairs always joins its two parts with a '/', so both substrings below stay in range.
    const size_t slash = pairs.find('/');
    const char* edgeText =
        edge == SpliceEdge::Start  ? "\nThe start site is on the edge of the chrom without splicing site\n"
        : edge == SpliceEdge::End  ? "\nThe end site is on the edge of the chrom without splicing site\n"
        : edge == SpliceEdge::Both ? "\nThe start and end site is on the edge of the chrom without splicing site\n"
                                   : "";
    // The input-site text is refreshed first so the message heads with this site, not an earlier
    // one.
    RefreshInputSiteText(state, site);
    return SpliceSites{Format("%s\nFor strand(+):%sThe splicing site is %s/%s", state.inputSiteText.c_str(), edgeText,
                              pairs.substr(0, slash).c_str(), pairs.substr(slash + 1).c_str()),
                       pairs};
}

std::string SplicePairs(const std::string& sequence, int start, int end) {
    const SpliceEdge edge = SpliceEdgeOf(sequence.size(), start, end);
    // A start beyond the sequence has no bases before it to read either.
    const bool startAtEdge =
        edge == SpliceEdge::Start || edge == SpliceEdge::Both || static_cast<size_t>(start) > sequence.size();
    const bool endAtEdge = edge == SpliceEdge::End || edge == SpliceEdge::Both;
    // The start pair reads indexes start-2 and start-1, and the end pair reads end and end+1; for
    // 100..200 that is 98–99 and 200–201.
    std::string startPair = startAtEdge ? "none" : sequence.substr(static_cast<size_t>(start - 2), 2);
    std::string endPair = endAtEdge ? "none" : sequence.substr(static_cast<size_t>(end), 2);
    return startPair + "/" + endPair;
}

std::optional<SiteSearchResult> SearchSiteShift(SiteInfoState& state, SiteInfoReference reference,
                                                const CurrentSite& site, const DatabaseChoice& database,
                                                const std::string& annotationPath, AnnotationType annotationType,
                                                AnnotationModel& model) {
    // The annotation file is checked first, so a missing one stops the search before any reference
    // is read.
    if (!CheckInput(annotationPath, "gene annotation file", InputKind::File)) return std::nullopt;
    const std::string* sequence = SiteChromosome(reference, site, database);
    if (!sequence) return std::nullopt;
    {
        // This status text covers only the annotation read; the scope closes before the analysis.
        StatusWhile reading("reading annotation file...");
        if (!LoadAnnotation(model, annotationPath, annotationType, site.siteChrom, ChromosomePurpose::Site))
            return std::nullopt;
    }

    SpliceShiftResult r = AnalyseSpliceShift(model, *sequence, site.siteStart, site.siteEnd, site.siteChrom);
    RefreshInputSiteText(state, site);
    SiteSearchResult result;
    result.analysis = r;
    result.text = Format("%s\n\n%s\n\n%s\n\n%s", state.inputSiteText.c_str(), ShiftText(r).c_str(),
                         SpliceText(r).c_str(), BoundaryPart(model, r).c_str());
    // An offer needs a motif at a nonzero shift, and no offer is made when both ends are already
    // exon boundaries (bothBoundaries with bothShift 0).
    result.offer = !r.motif.empty() && r.motifShift != 0 && (!r.bothBoundaries || r.bothShift != 0);
    if (result.offer) {
        // The adjusted site is the motif shift applied to the analysed site: motifShift -2 on
        // 100..200 keeps 98..198 for ApplyAdjustedSite.
        state.adjustedStart = r.start + r.motifShift;
        state.adjustedEnd = r.end + r.motifShift;
        result.text = Format("%s\n\nDo you want to adjust the site to splicing site(%s:%d..%d)?", result.text.c_str(),
                             r.chrom.c_str(), state.adjustedStart, state.adjustedEnd);
        // The notice carries the whole text, including the closing question.
        result.notice = Notice{result.text, "Adjust", NoticeKind::AdjustInputSite};
    }
    return result;
}

const char* EquivalentKindName(EquivalentKind kind) {
    switch (kind) {
        case EquivalentKind::SameCircle:
            return "same-circle";
        case EquivalentKind::SpliceMotif:
            return "splice-motif";
        case EquivalentKind::ExonBoundary:
            return "exon-boundary";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

// Sites are listed in a fixed order: same-circle forward, same-circle backward, motif, then both
// boundaries. The motif site is listed even when its shift is 0, so it can be the input site
// itself.
std::vector<EquivalentSite> EquivalentSites(const SpliceShiftResult& r) {
    std::vector<EquivalentSite> sites;
    if (r.sameCircleForward >= 1)
        sites.push_back({EquivalentKind::SameCircle, r.start - r.sameCircleForward, r.end - r.sameCircleForward, {}});
    if (r.sameCircleBackward >= 1)
        sites.push_back({EquivalentKind::SameCircle, r.start + r.sameCircleBackward, r.end + r.sameCircleBackward, {}});
    if (!r.motif.empty())
        sites.push_back({EquivalentKind::SpliceMotif, r.start + r.motifShift, r.end + r.motifShift, r.motif});
    // A shift that puts only one end on an exon boundary is no circle between exon boundaries.
    if (r.bothBoundaries)
        sites.push_back({EquivalentKind::ExonBoundary, r.start + r.bothShift, r.end + r.bothShift, {}});
    return sites;
}

void ApplyAdjustedSite(SiteInfoState& state, CurrentSite& site) {
    site.siteStart = state.adjustedStart;
    site.siteEnd = state.adjustedEnd;
    // The texts are rewritten from the numbers so the fields show the adjusted site, and the
    // heading is rebuilt from those texts.
    site.siteStartText = std::to_string(site.siteStart);
    site.siteEndText = std::to_string(site.siteEnd);
    state.inputSiteText =
        Format("Input site: %s:%s..%s", site.siteChrom.c_str(), site.siteStartText.c_str(), site.siteEndText.c_str());
}

}  // namespace tallowby
