#pragma once
// The FASTA files a chromosome-set list names: one per non-empty line, relative names joined to the
// list's folder, each checked to exist ("file on your list"). Read with the genome readers' rules
// (gzip, byte-order mark, CR LF, read errors).
//
// Use: if (auto files = ReadChromosomeSetList(listPath)) for (const ListedFile& f : *files) ...

#include <optional>
#include <string>
#include <vector>

namespace tallowby {

class LineReader;

struct ListedFile {
    std::string path;  // absolute, or as listed when absolute already
    std::string stem;  // the file name without its extension: the chromosome it should hold
    bool searched = false;
    std::string listed;  // the name as the list gives it
};

// What a listed file that is missing does: end the reading (a search needs every file), or be
// reported and left out (a listing of lengths goes on with the others).
enum class MissingListedFile { Stop, Skip };

// Nothing when the list cannot be read or, with Stop, a listed file is missing (its message has
// been shown); no files when the list is not there.
[[nodiscard]] std::optional<std::vector<ListedFile>> ReadChromosomeSetList(
    const std::string& listPath, MissingListedFile onMissing = MissingListedFile::Stop);
// The same over lines already opened (a list held in memory); listPath gives the folder relative
// names are joined to, and names the list in messages.
[[nodiscard]] std::optional<std::vector<ListedFile>> ReadChromosomeSetListLines(LineReader& lines,
                                                                                const std::string& listPath,
                                                                                MissingListedFile onMissing);

// The same for a list to be indexed or searched, where a list that names no file is refused with
// "The list %s names no file.": nothing would be built or searched.
[[nodiscard]] std::optional<std::vector<ListedFile>> ReadFilledChromosomeSetList(const std::string& listPath);

}  // namespace tallowby
