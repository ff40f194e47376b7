#include "align/QueryFasta.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"

namespace tallowby {

namespace {

struct QueryProblems {
    bool firstLineIsHeader = true;
    std::string duplicateId, blankId, commaId;

    // The first problem of the notices' order; false when there is none.
    bool Report() const {
        if (!firstLineIsHeader) {
            ShowNotice("There should be '>' at the begining of queried sequence ID.");
        } else if (!duplicateId.empty()) {
            ShowNotice(Format("There are more than one query id '%s'.", duplicateId.c_str()));
        } else if (!blankId.empty()) {
            ShowNotice(Format("The query id '%s' shouldn't contains blank space.", blankId.c_str()));
        } else if (!commaId.empty()) {
            ShowNotice(Format("The query id '%s' shouldn't contains comma.", commaId.c_str()));
        } else {
            return false;
        }
        return true;
    }
};

// Records a header's problem; true when reading must stop there.
bool CheckHeader(const std::string& id, const std::map<std::string, std::string>& queries, QueryProblems& problems) {
    if (queries.count(id)) {
        problems.duplicateId = id;
        return true;
    }
    if (id.find_first_of(" \t") != std::string::npos) {
        problems.blankId = id;
        return true;
    }
    if (id.find(',') != std::string::npos) {
        problems.commaId = id;
        return true;
    }
    return false;
}

// Blanks, TABs, NULs and digits are no bases: sequences copied from a GenBank entry carry
// position numbers and blanks on every line, which blastn skips too.
void AppendBases(std::string& sequence, std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\0' && !(c >= '0' && c <= '9')) sequence.push_back(c);
}

}  // namespace

bool ParseQueryFasta(const std::string& path, std::map<std::string, std::string>& queries) {
    queries.clear();
    LineReader lines;
    if (!lines.Open(path)) {
        if (OpenFailure(path, lines.Source()) == SearchOutcome::ReadFailed) return false;
    }
    return ParseQueryFastaLines(lines, path, queries);
}

bool ParseQueryFastaLines(LineReader& lines, const std::string& path, std::map<std::string, std::string>& queries) {
    queries.clear();
    QueryProblems problems;
    bool sawLine = false;
    std::string currentId;
    for (std::string_view line; lines.Next(line);) {
        if (line.empty()) continue;
        bool header = line[0] == '>';
        if (!sawLine) problems.firstLineIsHeader = header;
        sawLine = true;
        if (header) {
            currentId = std::string(line.substr(1));
            if (CheckHeader(currentId, queries, problems)) break;
        } else if (!currentId.empty()) {
            AppendBases(queries[currentId], line);
        }
    }
    // A text of blank lines has no header either.
    if (!sawLine) problems.firstLineIsHeader = false;
    if (!CheckReadWhole(path, lines.Source()) || problems.Report()) {
        queries.clear();
        return false;
    }
    return true;
}

}  // namespace tallowby
