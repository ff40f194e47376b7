#include "align/VariantMarks.h"

#include <algorithm>
#include <cctype>

namespace tallowby {

namespace {

std::string ReverseComplement(const std::string& text) {
    std::string result(text.rbegin(), text.rend());
    for (char& c : result) {
        switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'A':
                c = 'T';
                break;
            case 'T':
                c = 'A';
                break;
            case 'C':
                c = 'G';
                break;
            case 'G':
                c = 'C';
                break;
            default:
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return result;
}

struct Window {
    int low, high;  // inclusive
    bool Holds(int offset) const { return offset >= low && offset <= high; }
};

struct Texts {
    const std::string& query;
    const std::string& subject;
    int columns;
};

void MarkMismatches(const Texts& t, const Window& queryWindow, const Window& genomicWindow, BlastHit& hit) {
    int queryGaps = 0, subjectGaps = 0;
    for (int i = 0; i < t.columns; ++i) {
        char q = t.query[static_cast<size_t>(i)];
        char s = t.subject[static_cast<size_t>(i)];
        if (q == '-') {
            ++queryGaps;
        } else if (s == '-') {
            ++subjectGaps;
        } else if (q != s) {
            std::string text{q, '/', s};
            if (queryWindow.Holds(i - queryGaps)) hit.queryMismatches.push_back({i - queryGaps, text});
            if (genomicWindow.Holds(i - subjectGaps)) hit.subjectMismatches.push_back({i - subjectGaps, text});
        }
    }
}

// One walk over the gap runs of one side. `gapped` holds the '-' columns of the run, `other` the
// letters collected; `crossed` counts the other side's gaps up to the column in hand.
struct GapWalk {
    const std::string& gapped;
    const std::string& other;
    bool gapsInQuery;  // true: runs of query gaps (bases of the genome only)
};

void MarkGapRuns(const GapWalk& walk, int columns, const Window& queryWindow, const Window& genomicWindow,
                 BlastHit& hit) {
    int crossed = 0;  // the other text's '-' columns among columns 0 ... i
    int done = 0;     // total length of the runs recorded so far
    int runStart = -1;
    std::string run;
    auto close = [&] {
        int ownOffset = runStart - done;       // offset on the side that lacks the run
        int otherOffset = runStart - crossed;  // offset on the side that holds it
        int queryOffset = walk.gapsInQuery ? ownOffset : otherOffset;
        int genomicOffset = walk.gapsInQuery ? otherOffset : ownOffset;
        if (queryWindow.Holds(queryOffset)) hit.queryIndels.push_back({queryOffset, run});
        if (genomicWindow.Holds(genomicOffset)) hit.subjectIndels.push_back({genomicOffset, run});
        done += static_cast<int>(run.size());
        run.clear();
        runStart = -1;
    };
    for (int i = 0; i < columns; ++i) {
        if (walk.other[static_cast<size_t>(i)] == '-') ++crossed;
        if (walk.gapped[static_cast<size_t>(i)] == '-') {
            if (runStart < 0) runStart = i;
            run += walk.other[static_cast<size_t>(i)];
        } else if (runStart >= 0) {
            close();
        }
    }
    if (runStart >= 0) close();
}

}  // namespace

BlastHit MarkVariants(BlastHit hit) {
    hit.queryMismatches.clear();
    hit.subjectMismatches.clear();
    hit.queryIndels.clear();
    hit.subjectIndels.clear();
    const Window queryWindow{hit.adjQStart - hit.qstart, hit.adjQEnd - hit.qstart};
    const Window genomicWindow{hit.adjSStart - hit.sstart, hit.adjSEnd - hit.sstart};
    const std::string query = hit.plusStrand ? hit.qseq : ReverseComplement(hit.qseq);
    const std::string subject = hit.plusStrand ? hit.sseq : ReverseComplement(hit.sseq);
    // The walks never read past either text, whatever the length column says.
    int columns = std::max(0, std::min({hit.length, static_cast<int>(query.size()), static_cast<int>(subject.size())}));
    const Texts texts{query, subject, columns};
    if (hit.mismatch > 0) MarkMismatches(texts, queryWindow, genomicWindow, hit);
    if (hit.gapopen > 0) {
        MarkGapRuns({query, subject, true}, columns, queryWindow, genomicWindow, hit);
        MarkGapRuns({subject, query, false}, columns, queryWindow, genomicWindow, hit);
    }
    return hit;
}

void MarkAllVariants(SequenceResults& results) {
    for (auto& [site, chains] : results.linearSites)
        for (HitChain& chain : chains)
            for (BlastHit& hit : chain) hit = MarkVariants(std::move(hit));
    for (auto& [id, circle] : results.circles) {
        for (BlastHit& hit : circle.headHits) hit = MarkVariants(std::move(hit));
        for (BlastHit& hit : circle.tailHits) hit = MarkVariants(std::move(hit));
    }
}

}  // namespace tallowby
