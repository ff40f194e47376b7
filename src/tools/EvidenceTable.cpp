/*
 * Reads one sample's read evidence table into rows. The first non-empty line is the header, and
 * each needed column is found there by name, so the columns may stand in any order and extra
 * columns are ignored. Every later non-empty line becomes a row or is recorded as skipped by its
 * line number. A header lacking columns, an empty file, a repeated circ_id or a read error ends
 * with nothing. Skipped lines are reported only when the table is returned.
 */
#include "tools/EvidenceTable.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "genome/ChromosomeNames.h"
#include "genome/LineReader.h"
#include "site/JunctionCircles.h"

#include <array>
#include <charconv>
#include <unordered_map>

namespace tallowby {

// The order follows the Column enum below, which indexes these names and ColumnPlaces::at.
const char* const kEvidenceColumns[8] = {"circ_id", "chrom", "start", "end", "strand", "gene", "bsj", "fsj"};

namespace {

enum Column { kId, kChrom, kStart, kEnd, kStrand, kGene, kBsj, kFsj, kColumns };

// Where each needed column stands in a line, and how many fields a line must have to hold them all.
struct ColumnPlaces {
    std::array<size_t, kColumns> at{};
    size_t fieldsNeeded = 0;
};

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    // The line is split at every tab, so "a\t\tb" gives "a", "" and "b", and a trailing tab gives
    // an empty last field.
    for (size_t begin = 0;;) {
        const size_t tab = line.find('\t', begin);
        fields.push_back(line.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
        if (tab == std::string_view::npos) return fields;
        begin = tab + 1;
    }
}

// The columns' places, or nothing after the message naming the missing ones.
std::optional<ColumnPlaces> FindColumns(const std::vector<std::string_view>& header, const std::string& path) {
    ColumnPlaces places;
    std::vector<std::string> missing;
    for (size_t column = 0; column < kColumns; ++column) {
        size_t at = 0;
        while (at < header.size() && header[at] != kEvidenceColumns[column]) ++at;
        if (at == header.size()) missing.push_back(kEvidenceColumns[column]);
        places.at[column] = at;
        // The count is one past the rightmost needed column: a header with gene at index 9 needs
        // 10 fields. ReadRow checks this before indexing any field.
        places.fieldsNeeded = std::max(places.fieldsNeeded, at + 1);
    }
    if (missing.empty()) return places;
    ShowError(Format("%s is no read evidence table of `seq --table`: its header line lacks the column%s %s.",
                     PrintableText(path).c_str(), missing.size() == 1 ? "" : "s",
                     JoinNamesForMessage(missing, ", ").c_str()));
    return std::nullopt;
}

template <typename Number>
bool ReadWhole(std::string_view text, Number& value) {
    if (text.empty()) return false;
    // The whole text must parse as a number, so "12x", "1.5" and a leading blank are refused. A
    // negative value cannot parse into an unsigned count.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The row of a line, or nothing when the line does not read as one.
std::optional<EvidenceRow> ReadRow(const std::vector<std::string_view>& fields, const ColumnPlaces& places) {
    if (fields.size() < places.fieldsNeeded) return std::nullopt;
    auto field = [&](Column column) { return fields[places.at[column]]; };
    EvidenceRow row;
    PredictedJunction& junction = row.junction;
    junction.chrom = field(kChrom);
    const std::string_view strand = field(kStrand);
    // A row needs a non-empty chromosome, 0 <= start < end, whole-number bsj and fsj counts, and a
    // strand that is exactly one of +, - or ".".
    if (junction.chrom.empty() || !ReadWhole(field(kStart), junction.start) || !ReadWhole(field(kEnd), junction.end) ||
        junction.start < 0 || junction.end <= junction.start || !ReadWhole(field(kBsj), row.bsj) ||
        !ReadWhole(field(kFsj), row.fsj) || strand.size() != 1 ||
        std::string_view("+-.").find(strand[0]) == std::string_view::npos)
        return std::nullopt;
    junction.strand = strand[0];
    // The id is what a matrix row is known by: one that names another junction would make two
    // rows share it, or one row carry another's name.
    if (field(kId) != EvidenceId(junction)) return std::nullopt;
    row.gene = field(kGene);
    return row;
}

}  // namespace

std::string EvidenceId(const PredictedJunction& junction) {
    // The id is built through CircRnaId from the junction and its strand. ReadRow accepts only
    // rows whose circ_id equals this id.
    JunctionCircles circles;
    circles.junction = junction;
    circles.strand = junction.strand;
    return CircRnaId(circles);
}

std::optional<EvidenceTable> ReadEvidenceTable(const std::string& path) {
    if (!CheckInput(path, "evidence table", InputKind::Stream)) return std::nullopt;
    LineReader lines;
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return std::nullopt;
    }
    EvidenceTable table;
    std::optional<ColumnPlaces> places;
    // Because ReadRow already matched each id to its junction, a repeated id here means a repeated
    // junction. The stored line number lets the message name both lines.
    std::unordered_map<std::string, uint64_t> lineOfId;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        const std::vector<std::string_view> fields = SplitFields(line);
        if (!places) {
            places = FindColumns(fields, path);
            if (!places) return std::nullopt;
            continue;
        }
        std::optional<EvidenceRow> row = ReadRow(fields, *places);
        if (!row) {
            // A line that does not read as a row is not an error: its number is recorded and
            // reported after the table is read.
            table.skipped.Add(lines.LineNumber());
            continue;
        }
        const std::string id(fields[places->at[kId]]);
        auto [earlier, added] = lineOfId.try_emplace(id, lines.LineNumber());
        if (!added) {
            ShowError(Format("%s lists the circRNA %s twice (lines %llu and %llu): one sample's table holds each once.",
                             PrintableText(path).c_str(), PrintableText(id).c_str(),
                             static_cast<unsigned long long>(earlier->second),
                             static_cast<unsigned long long>(lines.LineNumber())));
            return std::nullopt;
        }
        table.rows.push_back(std::move(*row));
    }
    // This check runs after the loop, so a read failure drops the table even when it comes after
    // valid rows.
    if (!CheckReadWhole(path, lines.Source())) return std::nullopt;
    if (!places) {  // an empty file: no header, so no column
        (void)FindColumns({}, path);
        return std::nullopt;
    }
    ReportSkippedLines(table.skipped, path);
    return table;
}

}  // namespace tallowby
