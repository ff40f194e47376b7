/*
 * Merges the read evidence tables of several samples into one CountMatrix and writes it as text.
 * All sample names are derived and checked before any table is read. Each table's rows are then
 * folded into a map keyed by the exact junction, so the row order comes from JunctionOrder and not
 * from the order of the tables. Every row carries one SampleCounts slot per sample.
 * CountMatrixText writes one line per map entry, with one field per sample chosen by the count
 * kind.
 */
#include "tools/CountMatrix.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "tools/EvidenceTable.h"

#include <algorithm>
#include <filesystem>

namespace tallowby {

namespace {

// A sample name stands in a header line beside the fixed columns: it must be one field, and not
// one of theirs, or R and the counting packages would read another column by that name.
bool CheckSampleName(const std::string& name, const std::string& path) {
    // The name is compared with all eight evidence-table column names, bsj and fsj included.
    const bool fixed = std::any_of(std::begin(kEvidenceColumns), std::end(kEvidenceColumns),
                                   [&name](const char* column) { return name == column; });
    // An empty name, or one holding a tab, a carriage return or a newline, would not stay a single
    // header field, so it is refused.
    if (!name.empty() && name.find_first_of("\t\r\n") == std::string::npos && !fixed) return true;
    ShowError(Format("The file name of %s gives the sample name '%s', which cannot name a column: rename the file.",
                     PrintableText(path).c_str(), PrintableText(name).c_str()));
    return false;
}

// Each table's sample name, or nothing after the message about a name two tables share.
std::optional<std::vector<std::string>> SampleNames(const std::vector<std::string>& tablePaths) {
    std::vector<std::string> names;
    std::map<std::string, size_t> tableOf;
    for (size_t i = 0; i < tablePaths.size(); ++i) {
        std::string name = SampleName(tablePaths[i]);
        if (!CheckSampleName(name, tablePaths[i])) return std::nullopt;
        // try_emplace keeps the first table's index, so the message names both the earlier table
        // and the repeating one.
        auto [earlier, added] = tableOf.try_emplace(name, i);
        if (!added) {
            ShowError(
                Format("The tables %s and %s both give the sample name %s: each sample needs a file name of its own.",
                       PrintableText(tablePaths[earlier->second]).c_str(), PrintableText(tablePaths[i]).c_str(),
                       PrintableText(name).c_str()));
            return std::nullopt;
        }
        names.push_back(std::move(name));
    }
    return names;
}

void AddSample(CountMatrix& matrix, size_t sample, EvidenceTable& table) {
    for (EvidenceRow& row : table.rows) {
        // The first table that lists a junction creates the row and sets its gene; later tables
        // only fill in their own sample's slot.
        auto [found, added] = matrix.rows.try_emplace(std::move(row.junction));
        CountRow& counts = found->second;
        if (added) {
            counts.gene = std::move(row.gene);
            // New slots stay at zero counts with listed false until a table lists the junction.
            // Unlisted samples therefore print 0 in the count files and NA in the ratio file.
            counts.samples.resize(matrix.samples.size());
        }
        counts.samples[sample] = {row.bsj, row.fsj, true};
    }
}

void AppendCount(std::string& line, const SampleCounts& counts, CountKind kind) {
    switch (kind) {
        case CountKind::Bsj:
            AppendPieces(line, counts.bsj);
            break;
        case CountKind::Fsj:
            AppendPieces(line, counts.fsj);
            break;
        case CountKind::Ratio:
            line += JunctionRatioText(counts);
            break;
    }
}

}  // namespace

std::string SampleName(const std::string& tablePath) {
    std::string name = std::filesystem::path(tablePath).filename().string();
    // "out/S1.tsv.gz" loses ".gz" and then ".tsv", leaving "S1"; "a.b.tsv" becomes "a.b".
    if (name.ends_with(".gz")) name.resize(name.size() - 3);
    const size_t dot = name.rfind('.');
    // The check dot > 0 keeps a name made only of a leading dot, such as ".tsv", instead of
    // emptying it.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::optional<CountMatrix> MergeEvidenceTables(const std::vector<std::string>& tablePaths) {
    std::optional<std::vector<std::string>> names = SampleNames(tablePaths);
    if (!names) return std::nullopt;
    CountMatrix matrix;
    matrix.samples = std::move(*names);
    for (size_t sample = 0; sample < tablePaths.size(); ++sample) {
        std::optional<EvidenceTable> table = ReadEvidenceTable(tablePaths[sample]);
        // One unreadable table drops the whole matrix, so nothing is returned with some of the
        // samples missing.
        if (!table) return std::nullopt;
        AddSample(matrix, sample, *table);
    }
    return matrix;
}

std::string JunctionRatioText(const SampleCounts& counts) {
    // An unlisted sample, or a listed one with no reads, has no ratio.
    if (!counts.listed || counts.bsj + counts.fsj == 0) return "NA";
    const double twice = 2.0 * static_cast<double>(counts.bsj);
    // For bsj 1 and fsj 2 this is 2 / (2 + 2), printed as "0.500000" and trimmed to "0.5". bsj 3
    // and fsj 0 give "1.000000", which trims to "1.", then "1".
    std::string text = Format("%.6f", twice / (twice + static_cast<double>(counts.fsj)));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string CountMatrixText(const CountMatrix& matrix, CountKind kind) {
    std::string text = "circ_id\tchrom\tstart\tend\tstrand\tgene";
    // The sample columns follow matrix.samples, the same order as each row's samples vector
    // written below.
    for (const std::string& sample : matrix.samples) AppendPieces(text, '\t', sample);
    text += '\n';
    for (const auto& [junction, row] : matrix.rows) {
        AppendPieces(text, EvidenceId(junction), '\t', junction.chrom, '\t', junction.start, '\t', junction.end, '\t',
                     junction.strand, '\t', row.gene);
        for (const SampleCounts& counts : row.samples) {
            text += '\t';
            AppendCount(text, counts, kind);
        }
        text += '\n';
    }
    return text;
}

}  // namespace tallowby
