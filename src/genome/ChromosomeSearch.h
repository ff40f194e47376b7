#pragma once
// What a search for one chromosome was for, and how it ended. The purpose chooses the message shown
// when the chromosome is missing and what a success records.

namespace tallowby {

enum class ChromosomePurpose {
    Site,             // an annotation read for a site form
    Sequence,         // an annotation read for a sequence form
    Reference,        // a reference chromosome's sequence
    ReferenceLength,  // a reference chromosome's length
};

enum class SearchOutcome {
    Found,
    Missing,     // the file holds no such chromosome (a file that is not there holds none)
    ReadFailed,  // the file could not be read; that has been reported and nothing of it is used
};

}  // namespace tallowby
