#pragma once
// Which program wrote a prediction file, told from its header or its first junction line, for a
// file whose tool the user did not name.
//
//   a header "circRNA_ID\tchr\t..." or a first field "chr:start|end"       CIRI
//   a "# chrom" header, or a last column of CIRCULAR / LINEAR categories    find_circ
//   "circRNA" lines of nine GTF columns                                     CIRIquant
//   BED12 columns with whole reads in column 13                             CIRCexplorer
//   chromosome, start and end in three to twelve columns                    bed

#include "tools/PredictedCircles.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallowby {

// What the lines up to the first junction line tell; nothing when they fit no format (or the file
// has no junction line).
class PredictionFormatGuess {
public:
    // Takes the next line; true once the format is settled (found or not).
    bool Take(std::string_view line);
    [[nodiscard]] std::optional<PredictTool> Tool() const { return tool_; }

private:
    std::optional<PredictTool> tool_;
};

// The tool of the file at path; nothing after the message naming the formats read ("The predicted
// circle file %s fits none of the formats read: ..."), or after a read error.
[[nodiscard]] std::optional<PredictTool> RecognisePredictionFormat(const std::string& path);

}  // namespace tallowby
