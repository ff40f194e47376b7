#pragma once
// Every drawing setting of a run in one value: the circle, sequence and linear formats the three
// format forms change, and the colour sets the viewer pictures are drawn with. The session keeps one;
// each window copies what it needs when it opens.

#include "formats/CircleFormat.h"
#include "formats/LinearFormat.h"
#include "formats/PictureFormat.h"
#include "formats/SequenceFormat.h"
#include "formats/ViewerColours.h"

namespace tallowby {

struct DrawingFormats {
    CircleFormat circle;
    SequenceFormat sequence;
    LinearFormat linear;
    GeneColourSet geneColours;  // empty until a scheme is applied or a viewer opens
    SeqColourSet seqColours;    // empty until the sequence form builds them or a viewer opens
    PictureChoice picture;      // the file format of the R and circos drawings, never saved
};

}  // namespace tallowby
