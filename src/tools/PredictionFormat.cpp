/*
 * Guesses a prediction file's tool from its first lines. RecognisePredictionFormat feeds lines to
 * PredictionFormatGuess until Take settles. Empty, "track" and "browser" lines, and "#" lines
 * other than find_circ's header, are passed over. A CIRI or find_circ header decides at once. The
 * first other line is matched against each tool's column shape in a fixed order.
 */
#include "tools/PredictionFormat.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/AnnotationColumns.h"
#include "genome/ChromosomeNames.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "tools/PredictionLines.h"

namespace tallowby {

namespace {

bool IsWholeNumber(std::optional<std::string_view> field) { return field && Coordinate(*field, 0).has_value(); }

// BED12's block sizes and starts: numbers with commas between and after them.
bool IsNumberList(std::optional<std::string_view> field) {
    // Empty text fails, while "," alone passes.
    if (!field || field->empty()) return false;
    for (char c : *field)
        if (c != ',' && (c < '0' || c > '9')) return false;
    return true;
}

bool HasCategory(std::string_view line) {
    size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos) return false;
    std::string_view last = line.substr(tab + 1);
    // A substring test: "CIRCULAR,LINEAR" and "LINEAR_UNKNOWN" both count.
    return last.find("CIRCULAR") != std::string_view::npos || last.find("LINEAR") != std::string_view::npos;
}

std::optional<PredictTool> ToolOfJunctionLine(std::string_view line) {
    const size_t fields = FieldCount(line);
    auto field = [&](size_t index) { return PredictionField(line, index); };
    // Order matters, since a line can fit several shapes: a CIRCexplorer line has the numbers Bed
    // looks for, but its 13 or more fields exceed Bed's limit of 12. field(0) always exists.
    if (fields >= 9 && field(2) == "circRNA" && IsWholeNumber(field(3)) && IsWholeNumber(field(4)))
        return PredictTool::CiriQuant;
    if (fields >= 11 && field(0)->find('|') != std::string_view::npos && IsWholeNumber(field(2)) &&
        IsWholeNumber(field(3)))
        return PredictTool::Ciri;
    // Tried before Bed, which would also take a find_circ line of up to 12 fields.
    if (fields >= 6 && HasCategory(line) && IsWholeNumber(field(1)) && IsWholeNumber(field(2)))
        return PredictTool::FindCirc;
    if (fields >= 13 && IsWholeNumber(field(1)) && IsWholeNumber(field(2)) && IsWholeNumber(field(9)) &&
        IsNumberList(field(10)) && IsNumberList(field(11)) && IsWholeNumber(field(12)))
        return PredictTool::CircExplorer;
    if (fields >= 3 && fields <= 12 && IsWholeNumber(field(1)) && IsWholeNumber(field(2))) return PredictTool::Bed;
    return std::nullopt;
}

}  // namespace

bool PredictionFormatGuess::Take(std::string_view line) {
    // Returning false leaves tool_ as it was and asks for the next line.
    if (line.empty() || line.starts_with("track") || line.starts_with("browser")) return false;
    if (line.starts_with("circRNA_ID\t")) {
        tool_ = PredictTool::Ciri;
        return true;
    }
    if (line.starts_with('#')) {
        FindCircCategories header;
        // A "#" line other than find_circ's header settles nothing.
        if (!header.LearnHeader(line)) return false;
        tool_ = PredictTool::FindCirc;
        return true;
    }
    // This settles even when no shape fits, leaving tool_ empty.
    tool_ = ToolOfJunctionLine(line);
    return true;
}

std::optional<PredictTool> RecognisePredictionFormat(const std::string& path) {
    LineReader lines(1 << 16);
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return std::nullopt;
    }
    PredictionFormatGuess guess;
    bool settled = false;
    for (std::string_view line; !settled && lines.Next(line);) settled = guess.Take(line);
    // Once settled the rest of the file is left unread, so only a search that reached the end
    // checks the read for errors.
    if (!settled && !CheckReadWhole(path, lines.Source())) return std::nullopt;
    if (guess.Tool()) return guess.Tool();
    ShowError(
        Format("The predicted circle file %s fits none of the formats read: find_circ's sites.bed (a \"# chrom\" "
               "header or a last column of CIRCULAR or LINEAR categories), CIRI2's table (a header starting "
               "\"circRNA_ID\"), CIRCexplorer's circularRNA_known.txt (BED12 with the reads in column 13), "
               "CIRIquant's GTF (circRNA lines) or BED3 to BED12 (chromosome, start, end).",
               PrintableText(path).c_str()));
    return std::nullopt;
}

}  // namespace tallowby
