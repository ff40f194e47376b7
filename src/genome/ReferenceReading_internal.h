#pragma once
// Shared by the reference readers; not for other subsystems.

#include "genome/FastaReader.h"

#include <string>

namespace tallowby {

// Appends the body of the record whose header fasta has just read to target. Afterwards fasta
// stands on the next header (more true) or at the end of the file (more false). False when reading
// failed: the error has been shown, and target holds no usable sequence.
[[nodiscard]] bool AppendRecordBody(FastaReader& fasta, const std::string& path, std::string& target, bool& more);

}  // namespace tallowby
