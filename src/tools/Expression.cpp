#include "tools/Expression.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "genome/AnnotationLoad.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "site/SiteDraw.h"

namespace tallowby {

std::optional<SiteFields> CutExpressionSiteText(const std::string& text) {
    return ParseSiteText(text, LaterSeparators::Skip);
}

bool ReadExpressionFile(const std::string& path, const std::string& chrom, ExpressionValues& values) {
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return false;
    }
    return ReadExpressionLines(lines, path, chrom, values);
}

bool ReadExpressionLines(LineReader& lines, const std::string& path, const std::string& chrom,
                         ExpressionValues& values) {
    ExpressionValues found;
    SkippedLines skipped;
    for (std::string_view line; lines.Next(line);) {
        const size_t first = line.find('\t');
        const size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos) {
            if (!line.empty()) skipped.Add(lines.LineNumber());
            continue;
        }
        if (line.substr(0, first) != chrom) continue;
        const int position = ParseSiteNumber(std::string(line.substr(first + 1, second - first - 1)));
        found[position] = ParseSiteNumber(std::string(line.substr(second + 1)));
    }
    if (!CheckReadWhole(path, lines.Source())) return false;
    values = std::move(found);
    ReportSkippedLines(skipped, path);
    return true;
}

namespace {
// One expression file of Draw: read when its path is given and passes the input check.
bool ReadGivenFile(const std::string& path, const char* label, const std::string& chrom, ExpressionValues& values,
                   bool& readFailed) {
    if (!CheckInput(path, label, InputKind::NoMessageFile)) return false;
    if (ReadExpressionFile(path, chrom, values)) return true;
    readFailed = true;
    return false;
}
}  // namespace

bool PrepareExpressionView(const CurrentSite& site, const ExpressionInputs& inputs, ToolState& tools,
                           AnnotationModel& model, SitePipelineState& pipeline) {
    if (!CheckSite(site.siteChrom, site.siteStartText, site.siteEndText, site.siteStart, site.siteEnd)) return false;
    if (!CheckInput(inputs.annotationPath, "gene annotation file", InputKind::File) ||
        !CheckAnnotationFileType(inputs.annotationType, AnnotationFileExtension(inputs.annotationPath)))
        return false;
    tools.linearExpression.clear();
    tools.fusionExpression.clear();
    bool readFailed = false;
    int count =
        ReadGivenFile(inputs.linearPath, "linear expression file", site.siteChrom, tools.linearExpression, readFailed)
            ? 1
            : 0;
    count +=
        ReadGivenFile(inputs.fusionPath, "fusion expression file", site.siteChrom, tools.fusionExpression, readFailed)
            ? 1
            : 0;
    // A file that could not be read has been reported; drawing the other alone would pass for both.
    if (readFailed) return false;
    if (count == 0) {
        ShowNotice("Please input at least one file, linear file or fusion file.");
        return false;
    }
    {
        StatusWhile reading("reading annotation file...");
        if (!LoadAnnotation(model, inputs.annotationPath, inputs.annotationType, site.siteChrom,
                            ChromosomePurpose::Site))
            return false;
    }
    ComputeSiteCircles(pipeline, site, model, inputs.annotationType);
    return true;
}

}  // namespace tallowby
