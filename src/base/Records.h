#pragma once
// The process-wide caches (what is remembered of files already read; results never depend on them)
// each register the function that empties them, so that a test can start from a clean process
// state with one call, whatever caches its binary links. Values a run works on live in its session,
// not here.
//
// Use: const RecordReset kReset{ResetAnnotationBlocks};   (next to the cache)
//      ResetAllRecords();                                 (in a test fixture's SetUp)

namespace tallowby {

struct RecordReset {
    explicit RecordReset(void (*reset)());
};

void ResetAllRecords();

}  // namespace tallowby
