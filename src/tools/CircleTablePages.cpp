/*
 * Draws the top junctions of a circRNA table by re-running the site circle computation for each
 * chosen row and passing the resulting sets to DrawCirclePages, which writes one PDF.
 * DrawTablePages reads the table. RowsToDraw picks up to count rows, most reads first, that have
 * circles and numeric coordinates. RowCircles then groups those rows by chromosome, so each
 * chromosome's annotation is loaded once into a single reused model, and it fills the sets back in
 * row order. A failed table read, an empty choice or a failed annotation load ends with nothing.
 */
#include "tools/CircleTablePages.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationModel.h"
#include "genome/ChromosomeNames.h"
#include "site/SiteDraw.h"
#include "site/SitePipeline.h"

#include <charconv>
#include <map>

namespace tallowby {

namespace {

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse. "", ".", "12a" and values outside int are all rejected.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The site of a row as the site form holds a typed one.
std::optional<CurrentSite> RowSite(const CircleTableText& table, size_t row) {
    const std::string& chrom = table.Field(row, "chrom");
    std::optional<int> start = WholeNumber(table.Field(row, "start"));
    std::optional<int> end = WholeNumber(table.Field(row, "end"));
    if (chrom.empty() || !start || !end) return std::nullopt;
    // The text forms are rebuilt from the parsed numbers, so "007" becomes "7" in the site.
    return CurrentSite{chrom, std::to_string(*start), std::to_string(*end), *start, *end};
}

// The circle sets of the rows, in the rows' order; each chromosome of the annotation is loaded once.
std::optional<std::vector<CircleSet>> RowCircles(const CircleTableText& table, const std::vector<size_t>& rows,
                                                 const TablePagesRequest& request) {
    std::map<std::string, std::vector<size_t>> byChrom;  // positions in rows
    // Positions index into rows, not the table, so each set lands at its row's place even though
    // chromosomes are visited in std::map name order.
    for (size_t i = 0; i < rows.size(); ++i) byChrom[table.Field(rows[i], "chrom")].push_back(i);
    std::vector<CircleSet> sets(rows.size());
    AnnotationModel model;
    for (const auto& [chrom, positions] : byChrom) {
        // One chromosome that fails to load abandons the whole drawing, not just its rows.
        if (!LoadAnnotation(model, request.annotationPath, request.annotationType, chrom, ChromosomePurpose::Site))
            return std::nullopt;
        for (size_t position : positions) {
            std::optional<CurrentSite> site = RowSite(table, rows[position]);
            if (!site) continue;  // RowsToDraw took only rows with numbers
            // A fresh pipeline state for each row keeps one site's circles from carrying into the
            // next.
            SitePipelineState pipeline;
            ComputeSiteCircles(pipeline, *site, model, request.annotationType);
            sets[position] = SiteCircleSet(pipeline);
        }
    }
    return sets;
}

}  // namespace

std::vector<size_t> RowsToDraw(const CircleTableText& table, size_t count) {
    std::vector<size_t> chosen;
    // Because RowsByReads puts most reads first, the first count rows that qualify are the top
    // ones. For example, with count 2 and reads 9 (0 circles), 7 and 5, the rows with 7 and 5 are
    // chosen. Rows without reads are only reached when too few rows with reads qualify.
    for (size_t row : RowsByReads(table)) {
        if (chosen.size() >= count) break;
        std::optional<int> circles = WholeNumber(table.Field(row, "circles"));
        // The circles column must be a whole number above 0, so "." and "0" rows are passed over.
        if (circles && *circles > 0 && RowSite(table, row)) chosen.push_back(row);
    }
    return chosen;
}

std::optional<CirclePagesOutcome> DrawTablePages(const TablePagesRequest& request, const CirclePagesWatch& watch) {
    std::optional<CircleTableText> table = ReadCircleTable(request.tablePath);
    if (!table) return std::nullopt;
    const std::vector<size_t> rows = RowsToDraw(*table, request.count);
    // A count of 0 also ends up here, with the same message.
    if (rows.empty()) {
        ShowError(Format("No junction of %s forms a circle: there is nothing to draw.",
                         PrintableText(request.tablePath).c_str()));
        return std::nullopt;
    }
    std::optional<std::vector<CircleSet>> sets;
    {
        StatusWhile status("reading annotation file...");
        sets = RowCircles(*table, rows, request);
    }
    if (!sets) return std::nullopt;
    return DrawCirclePages(*sets, request.settings, request.pdfPath, watch);
}

}  // namespace tallowby
