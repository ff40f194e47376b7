#pragma once
// What a viewer window is opened with, taken from the records the forms keep: the switches the
// linear format form applied, the colours the format forms left, the chromosome lengths the
// reference store measured. The callers of the open functions (the forms' launch, the CLI) use
// these; the windows and pictures never read the records themselves.

#include "viewer/ViewerScene.h"

#include <string>

namespace tallowby {

// The applied switches of the linear format form.
[[nodiscard]] LinearSwitches AppliedLinearSwitches();

// The gene and sequence colours as the format forms left them, each set that is still empty
// filled with its defaults; with singleColour the sequence colours lose their gradients.
[[nodiscard]] ViewerColourSets ViewerColoursInForce(bool singleColour);

// The length of chrom in databasePath as the length index holds it, 0 when it does not. Only
// read: an invented 0 entry would later pass for a measured chromosome.
[[nodiscard]] int IndexedChromosomeLength(const std::string& databasePath, const std::string& chrom);

}  // namespace tallowby
