#include "tools/Expression.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "genome/AnnotationLoad.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "site/SiteDraw.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

namespace tallowby {

std::optional<SiteFields> CutExpressionSiteText(const std::string& text) {
    return ParseSiteText(text, LaterSeparators::Skip);
}

namespace {

std::vector<std::string_view> TabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::optional<long long> WholeInteger(std::string_view field) {
    long long value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || field.front() == '-' || error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// NaN and infinity parse as numbers, so that they are recognised and skipped rather than read as 0.
std::optional<double> WholeNumber(std::string_view field) {
    double value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error == std::errc::result_out_of_range) return HUGE_VAL;
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// The number a value field starts with ("12 reads" is 12), 0 when it starts with none, as the
// files of the first releases were read; fractions count.
double LeadingValue(std::string_view field) {
    while (!field.empty() && std::isspace(static_cast<unsigned char>(field.front()))) field.remove_prefix(1);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error == std::errc::result_out_of_range) return HUGE_VAL;
    return error == std::errc() ? value : 0;
}

bool Usable(double value) { return std::isfinite(value) && value >= 0; }

// One line of the site's chromosome into values; false for a line to skip and count. A line of
// exactly four fields whose second and third are whole numbers and whose fourth is a number is a
// bedGraph line (0-based start, end); any other gives a position and the value after it.
bool ReadExpressionLine(const std::vector<std::string_view>& fields, std::string_view afterPosition,
                        ExpressionValues& values) {
    if (fields.size() == 4) {
        std::optional<long long> start = WholeInteger(fields[1]);
        std::optional<long long> end = WholeInteger(fields[2]);
        std::optional<double> value = WholeNumber(fields[3]);
        if (start && end && value) {
            if (*start >= *end || *end > INT_MAX || !Usable(*value)) return false;
            AssignExpression(values, static_cast<int>(*start + 1), static_cast<int>(*end), *value);
            return true;
        }
    }
    const double value = LeadingValue(afterPosition);
    if (!Usable(value)) return false;
    const int position = ParseSiteNumber(std::string(fields[1]));
    AssignExpression(values, position, position, value);
    return true;
}

}  // namespace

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
        const std::vector<std::string_view> fields = TabFields(line);
        if (fields.size() < 3) {
            if (!line.empty()) skipped.Add(lines.LineNumber());
            continue;
        }
        if (fields[0] != chrom) continue;
        const size_t afterPosition = fields[0].size() + fields[1].size() + 2;
        if (!ReadExpressionLine(fields, line.substr(afterPosition), found)) skipped.Add(lines.LineNumber());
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
