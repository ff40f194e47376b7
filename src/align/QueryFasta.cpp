#include "align/QueryFasta.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

#include <algorithm>
#include <set>

namespace tallowby {

namespace {

struct QueryProblems {
    bool firstLineIsHeader = true;
    std::string duplicateId, commaId;

    // The first problem of the notices' order; false when there is none.
    bool Report() const {
        if (!firstLineIsHeader) {
            ShowNotice("There should be '>' at the begining of queried sequence ID.");
        } else if (!duplicateId.empty()) {
            ShowNotice(Format("There are more than one query id '%s'.", duplicateId.c_str()));
        } else if (!commaId.empty()) {
            ShowNotice(Format("The query id '%s' shouldn't contains comma.", commaId.c_str()));
        } else {
            return false;
        }
        return true;
    }
};

// The id of a header line: after its '>' or '@', up to the first blank or TAB.
std::string IdOf(std::string_view header) {
    std::string_view rest = header.substr(1);
    return std::string(rest.substr(0, rest.find_first_of(" \t")));
}

// Blanks, TABs, NULs and digits are no bases: sequences copied from a GenBank entry carry
// position numbers and blanks on every line, which blastn skips too.
void AppendBases(std::string& sequence, std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\0' && !(c >= '0' && c <= '9')) sequence.push_back(c);
}

// Reads the records one line at a time, in either format, into the queries.
class QueryRecords {
public:
    QueryRecords(std::map<std::string, std::string>& queries, QueryProblems& problems, SkippedLines& skipped)
        : queries_(queries), problems_(problems), skipped_(skipped) {}

    // The first non-empty line decides the format; false when it is no header of either.
    bool Start(std::string_view line) {
        fastq_ = line.front() == '@';
        return fastq_ || line.front() == '>';
    }
    // False when reading must stop (a refused header).
    bool Take(std::string_view line, uint64_t number) { return fastq_ ? TakeFastq(line, number) : TakeFasta(line); }
    // After the last line: a FASTQ record cut short is skipped, reads without bases are kept.
    void Finish() {
        if (state_ != FastqState::Header) DropRecord();
        for (const std::string& id : withoutBases_) queries_.try_emplace(id);
    }

private:
    enum class FastqState { Header, Bases, Quality };

    // Records a header's problem; true when reading must stop there.
    bool Refused(const std::string& id) {
        if (queries_.count(id)) {
            problems_.duplicateId = id;
            return true;
        }
        if (id.find(',') != std::string::npos) {
            problems_.commaId = id;
            return true;
        }
        return false;
    }

    bool TakeFasta(std::string_view line) {
        if (line.front() != '>') {
            if (!currentId_.empty()) AppendBases(queries_[currentId_], line);
            return true;
        }
        currentId_ = IdOf(line);
        if (Refused(currentId_)) return false;
        if (!currentId_.empty()) withoutBases_.insert(currentId_);
        return true;
    }

    bool TakeFastq(std::string_view line, uint64_t number) {
        switch (state_) {
            case FastqState::Header:
                if (line.front() != '@') {
                    skipped_.Add(number);  // a line outside any record
                    return true;
                }
                return OpenRecord(line, number);
            case FastqState::Bases:
                if (line.front() == '@') {  // no quality came: the record broke off
                    DropRecord();
                    return OpenRecord(line, number);
                }
                ++recordLines_;
                if (line.front() != '+') {
                    basesLength_ += line.size();
                    AppendBases(bases_, line);
                    return true;
                }
                state_ = FastqState::Quality;
                if (basesLength_ == 0) CloseRecord();
                return true;
            case FastqState::Quality:
                // Quality lines may begin with '@' too; one that would make the quality longer
                // than the bases is the next record's header, and this record broke off.
                if (line.front() == '@' && qualityLength_ + line.size() > basesLength_) {
                    DropRecord();
                    return OpenRecord(line, number);
                }
                ++recordLines_;
                qualityLength_ += line.size();
                if (qualityLength_ >= basesLength_) CloseRecord();
                return true;
        }
        return true;
    }

