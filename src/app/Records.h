#pragma once
// The process-wide records that remain (the formats and their colour tables) each register the
// function that restores their start values, so that a test can start from a clean process state
// with one call, whatever records its binary links.
//
// Use: const RecordReset kReset{ResetLinearFormat};   (next to the record's accessor)
//      ResetAllRecords();                             (in a test fixture's SetUp)

namespace tallowby {

struct RecordReset {
    explicit RecordReset(void (*reset)());
};

void ResetAllRecords();

}  // namespace tallowby
