#include "align/SequenceSites.h"

#include "align/BestPerQuery.h"
#include "align/HitParsing.h"
#include "align/JunctionClassifier.h"
#include "align/VariantMarks.h"

namespace tallowby {

bool FindSequenceSites(SequenceResults& results, const std::string& hitsPath, const SequenceSiteInputs& inputs,
                       AnnotationModel& model, ReferenceHandle& reference, ChromosomeLengthIndex& lengths) {
    results.ClearSites();
    std::optional<HitGroups> hits = ReadBlastHits(hitsPath, results.querySequences);
    if (!hits) return false;
    results.hitsByQueryChrom = std::move(*hits);
    ChainHits(results, inputs.blastOverlapAdjust);
    if (!PlaceCircleJunctions(results, inputs, model, reference, lengths)) return false;
    MarkAllVariants(results);
    KeepBestPerQuery(results);
    return true;
}

}  // namespace tallowby
