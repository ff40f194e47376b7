#include "align/HitParsing.h"

#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace tallowby {

namespace {

constexpr size_t kFieldCount = 14;

int HeldInIntRange(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The C library's reading of a number: leading blanks skipped, stops at the first character that
// does not fit, 0 without digits; held within the int range.
int CInt(const std::string& token) { return HeldInIntRange(std::strtoll(token.c_str(), nullptr, 10)); }

// A query position seen from the other strand. A damaged line may hold positions anywhere in the
// int range: the difference is taken in 64 bits and held within the range.
int MirroredPosition(int queryLength, int position) {
    return HeldInIntRange(static_cast<long long>(queryLength) - position + 1);
}

float CFloat(const std::string& token) { return static_cast<float>(std::strtod(token.c_str(), nullptr)); }

// The fields of a line: every comma ends one; the text after the last comma is the last field.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The value of a text that is wholly a decimal number ("3e-41", "0.0", "1E-5").
std::optional<double> WholeNumber(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int QueryLength(const QuerySequences& queries, const std::string& queryId) {
    auto found = queries.find(queryId);
    return found == queries.end() ? 0 : static_cast<int>(found->second.size());
}

int QueryLength(const SequenceResults& results, const std::string& queryId) {
    return QueryLength(results.querySequences, queryId);
}

std::optional<BlastHit> ParseHitFields(std::string_view line, const QuerySequences& queries) {
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < kFieldCount) return std::nullopt;
    BlastHit hit;
    hit.qseqid = fields[0];
    int queryLength = QueryLength(queries, hit.qseqid);
    if (queryLength == 0) return std::nullopt;
    hit.sseqid = fields[1];
    hit.pident = CFloat(fields[2]);
    hit.length = CInt(fields[3]);
    hit.mismatch = CInt(fields[4]);
    hit.gapopen = CInt(fields[5]);
    hit.qstart = CInt(fields[6]);
    hit.qend = CInt(fields[7]);
    hit.sstart = CInt(fields[8]);
    hit.send = CInt(fields[9]);
    hit.evalue = fields[10];
    hit.bitscore = CFloat(fields[11]);
    hit.qseq = fields[12];
    hit.sseq = fields.back();
    hit.plusStrand = hit.send > hit.sstart;
    if (!hit.plusStrand) {
        int qstart = hit.qstart;
        hit.qstart = MirroredPosition(queryLength, hit.qend);
        hit.qend = MirroredPosition(queryLength, qstart);
        std::swap(hit.sstart, hit.send);
    }
    return hit;
}

bool AcceptHit(const BlastHit& hit, int threshold, int queryLength) {
    bool anchored = hit.qstart < 2 || static_cast<long long>(queryLength) - hit.qend == 1;
    if (anchored && hit.mismatch == 0 && hit.gapopen == 0) return true;
    std::optional<double> evalue = WholeNumber(hit.evalue);
    if (!evalue) return false;
    // The bound read as text, so that "1e-05" is compared with exactly the double "1e-5" reads as.
    double bound = std::strtod(("1e-" + std::to_string(threshold)).c_str(), nullptr);
    return *evalue < bound;
}

HitLine ParseHitLine(std::string_view line, const QuerySequences& queries, HitGroups& hits) {
    if (line.empty()) return HitLine::Empty;
    std::optional<BlastHit> hit = ParseHitFields(line, queries);
    if (!hit) return HitLine::Skipped;
    if (!AcceptHit(*hit, 5, QueryLength(queries, hit->qseqid))) return HitLine::Refused;
    hits[{hit->qseqid, hit->sseqid}].push_back(std::move(*hit));
    return HitLine::Filed;
}

std::optional<HitGroups> ReadBlastHits(const std::string& path, const QuerySequences& queries) {
    LineReader lines;
    if (!lines.Open(path)) {
        if (OpenFailure(path, lines.Source()) == SearchOutcome::Missing) return HitGroups{};
        return std::nullopt;
    }
    return ReadBlastHitLines(lines, path, queries);
}

std::optional<HitGroups> ReadBlastHitLines(LineReader& lines, const std::string& path, const QuerySequences& queries) {
    HitGroups hits;
    SkippedLines skipped;
    for (std::string_view line; lines.Next(line);) {
        if (ParseHitLine(line, queries, hits) == HitLine::Skipped) skipped.Add(lines.LineNumber());
    }
    if (!CheckReadWhole(path, lines.Source())) return std::nullopt;
    ReportSkippedLines(skipped, path);
    return hits;
}

}  // namespace tallowby
