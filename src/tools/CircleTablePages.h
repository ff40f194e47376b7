#pragma once
// The drawings of a circRNA table: the junctions with most reads, each drawn as `site` draws that
// site with every isoform (the same circles, R scripts and circle format), into one multi-page PDF
// through one R run.
//
// Use: TablePagesRequest request{table, gtf, AnnotationType::Gtf, 100, settings, folder + "circles.pdf"};
//      std::optional<CirclePagesOutcome> drawn = DrawTablePages(request, watch);

#include "genome/AnnotationType.h"
#include "site/CirclePages.h"
#include "tools/CircleTableRows.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tallowby {

struct TablePagesRequest {
    std::string tablePath;  // circles.tsv
    std::string annotationPath;
    AnnotationType annotationType = AnnotationType::Gff3;
    size_t count = 0;  // the pages: this many junctions with circles, most reads first
    CirclePagesSettings settings;
    std::string pdfPath;
};

// The rows to draw: the count rows with most reads (ties in the table's order) among those whose
// isoforms form circles.
[[nodiscard]] std::vector<size_t> RowsToDraw(const CircleTableText& table, size_t count);

// Nothing after a message when the table or the annotation cannot be read, or no junction of the
// table has circles.
[[nodiscard]] std::optional<CirclePagesOutcome> DrawTablePages(const TablePagesRequest& request,
                                                               const CirclePagesWatch& watch);

}  // namespace tallowby
