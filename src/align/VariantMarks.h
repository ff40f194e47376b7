#pragma once
// The mismatches and gap runs of a hit inside its adjusted span, for the sequence drawings. Offsets
// are 0-based from the hit's qstart (query marks) or sstart (genomic marks); a minus-strand hit's
// aligned texts are reverse-complemented first, so that its marks run along the forward genome as
// its coordinates do. A mismatch reads "A/G" (query letter, subject letter); a gap run's text is the
// letters present on the other side.

#include "align/SequenceResults.h"

namespace tallowby {

[[nodiscard]] BlastHit MarkVariants(BlastHit hit);

// MarkVariants on every hit of every linear chain and every circle.
void MarkAllVariants(SequenceResults& results);

}  // namespace tallowby
