// The three count matrices written side by side: each under its part name first, and only when all
// three are on the disk are they renamed into place, so a failed run never leaves a bsj matrix of
// this run beside a ratio matrix of the last.

#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "tools/CountMatrix.h"

#include <array>
#include <filesystem>

namespace tallowby {

namespace {

bool MakeFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
    return std::filesystem::create_directories(folder, error);
}

// PREFIX.bsj.tsv must name a file: a folder as prefix would give hidden files ".bsj.tsv" in it.
bool CheckPrefix(const std::string& prefix) {
    std::error_code error;
    if (!prefix.empty() && !prefix.ends_with('/') && !std::filesystem::is_directory(prefix, error)) return true;
    const std::string folder = prefix.ends_with('/') ? prefix : prefix + "/";
    ShowError(Format("The output prefix %s names a folder: give the start of the file names, such as %scounts.",
                     prefix.c_str(), folder.c_str()));
    return false;
}

}  // namespace

CountMatrixFiles CountMatrixPaths(const std::string& prefix) {
    return {prefix + ".bsj.tsv", prefix + ".fsj.tsv", prefix + ".ratio.tsv"};
}

std::optional<CountMatrixFiles> WriteCountMatrices(const std::vector<std::string>& tablePaths,
                                                   const std::string& prefix) {
    if (!CheckPrefix(prefix)) return std::nullopt;
    std::optional<CountMatrix> matrix = MergeEvidenceTables(tablePaths);
    if (!matrix) return std::nullopt;
    const CountMatrixFiles files = CountMatrixPaths(prefix);
    const std::array<std::pair<const std::string*, CountKind>, 3> outputs{
        {{&files.bsj, CountKind::Bsj}, {&files.fsj, CountKind::Fsj}, {&files.ratio, CountKind::Ratio}}};
    if (!MakeFolderOf(files.bsj)) {
        ReportWriteFailure(files.bsj);
        return std::nullopt;
    }
    std::vector<std::string> parts;
    auto fail = [&parts](const std::string& path) {
        for (const std::string& part : parts) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
        }
        ReportWriteFailure(path);
        return std::nullopt;
    };
    for (const auto& [path, kind] : outputs) {
        RemoveLeftoverParts(*path);
        parts.push_back(PartName(*path));
        if (!WriteWholeFile(parts.back(), CountMatrixText(*matrix, kind))) return fail(*path);
    }
    for (size_t i = 0; i < outputs.size(); ++i)
        if (!MoveIntoPlace(parts[i], *outputs[i].first)) return fail(*outputs[i].first);
    SetStatusText(
        Format("Wrote the counts of %zu circRNAs in %zu samples.", matrix->rows.size(), matrix->samples.size()));
    return files;
}

}  // namespace tallowby