    bool OpenRecord(std::string_view header, uint64_t number) {
        currentId_ = IdOf(header);
        if (Refused(currentId_)) return false;
        state_ = FastqState::Bases;
        recordStart_ = number;
        recordLines_ = 1;
        basesLength_ = qualityLength_ = 0;
        bases_.clear();
        return true;
    }

    void CloseRecord() {
        if (qualityLength_ != basesLength_ || currentId_.empty()) {
            DropRecord();
            return;
        }
        state_ = FastqState::Header;
        if (bases_.empty())
            withoutBases_.insert(currentId_);
        else
            queries_[currentId_] = std::move(bases_);
    }

    void DropRecord() {
        for (uint64_t i = 0; i < recordLines_; ++i) skipped_.Add(recordStart_ + i);
        state_ = FastqState::Header;
    }

    std::map<std::string, std::string>& queries_;
    QueryProblems& problems_;
    SkippedLines& skipped_;
    bool fastq_ = false;
    std::string currentId_;
    std::set<std::string> withoutBases_;
    FastqState state_ = FastqState::Header;
    uint64_t recordStart_ = 0, recordLines_ = 0;
    size_t basesLength_ = 0, qualityLength_ = 0;
    std::string bases_;
};

}  // namespace

bool ParseQueryFasta(const std::string& path, std::map<std::string, std::string>& queries) {
    queries.clear();
    LineReader lines;
    if (!lines.Open(path)) {
        if (OpenFailure(path, lines.Source()) == SearchOutcome::ReadFailed) return false;
    }
    return ParseQueryFastaLines(lines, path, queries);
}

bool ParseQueryFastaLines(LineReader& lines, const std::string& path, std::map<std::string, std::string>& queries,
                          std::string* skippedNote) {
    queries.clear();
    QueryProblems problems;
    SkippedLines skipped;
    QueryRecords records(queries, problems, skipped);
    bool sawLine = false;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        if (!sawLine && !records.Start(line)) problems.firstLineIsHeader = false;
        sawLine = true;
        if (!problems.firstLineIsHeader) continue;  // the whole text is read before it is refused
        if (!records.Take(line, lines.LineNumber())) break;
    }
    // A text of blank lines has no header either.
    if (!sawLine) problems.firstLineIsHeader = false;
    if (!CheckReadWhole(path, lines.Source()) || problems.Report()) {
        queries.clear();
        return false;
    }
    records.Finish();
    if (skippedNote)
        *skippedNote = SkippedLinesText(skipped, path);
    else
        ReportSkippedLines(skipped, path);
    return true;
}

std::string QueryFastaText(const std::map<std::string, std::string>& queries) {
    std::vector<std::string> whole = QueryFastaShares(queries, 1);
    return whole.empty() ? std::string() : whole.front();
}

std::vector<std::string> QueryFastaShares(const std::map<std::string, std::string>& queries, size_t parts) {
    size_t bases = 0;
    for (const auto& [id, sequence] : queries) bases += sequence.size();
    parts = std::max<size_t>(parts, 1);
    std::vector<std::string> shares;
    size_t basesBefore = 0;  // in the shares before the one being filled
    size_t basesInShare = 0;
    for (const auto& [id, sequence] : queries) {
        if (sequence.empty()) continue;
        // A new share begins once the one being filled holds its part of the bases.
        if (shares.empty() ||
            (shares.size() < parts && (basesBefore + basesInShare) * parts >= bases * shares.size())) {
            basesBefore += basesInShare;
            basesInShare = 0;
            shares.emplace_back();
        }
        shares.back().append(">").append(id).append("\n").append(sequence).append("\n");
        basesInShare += sequence.size();
    }
    return shares;
}

}  // namespace tallowby
