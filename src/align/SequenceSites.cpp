#include "align/SequenceSites.h"

#include "align/BestPerQuery.h"
#include "align/HitParsing.h"
#include "align/JunctionClassifier.h"
#include "align/VariantMarks.h"
#include "base/Messages.h"
#include "base/Text.h"

namespace tallowby {

bool FindSequenceSites(SequenceResults& results, const std::string& hitsPath, const SequenceSiteInputs& inputs,
                       AnnotationModel& model, ReferenceHandle& reference, ChromosomeLengthIndex& lengths) {
    results.ClearSites();
    std::optional<HitGroups> hits = ReadBlastHits(hitsPath, results.querySequences);
    if (!hits) return false;
    results.hitsByQueryChrom = std::move(*hits);
    if (size_t cutShort = ChainHits(results, inputs.blastOverlapAdjust))
        SetStatusText(cutShort == 1 ? std::string("1 read had too many hits on one chromosome to try every "
                                                  "combination; only its best hits were chained.")
                                    : Format("%zu reads had too many hits on one chromosome to try every "
                                             "combination; only their best hits were chained.",
                                             cutShort));
    if (!PlaceCircleJunctions(results, inputs, model, reference, lengths)) return false;
    MarkAllVariants(results);
    KeepBestPerQuery(results);
    return true;
}

}  // namespace tallowby
