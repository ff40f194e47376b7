#pragma once
// Modes Circle and Linear of the structure window: the chosen queries above the genes, one row
// each, every aligned piece drawn twice, on a grey bar standing for the query (fixed on the screen
// whatever the zoom and pan) and on the genome at the site, with its mismatches and gap runs
// marked. Drawn from the window's scene alone (its SequenceLayer, site and sequence colours); the
// layout is viewer/SequenceLayout.h. The model transform (zoom and pan) must be set already.

#include "viewer/SequenceLayout.h"
#include "viewer/ViewerScene.h"

namespace tallowby {

// Mode Circle: each back-splice read with its head pieces in the head colours and its tail pieces
// in the tail colours; the two junction pieces meet at the junction on the query and reach the
// site's ends on the genome.
void DrawCircleSequences(const ViewerScene& scene);

// Mode Linear: each chain's pieces in the linear colours, each further piece a step lighter when
// the gradient flag was applied.
void DrawLinearSequences(const ViewerScene& scene);

// The marks of one piece on both its drawings: mismatches in black, gaps in white. rowTop and
// barHeight place the row (screen units, see SequenceRows); query places its query.
void DrawVariantMarks(const ViewerScene& scene, double rowTop, double barHeight, const QueryScale& query,
                      const SequencePiece& piece);

}  // namespace tallowby
