/*
 * Holds one search's results. FileCircle names each circle by the chromosome of its first head hit
 * and a running serial, so ids never repeat and sort by chromosome, then filing. ClearSites resets
 * that serial along with the containers.
 */
#include "align/SequenceResults.h"

namespace tallowby {

CircleId SequenceResults::FileCircle(CircleChain circle) {
    CircleId id{circle.headHits.front().sseqid, circlesFiled++};
    circles.emplace(id, std::move(circle));
    return id;
}

void SequenceResults::ClearSites() {
    hitsByQueryChrom.clear();
    circles.clear();
    circlesFiled = 0;
    linearSites.clear();
    circleSites.clear();
    junctionShifts.clear();
    siteJunctions.clear();
}

std::vector<std::string> CircleChromosomes(const SequenceResults& results) {
    std::vector<std::string> chroms;
    for (const auto& [id, circle] : results.circles)
        if (chroms.empty() || chroms.back() != id.chrom) chroms.push_back(id.chrom);
    return chroms;
}

}  // namespace tallowby
