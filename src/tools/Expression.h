#pragma once
// The expression tool: the values of a linear and a fusion (back-splice) expression file on the
// site's chromosome, drawn by the structure viewer in mode Express over the genes around the site.
//
// Expression file: one record a line, chromosome TAB position TAB value (the number the value
// starts with, fractions included; 0 without any), or a bedGraph line: chromosome TAB 0-based start
// TAB end TAB value, giving the value to every position of start+1..end. Only lines of the site's
// chromosome (compared exactly) are kept; a position given twice keeps its last value. Values that
// are not a finite number of 0 or more are skipped and counted with the malformed lines.
//
// Use: StoreSiteFields(session.site, chrom, start, end);
//      if (PrepareExpressionView(session.site, inputs, session.tools, session.annotation, session.sitePipeline)) <open
//      the viewer>

#include "genome/AnnotationModel.h"
#include "genome/AnnotationType.h"
#include "site/CurrentSite.h"
#include "site/SitePipeline.h"
#include "site/SiteText.h"
#include "tools/ToolState.h"

#include <optional>
#include <string>

namespace tallowby {

class LineReader;

// The Chrom field's cut: as the site forms cut it, except that separators after the end part's
// first character are skipped ("chr1:100..200" gives chr1, 100, 200; "chr1:100-200" is left).
[[nodiscard]] std::optional<SiteFields> CutExpressionSiteText(const std::string& text);

// Replaces values with the file's values for chrom. Lines without two TABs are skipped and counted
// once on the status line. False, with values untouched, after a read error.
[[nodiscard]] bool ReadExpressionFile(const std::string& path, const std::string& chrom, ExpressionValues& values);
// The same over lines already opened (an expression text in memory); path names them in messages.
[[nodiscard]] bool ReadExpressionLines(LineReader& lines, const std::string& path, const std::string& chrom,
                                       ExpressionValues& values);

struct ExpressionInputs {
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    std::string linearPath, fusionPath;  // either may be empty
};

// Draw up to the viewer: the site checks (with the distance question), the annotation file and
// its type, the expression files ("linear expression file", "fusion expression file"; an empty
// path is passed over silently, a wrong one reported and passed over; at least one must be read),
// the annotation's site chromosome into model, and the site's structures into pipeline. The
// expression maps of tools are emptied first and hold what was read. False after a message.
[[nodiscard]] bool PrepareExpressionView(const CurrentSite& site, const ExpressionInputs& inputs, ToolState& tools,
                                         AnnotationModel& model, SitePipelineState& pipeline);

}  // namespace tallowby
