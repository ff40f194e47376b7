#include "align/SequenceSites.h"

#include "align/BestPerQuery.h"
#include "align/HitParsing.h"
#include "align/JunctionClassifier.h"
#include "align/VariantMarks.h"

namespace tallowby {

bool FindSequenceSites(SequenceResults& results, const std::string& hitsPath, const SequenceSiteInputs& inputs,
                       AnnotationModel& model, ReferenceHandle& reference, ChromosomeLengthIndex& lengths) {
    results.ClearSites();
    if (!ReadBlastHits(results, hitsPath)) return false;
    ChainHits(results, model, inputs.blastOverlapAdjust);
    if (!PlaceCircleJunctions(results, inputs, model, reference, lengths)) return false;
    MarkAllVariants(results);
    KeepBestPerQuery(results);
    return true;
}

}  // namespace tallowby
