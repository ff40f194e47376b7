#pragma once
// The database format switch: one FASTA file or a chromosome set listed in a text file, and the
// database choice (path and format) that reference operations take.

#include <string>

namespace tallowby {

enum class DatabaseFormat {
    SingleFasta = 0,    // one FASTA file holding every chromosome
    ChromosomeSet = 1,  // a text file listing one FASTA file per line
};

struct DatabaseChoice {
    std::string path;
    DatabaseFormat format = DatabaseFormat::SingleFasta;
};

}  // namespace tallowby
