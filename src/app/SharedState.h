#pragma once
// State that outlives a form: what one form chose and another reads. It starts with fixed values at
// every run and is never saved. One record, reached through Shared(); ResetSharedState() restores
// the start values (tests call it). Only forms and the CLI read it: they hand core operations the
// values they need (the database choice, the tool paths, the site).

#include "app/DatabaseFormat.h"
#include "app/ToolPaths.h"
#include "genome/AnnotationType.h"

#include <string>

namespace tallowby {

struct FormState {
    std::string databasePath;             // reference FASTA file or chromosome-set list last chosen
    std::string annotationPath;           // annotation file last chosen
    AnnotationType annotationType = AnnotationType::Gff3;
    DatabaseFormat databaseFormat = DatabaseFormat::SingleFasta;
    std::string databaseLabel = "Database(.fa)";
    bool autoSiteCut = true;              // cut a pasted site text into chromosome, start and end
    bool blastOverlapAdjust = true;       // adjust overlapping BLAST hits when drawing queries
    ToolPathChoice toolPaths;             // where BLAST+, Rscript and circos are found

    [[nodiscard]] DatabaseChoice Database() const { return {databasePath, databaseFormat}; }
};

// The current site, written by the site forms and the sequence result pages.
struct CurrentSite {
    std::string siteChrom;
    std::string siteStartText;
    std::string siteEndText;
    int siteStart = 0;
    int siteEnd = 0;
};

FormState& Shared();
CurrentSite& Site();
void ResetSharedState();

}  // namespace tallowby
