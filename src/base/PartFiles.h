#pragma once
// Names that outputs of external programs are written under before they take their final names. A
// program's output reaches its final name only by a rename after the program succeeded, so a run
// that is killed part-way leaves its work under a part name and never a cut file under the final
// one. A part name carries the process id of the run that made it: the next run tells the leftovers
// of a killed run from the work of one still going and removes only the former.
//
// Use: const std::string part = PartName(output);   // blastn -out part
//      if (program succeeded && !MoveIntoPlace(part, output)) ReportWriteFailure(output);

#include <string>

namespace tallowby {

// "<path>.part-<process id>".
[[nodiscard]] std::string PartName(const std::string& path);

// Renames part onto path (replacing it); on failure the part is removed and errno tells why.
[[nodiscard]] bool MoveIntoPlace(const std::string& part, const std::string& path);

// Removes the files and folders "<path>.part-<process id><suffix>" beside path whose process no
// longer runs: what killed runs left.
void RemoveLeftoverParts(const std::string& path, const std::string& suffix = "");

}  // namespace tallowby
