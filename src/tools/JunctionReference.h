#pragma once
// The reference sequence a batch of junctions reads, one chromosome at a time and without asking:
// from a FASTA file (a trusted .fai lets it seek), or from a chromosome set, where the file named
// like the chromosome is searched first and then, unlike the site forms, every other listed file
// without a question (a batch runs unattended).
//
// Use: JunctionReference reference;
//      if (!reference.Open(database)) fail;
//      std::optional<std::string> sequence = reference.Load("chr1");   // nothing: the database lacks it
//      if (reference.Failed()) fail;                                     // a read error, reported

#include "genome/ChromosomeSetList.h"
#include "genome/DatabaseFormat.h"
#include "genome/ReferenceHandle.h"

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

class JunctionReference {
public:
    // Checks the database ("database file") and reads a chromosome set's list; false after the message.
    [[nodiscard]] bool Open(const DatabaseChoice& database);
    // The chromosome's sequence, the caller's to keep; nothing when the database lacks it or could
    // not be read (Failed()).
    [[nodiscard]] std::optional<std::string> Load(const std::string& chrom);
    [[nodiscard]] bool Failed() const { return failed_; }

private:
    DatabaseChoice database_;
    std::vector<ListedFile> files_;
    bool failed_ = false;
};

}  // namespace tallowby
