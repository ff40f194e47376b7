#pragma once
// Building BLAST nucleotide databases in the workspace: a reference FASTA file, or every file of a
// chromosome set, is copied under database/ and makeblastdb indexes the copy in place.
//
// Layout: one FASTA file  -> database/NAME with NAME.nhr, .nin, .nsq ... beside it;
//         a set LIST.txt   -> database/LIST/ with a copy of every listed file, its index files, and
//                             a copy of LIST.txt naming them.
//
// Nothing reaches a final name half made, even when the build is killed: the copy is made under a
// part name (base/PartFiles.h) and renamed into place, makeblastdb writes the index files into a
// part folder beside it under their final names, from where they are moved in, and the record
// NAME.index-state (base/BlastIndexRecord.h) says "building" from before the copy is put in place
// until it says "complete", with the copy's size and time, after the last index file is in.
//
// Use: if (auto path = CreateBlastIndex(edit, session.inputs.databaseFormat, session.inputs.toolPaths))
//          session.inputs.databasePath = *path;

#include "base/ToolPaths.h"
#include "genome/DatabaseFormat.h"

#include <optional>
#include <string>

namespace tallowby {

// Copies source into database/ (or database/SUBFOLDER/ when subfolder is not empty) and runs
// makeblastdb on the copy, named fileName there. Shows the steps on the status line ("Done!" at
// the end). False after a message: the tool could not be resolved, or a run failed (the status line
// is then emptied and the failing command shown). A failed copy leaves the earlier copy and index
// as they were; a failure after the new copy is in place leaves it without an index.
[[nodiscard]] bool BuildBlastDatabase(const ToolPathChoice& tools, const std::string& source,
                                      const std::string& subfolder, const std::string& fileName);

// The "Create" of the index form: checks the source (and, for a set, every listed file) before
// anything is copied, builds the database(s) and says where. Returns the new database path (the copy,
// or the set's copied list), nothing after a message. Databases built before a failure in a set stay.
[[nodiscard]] std::optional<std::string> CreateBlastIndex(const std::string& source, DatabaseFormat format,
                                                          const ToolPathChoice& tools);

}  // namespace tallowby
