#pragma once
// The query side of a plain BLAST search: the texts the Blast form keeps between openings, reading
// a query file into the form, and the check a query file must pass before blastn sees it.
//
// Use: if (std::optional<std::string> text = ReadQueryFile(path)) edit->setText(*text);

#include <optional>
#include <string>
#include <string_view>

namespace tallowby {

class LineReader;

// The query texts of the Blast form: the one taken at the last search (emptied by Clean), and one
// handed over by another form, shown and emptied when the Blast form opens.
struct BlastQueryState {
    std::string blastQueryText;
    std::string pendingBlastQuery;
};

// The whole file as text, without a byte-order mark and with CR LF read as LF. Nothing after an
// error naming the file (missing, a folder, unreadable).
[[nodiscard]] std::optional<std::string> ReadQueryFile(const std::string& path);

// The FASTA query text blastn will read: its first non-empty line must be a "> id" header, and no
// id may come back once it has sequence lines. False after the notice that says which. Checked
// before anything is written, so that a refused search changes nothing.
[[nodiscard]] bool CheckBlastQueryText(std::string_view text);

}  // namespace tallowby
