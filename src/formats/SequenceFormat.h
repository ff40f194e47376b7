#pragma once
// How aligned query sequences are drawn: the colours of the viewer's sequence pictures, whether the
// linear pieces get lighter piece by piece, and what the R sequence drawings read from the settings
// file R_script/Setting/seq_format.txt. The state lives for the run only; the form "Sequence draw
// format" changes it.
//
// The file has five lines, each ended by a line feed:
//   circle colour name
//   width "_" interval                (the default reads 2_2)
//   "show_mis" | "no_mis"
//   "show_gap" | "no_gap"
//   gene radius

#include <string>
#include <vector>

namespace tallowby {

struct SequenceFormat {
    int seqCircleColourIndex = 10;  // item of SequenceCircleColourNames(): "green_yellow"
    int seqLinearColourIndex = 10;  // item of SequenceLinearColourNames(): "dark green"
    int seqWidthIndex = 1;          // "2"
    int seqIntervalIndex = 2;       // "2"
    int seqGeneRadiusIndex = 3;     // "0.8"
    int showMismatch = 1;
    int showGap = 1;
    int gradientChecked = 0;       // the form's check box
    int gradientLinearColour = 0;  // the applied value the linear sequence picture reads
    // Share of the drawing radius one query ring takes: (width + interval) / 50.
    float sequenceSpaceFraction = 0.08f;
    float sequenceGeneRadius = 0.8f;  // radius within which the site's circles are drawn
};

const std::vector<std::string>& SequenceCircleColourNames();  // fourteen, "Blue" ... "blue_red"
const std::vector<std::string>& SequenceLinearColourNames();  // thirteen, "Blue" ... "light blue"
const std::vector<std::string>& SequenceWidthItems();         // "1" ... "5"
const std::vector<std::string>& SequenceIntervalItems();      // "0" ... "5"
const std::vector<std::string>& GeneRadiusItems();            // "0.5" ... "0.9"

}  // namespace tallowby
