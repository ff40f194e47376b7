#pragma once
// What one form chose and another reads: the inputs the forms share and the current site. Both live
// in the session (app/Session.h), start with fixed values at every run and are never saved. Only
// forms and the CLI read them: they hand core operations the values they need (the database choice,
// the tool paths, the site).

#include "base/ToolPaths.h"
#include "genome/AnnotationType.h"
#include "genome/DatabaseFormat.h"
#include "site/CurrentSite.h"

#include <string>

namespace tallowby {

struct FormState {
    std::string databasePath;    // reference FASTA file or chromosome-set list last chosen
    std::string annotationPath;  // annotation file last chosen
    AnnotationType annotationType = AnnotationType::Gff3;
    DatabaseFormat databaseFormat = DatabaseFormat::SingleFasta;
    std::string databaseLabel = "Database(.fa)";
    bool autoSiteCut = true;         // cut a pasted site text into chromosome, start and end
    bool blastOverlapAdjust = true;  // adjust overlapping BLAST hits when drawing queries
    int chainReach = 20000;          // how far apart a read's pieces may lie to be chained (Max span)
    ToolPathChoice toolPaths;        // where BLAST+, Rscript and circos are found

    [[nodiscard]] DatabaseChoice Database() const { return {databasePath, databaseFormat}; }
};

// Sets the inputs' databaseFormat and databaseLabel, and empties their databasePath (the database
// must be chosen again), also when the format was already the chosen one.
void ChooseDatabaseFormat(FormState& state, DatabaseFormat format);

}  // namespace tallowby
