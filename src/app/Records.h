#pragma once
// The process-wide records (the gene model, the site pipeline, the shared form state, the formats,
// the reference store...) each register the function that restores their start values, so that a
// test can start from a clean process state with one call, whatever records its binary links.
//
// Use: const RecordReset kReset{ResetSitePipeline};   (next to the record's accessor)
//      ResetAllRecords();                             (in a test fixture's SetUp)

namespace tallowby {

struct RecordReset {
    explicit RecordReset(void (*reset)());
};

void ResetAllRecords();

}  // namespace tallowby
