/*
 * Checks a site against a chromosome's length, taken from the sequence a reference handle holds or
 * from the length index. A chromosome that cannot be found gives the "doesn't exist" notice and
 * ends the check. Otherwise the length goes to one shared rule.
 */
#include "genome/ReferenceChecks.h"

#include "base/Messages.h"
#include "base/Text.h"

namespace tallowby {

namespace {

void ReportMissingChromosome(const std::string& chrom) {
    ShowNotice(Format("Input chrom \"%s\" doesn't exist.", chrom.c_str()));
}

// Only end is compared; start appears just in the notice. For a length of 100, an end of 100
// passes and an end of 101 fails.
bool CheckSiteWithin(long long length, const std::string& chrom, int start, int end) {
    if (length >= end) return true;
    ShowNotice(Format("The length of %s is %lld.Input site %s:%d..%d is out of range.", chrom.c_str(), length,
                      chrom.c_str(), start, end));
    return false;
}

}  // namespace

bool CheckSiteInReference(const ReferenceHandle& reference, const std::string& chrom, int start, int end) {
    if (!reference.Holds(chrom)) {
        ReportMissingChromosome(chrom);
        return false;
    }
    // Converted to long long to match the length passed on from the index.
    return CheckSiteWithin(static_cast<long long>(reference.sequence.size()), chrom, start, end);
}

bool CheckSiteInLengthIndex(const ChromosomeLengthIndex& lengths, const std::string& databasePath,
                            const std::string& chrom, int start, int end) {
    std::optional<int> length = lengths.Find(databasePath, chrom);
    if (!length) {
        ReportMissingChromosome(chrom);
        return false;
    }
    return CheckSiteWithin(*length, chrom, start, end);
}

SpliceEdge CheckSpliceEdge(const ReferenceHandle& reference, const std::string& chrom, int start, int end) {
    if (!reference.Holds(chrom)) {
        ReportMissingChromosome(chrom);
        return SpliceEdge::None;
    }
    return SpliceEdgeOf(reference.sequence.size(), start, end);
}

// For a length of 100, start 1 is below 2, and end 98 gives 98 + 2 = 100 >= 100, so the result is
// Both.
SpliceEdge SpliceEdgeOf(size_t length, int start, int end) {
    bool startAtEdge = start < 2;
    // Widened before adding, so end + 2 cannot overflow int.
    bool endAtEdge = static_cast<long long>(end) + 2 >= static_cast<long long>(length);
    if (startAtEdge) return endAtEdge ? SpliceEdge::Both : SpliceEdge::Start;
    return endAtEdge ? SpliceEdge::End : SpliceEdge::None;
}

}  // namespace tallowby
