// A chromosome set: a list of FASTA files, each named after the chromosome it is expected to hold.
// The file named like the chromosome is searched first; only when that fails, and the user agrees,
// every other listed file is searched in list order.

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "genome/ChromosomeSetList.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "genome/ReferenceReading.h"

#include <functional>

#include <filesystem>

namespace tallowby {

namespace {

// A listed file must exist. A name that is no printable text (a binary file chosen as the list) is
// refused with the same message, shown printable.
bool CheckListedFile(const std::string& path) {
    if (PrintableText(path) == path) return CheckInput(path, "file on your list", InputKind::File);
    ShowError(Format("The input %s %s dosn't exists.", "file on your list", PrintableText(path).c_str()));
    return false;
}

bool AskToSearchAllFiles(const std::string& chrom, const std::vector<ListedFile>& files) {
    std::vector<std::string> stems;
    for (const ListedFile& file : files) stems.push_back(file.stem);
    return AskQuestion(Format("%s\nQueried chrom: %s\nFiles on your list:\n%s",
                              "The chrom you queried is not on your list.Do you want to search listed files?\n",
                              PrintableText(chrom).c_str(), NamesText(stems, "", " ").c_str()));
}

// search(file) looks for the chromosome in one file; found(file) records a success. A file that
// cannot be read ends the search (its error has been shown), and so does a list that cannot be.
ChromosomeSearchResult SearchChromosomeSet(const std::string& listPath, const std::string& chrom,
                                           const std::function<ChromosomeSearchResult(const std::string&)>& search,
                                           const std::function<void(const std::string&)>& found) {
    std::optional<std::vector<ListedFile>> files = ReadChromosomeSetList(listPath);
    if (!files) return {SearchOutcome::ReadFailed, {}};
    ChromosomeSearchResult all;
    // Searches one file, adding its names to those of the files before it; true to go on.
    auto searchFile = [&](const std::string& path) {
        ChromosomeSearchResult one = search(path);
        if (one.outcome == SearchOutcome::ReadFailed) {
            all = std::move(one);
            return false;
        }
        all.outcome = one.outcome;
        all.namesSeen.insert(all.namesSeen.end(), one.namesSeen.begin(), one.namesSeen.end());
        if (one.outcome == SearchOutcome::Found) found(path);
        return one.outcome == SearchOutcome::Missing;
    };
    for (ListedFile& file : *files) {
        if (file.stem != chrom) continue;
        file.searched = true;
        if (!searchFile(file.path)) return all;
    }
    if (files->empty()) return all;
    if (!AskToSearchAllFiles(chrom, *files)) return {SearchOutcome::Declined, {}};
    for (ListedFile& file : *files)
        if (!file.searched && !searchFile(file.path)) return all;
    all.outcome = SearchOutcome::Missing;
    return all;
}

}  // namespace

std::optional<std::vector<ListedFile>> ReadChromosomeSetList(const std::string& listPath, MissingListedFile onMissing) {
    LineReader lines(1 << 16);
    if (!lines.Open(listPath)) {
        if (OpenFailure(listPath, lines.Source()) == SearchOutcome::ReadFailed) return std::nullopt;
        return std::vector<ListedFile>{};
    }
    return ReadChromosomeSetListLines(lines, listPath, onMissing);
}

std::optional<std::vector<ListedFile>> ReadChromosomeSetListLines(LineReader& lines, const std::string& listPath,
                                                                  MissingListedFile onMissing) {
    std::vector<ListedFile> files;
    const std::string folder = PathPart(listPath, 1);
    std::vector<std::pair<uint64_t, std::string>> names;  // (line number, name)
    for (std::string_view line; lines.Next(line);)
        if (!line.empty()) names.emplace_back(lines.LineNumber(), line);
    // A list that failed part-way names files it does not hold: none of it is used.
    if (!CheckReadWhole(listPath, lines.Source())) return std::nullopt;
    for (const auto& [lineNumber, name] : names) {
        if (name.find_first_not_of(" \t") == std::string::npos) {
            ShowError(Format("Line %llu of the list %s holds only blanks; each line names one chromosome file.",
                             static_cast<unsigned long long>(lineNumber), listPath.c_str()));
            return std::nullopt;
        }
        // A list named without a folder (relative to the current folder) has its files beside it.
        std::string path = name.front() == '/' || folder.empty() ? name : folder + "/" + name;
        std::error_code error;
        if (std::filesystem::equivalent(path, listPath, error)) {
            ShowError(Format("The list %s names itself (line %llu); it should name the chromosome files.",
                             listPath.c_str(), static_cast<unsigned long long>(lineNumber)));
            return std::nullopt;
        }
        if (!CheckListedFile(path)) {
            if (onMissing == MissingListedFile::Stop) return std::nullopt;
            continue;
        }
        files.push_back({path, PathPart(name, 4), false, name});
    }
    return files;
}

std::optional<std::vector<ListedFile>> ReadFilledChromosomeSetList(const std::string& listPath) {
    std::optional<std::vector<ListedFile>> files = ReadChromosomeSetList(listPath);
    if (!files || !files->empty()) return files;
    ShowError(Format("The list %s names no file.", listPath.c_str()));
    return std::nullopt;
}

ChromosomeSearchResult MeasureChromosomeInSet(ChromosomeLengthIndex& lengths, const std::string& listPath,
                                              const std::string& chrom) {
    return SearchChromosomeSet(
        listPath, chrom, [&](const std::string& file) { return MeasureChromosome(lengths, file, chrom); },
        [&](const std::string& file) { lengths.Record(listPath, chrom, lengths.Find(file, chrom).value_or(0)); });
}

ChromosomeSearchResult LoadChromosomeFromSet(ReferenceHandle& reference, const std::string& listPath,
                                             const std::string& chrom) {
    return SearchChromosomeSet(
        listPath, chrom, [&](const std::string& file) { return LoadChromosome(reference, file, chrom); },
        [](const std::string&) {});
}

}  // namespace tallowby
