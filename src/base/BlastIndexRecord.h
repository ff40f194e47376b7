#pragma once
// The record beside a BLAST index that says whether building it finished, and of which file. The
// index build writes "building" into GENOME.index-state before it puts anything of the new genome or
// index under its final names, and, once every index file stands in place, the genome file's size
// and modification time:
//
//   complete
//   size<TAB>160933
//   modified<TAB>1765630000.123456789
//
// An index whose record still says "building" was left by a build that was killed or failed; one
// whose genome's size or time differ from the record was built from another version of the file.
// An index without a record was made before records were kept, or by hand with makeblastdb: nothing
// is known of it and it is taken as it is.

#include <string>

namespace tallowby {

// GENOME.index-state.
[[nodiscard]] std::string IndexRecordPath(const std::string& genomePath);

// The record "building"; false (errno set) when it could not be written.
[[nodiscard]] bool RecordIndexBuilding(const std::string& genomePath);
// The record of a finished build, with the genome file's size and time as they stand now.
[[nodiscard]] bool RecordIndexComplete(const std::string& genomePath);
void RemoveIndexRecord(const std::string& genomePath);

enum class IndexState {
    Unrecorded,  // no record: taken as it is
    Incomplete,  // a build that did not finish
    Stale,       // built from a file of another size or time
    Complete,    // built from the file as it is
};
[[nodiscard]] IndexState ReadIndexState(const std::string& genomePath);

}  // namespace tallowby
