/*
 * Writes info_seq.txt for the chosen circles of a QueryCircleDrawing, then runs draw_seq.R on it
 * to draw Seq.pdf in the site folder. SequenceDrawInfoText keeps only the drawable circles and
 * writes each query's sequence on the strand its coordinates count on. Its piece lines come from
 * QueryPieceLines, shared with info_seql.txt. RunSequenceDrawing reads that file, so it must
 * follow a successful WriteSequenceDrawInfo, which DrawChosenSequences ensures by
 * short-circuiting.
 */
#include "align/SequenceDrawInfo.h"

#include "align/SequenceInfoFiles.h"
#include "base/Checks.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "site/CircleDrawing.h"
#include "site/RCommandLine.h"

#include <cctype>
#include <optional>

namespace tallowby {

namespace {

// Swaps only upper-case A, C, G and T; anything else, such as N or a gap, comes back as given.
char Complement(char base) {
    switch (base) {
        case 'A':
            return 'T';
        case 'T':
            return 'A';
        case 'C':
            return 'G';
        case 'G':
            return 'C';
        default:
            return base;
    }
}

std::string InfoFilePath(const SiteKey& site) { return SequenceSiteFolder(site) + "/info_seq.txt"; }

}  // namespace

std::string ReverseComplement(const std::string& sequence) {
    std::string reversed(sequence.rbegin(), sequence.rend());
    // Upper-cases before complementing so lower-case input is complemented too: "acgtn" reversed
    // is "ntgca", which becomes "NACGT".
    for (char& base : reversed) base = Complement(static_cast<char>(std::toupper(static_cast<unsigned char>(base))));
    return reversed;
}

std::string SequenceDrawInfoText(const QueryCircleDrawing& drawing) {
    const std::vector<const CircleChain*> circles = DrawableCircles(drawing.circles);
    const SiteKey& site = drawing.site;
    // The count covers drawable circles only, so it matches the blocks that follow; for chr1 from
    // 100 to 250 with two such circles the header is "chr1:100..250" then "2".
    std::string text = Format("%s:%d..%d\n%zu\n", site.chrom.c_str(), site.start, site.end, circles.size());
    for (const CircleChain* circle : circles) {
        // DrawableCircles keeps only circles with head pieces, so front() has a hit; that hit
        // gives the query id and strand.
        const BlastHit& first = circle->headHits.front();
        auto sequence = drawing.sequences.find(first.qseqid);
        // A query without a stored sequence writes an empty line, so every circle block keeps the
        // same number of lines.
        std::string bases = sequence == drawing.sequences.end() ? std::string() : sequence->second;
        if (!first.plusStrand) bases = ReverseComplement(bases);
        text += Format("%s\n%s\n", first.qseqid.c_str(), first.plusStrand ? "+" : "-");
        text += bases + "\n";
        text += Format("%zu\t%zu\n", circle->headHits.size(), circle->tailHits.size());
        text += QueryPieceLines(*circle, drawing.ShiftOf(first.qseqid));
    }
    return text;
}

bool WriteSequenceDrawInfo(const QueryCircleDrawing& drawing) {
    return WriteIntoSiteFolder(drawing.site, "info_seq.txt", SequenceDrawInfoText(drawing));
}

std::string SequencePdfPath(const SiteKey& site) { return SequenceSiteFolder(site) + "/Seq.pdf"; }

bool RunSequenceDrawing(const SiteKey& site, const ToolPathChoice& toolPaths, const PictureSettings& picture) {
    std::optional<std::string> program = ResolveRscript(toolPaths);
    if (!program) return false;
    const std::string script = WorkspaceFile("R_script/Scripts/draw_seq.R");
    const std::string info = InfoFilePath(site);
    const std::string format = WorkspaceFile(kSequenceFormatFile);
    // Stops at the first missing file, in the order script, site folder, info file, format file.
    if (!RequireFile(script, FileHint::None) || !RequireFile(SequenceSiteFolder(site), FileHint::None) ||
        !RequireFile(info, FileHint::None) || !RequireFile(format, FileHint::SequenceFormat))
        return false;
    const std::string pdf = SequencePdfPath(site);
    std::optional<std::string> command = BuildRscriptCommand(*program, {script, info, format, pdf});
    // R runs only after the command was built and picture.txt was written beside the format file.
    return command && WritePictureSettings(picture, format) && RunRDrawing(*command, pdf, picture.choice.format);
}

bool DrawChosenSequences(const QueryCircleDrawing& drawing, const ToolPathChoice& toolPaths,
                         const PictureSettings& picture) {
    return WriteSequenceDrawInfo(drawing) && RunSequenceDrawing(drawing.site, toolPaths, picture);
}

}  // namespace tallowby
