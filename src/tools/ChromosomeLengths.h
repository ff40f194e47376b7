#pragma once
// The chromosome length tool: every chromosome of a reference database with its length, read once
// per database and run (session.tools.chromListCache), listed as a table or charted by the viewer. The
// distribution tool takes its karyotype from the same list.
//
// Use: if (PrepareChromosomeLengths(session.tools, session.chromosomeLengths, database))
//          chart(session.tools.chromListCache[database.path]);

#include "genome/ChromosomeLengthIndex.h"
#include "genome/DatabaseFormat.h"
#include "tools/ToolState.h"

#include <optional>
#include <string>

namespace tallowby {

// Appends the lengths of every file a chromosome-set list names, in list order, with the status
// "Reading reference file:\n<file>" while each is read. A listed file that is missing is reported
// ("file on your list") and the others are still read. False, with nothing appended, when the
// list or a listed file cannot be read (its error has been shown).
[[nodiscard]] bool ReadChromosomeSetLengths(const std::string& listPath, ChromosomeLengthList& list);

// Makes sure tools.chromListCache holds the database's list (a known database reads nothing) and
// adds its pairs to the length index where that has none. A database that cannot be read is
// reported and not cached, so a later try reads it again.
[[nodiscard]] bool CollectChromosomeLengths(ToolState& tools, ChromosomeLengthIndex& lengths,
                                            const DatabaseChoice& database);

// The first step of "Get Len" and "Draw": checks the database path ("database file") and collects
// its lengths under the status "Reading reference file...".
[[nodiscard]] bool PrepareChromosomeLengths(ToolState& tools, ChromosomeLengthIndex& lengths,
                                            const DatabaseChoice& database);

// output/tools/chrom_len/chrom_len.txt of the workspace.
[[nodiscard]] std::string ChromosomeLengthTablePath();

// "Get Len": prepares the lengths, writes the table whole ("Database:<path>", "chrom<TAB>length",
// then one line per chromosome) and opens it. The table's path; nothing after a message (a failed
// check, an unreadable database, "Failed to write %s.").
[[nodiscard]] std::optional<std::string> GetChromosomeLengthTable(ToolState& tools, ChromosomeLengthIndex& lengths,
                                                                  const DatabaseChoice& database);

}  // namespace tallowby
