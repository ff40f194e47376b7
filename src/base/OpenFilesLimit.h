#pragma once
// How many files a program started from here may hold open at once. blastn opens a few files per
// database it searches, so a search over hundreds of per-chromosome databases needs more than the
// usual soft limit of 1024; the hard limit is the most any process may be allowed.
//
// Use: uint64_t limit = RaiseOpenFilesLimit();   // before starting the programs

#include <cstdint>

namespace tallowby {

// Raises this process's soft limit on open files to its hard limit (programs started afterwards
// inherit it) and returns the limit now in force.
uint64_t RaiseOpenFilesLimit();

}  // namespace tallowby
