#pragma once
// The checks every form runs on its inputs. Each shows at most one message box and returns false at
// the first problem; nothing else changes when a check fails.

#include <string>

namespace tallowby {

// Decimal value of a site text; values beyond the int range become 2147483647 (or the int minimum
// for negative texts). Reading stops at the first character that is not a digit.
[[nodiscard]] int ParseSiteNumber(const std::string& text);

// Checks a typed site: its texts and the numbers read from them. Asks before accepting a site longer
// than 10000 bases.
[[nodiscard]] bool CheckSite(const std::string& chrom, const std::string& startText, const std::string& endText,
                             int start, int end);
[[nodiscard]] bool CheckNotEmpty(const std::string& label, const std::string& text);
// Which end of a site a number gives; the two are checked alike but named differently.
enum class SiteEnd { Start, End };
[[nodiscard]] bool CheckSiteNumber(const std::string& text, SiteEnd which);

enum class InputKind {
    File,           // must be a regular file: it is read in parts or more than once
    Stream,         // must exist and not be a folder: read once from its start, a pipe will do
    NoMessageFile,  // as Stream, but an empty value fails silently
    Dir,            // must be an existing folder
    Sequence,       // any non-empty text
};
[[nodiscard]] bool CheckInput(const std::string& value, const std::string& label, InputKind kind);

// A file the program is about to write for the user: its folder must exist and take new files, and
// the path must not be a folder. Checked before the work that leads to it, so a run that could not
// save its result is refused before it starts; the error names the file and the cause.
[[nodiscard]] bool CheckOutputFile(const std::string& path);

// The .nhr, .nin and .nsq files of a BLAST database, in that order; and, where the build left a record
// (base/BlastIndexRecord.h), that the build finished and the genome file is still the one it was
// built from.
[[nodiscard]] bool CheckBlastIndex(const std::string& databasePath);

// What RequireFile adds to its message: a line saying where to make or reset the file, or, for
// Failed, "Failed!" instead of the path.
enum class FileHint {
    None,
    CircleFormat,    // menu->draw->format->circle struct
    SequenceFormat,  // menu->draw->format->sequence
    Site,            // menu->draw->site
    Config,          // menu->config->path
    Failed,
};
[[nodiscard]] bool RequireFile(const std::string& path, FileHint hint);

[[nodiscard]] bool HasNoSpace(const std::string& path);
[[nodiscard]] bool CheckNoSpace(const std::string& path, const std::string& label);

}  // namespace tallowby
