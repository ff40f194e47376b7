#pragma once
// Writing a file whole or not at all: the text goes to a temporary file in the same folder, which
// is flushed to disk and then renamed over the target. A failed write (full disk, no permission,
// a size limit) removes the temporary file and leaves the earlier file, or nothing, in place.
//
// Use: if (!WriteWholeFile(path, text)) { ReportWriteFailure(path); return false; }

#include <string>
#include <string_view>

namespace tallowby {

// True when the file now holds exactly `text`. On failure errno tells why.
[[nodiscard]] bool WriteWholeFile(const std::string& path, std::string_view text);

// Appends `text` to an existing file whole or not at all: after a failed write the file is cut back
// to its earlier length. For files that grow step by step, where each step must stand complete.
[[nodiscard]] bool AppendWhole(const std::string& path, std::string_view text);

// Copies a file whole or not at all (same rules); the copy gets the source's permission bits.
[[nodiscard]] bool CopyWholeFile(const std::string& source, const std::string& target);

}  // namespace tallowby
