/*
 * Measures how far a back-splice site's two ends can move together without changing its circle,
 * and records the first canonical motif pair and the exon boundaries met along the way. A
 * SequenceView gives upper-cased bases by chromosome position and 0 beyond its text, so every walk
 * stops at an edge. The whole-sequence analysis walks each direction with single-end boundary
 * look-ups, while the window analysis walks only for motifs. Both then search for one shift that
 * puts both ends on exon boundaries, filling a single SpliceShiftResult.
 */
#include "site/SpliceShift.h"

#include "base/Text.h"

#include <algorithm>
#include <cctype>

namespace tallowby {

namespace {

// Bases by chromosome position; the text may be a window whose first base stands at `origin`.
class SequenceView {
public:
    explicit SequenceView(std::string_view sequence, long long origin = 0) : sequence_(sequence), origin_(origin) {}
    int Length() const { return static_cast<int>(sequence_.size()); }
    // The upper-cased base at position i, or 0 outside the text.
    char At(long long i) const {
        // Subtracting origin turns a chromosome position into an index into the window; a whole
        // sequence has origin 0.
        i -= origin_;
        if (i < 0 || i >= static_cast<long long>(sequence_.size())) return 0;
        // Upper-casing lets lower-case bases match the upper-case motifs; the cast to unsigned
        // char keeps toupper defined for any byte.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(sequence_[static_cast<size_t>(i)])));
    }
    bool Pair(long long i, const char* pair) const { return At(i) == pair[0] && At(i + 1) == pair[1]; }

private:
    std::string_view sequence_;
    long long origin_;
};

const std::vector<ExonRef>* Find(const std::map<int, std::vector<ExonRef>>& index, int position) {
    auto found = index.find(position);
    return found == index.end() ? nullptr : &found->second;
}

// The motif when the two bases before `before` and the two from `after` on form one.
void CheckMotif(const SequenceView& q, long long before, long long after, int shift, SpliceShiftResult& r) {
    // Once a motif is set it is never replaced, and since the forward walk runs first, its motif
    // wins over the backward walk's.
    if (!r.motif.empty()) return;
    // AG/GT needs A and G at before - 2 and before - 1, then G and T at after and after + 1; a
    // base outside the text reads as 0 and matches neither.
    if (q.Pair(before - 2, "AG") && q.Pair(after, "GT"))
        r.motif = "AG/GT";
    else if (q.Pair(before - 2, "AC") && q.Pair(after, "CT"))
        r.motif = "AC/CT";
    if (!r.motif.empty()) r.motifShift = shift;
}

struct Lookup {
    const std::map<int, std::vector<ExonRef>>* index;
    int position;
    int kind;
    bool startSide;
};

// Tries the look-ups in order; the first hit fills that side's refs and kind.
bool FirstBoundary(const Lookup (&lookups)[4], std::vector<ExonRef>& startRefs, int& startKind,
                   std::vector<ExonRef>& endRefs, int& endKind) {
    // Only the first hit is taken, so one side's refs and kind are filled and the other side's
    // stay as they were.
    for (const Lookup& lookup : lookups) {
        const std::vector<ExonRef>* refs = Find(*lookup.index, lookup.position);
        if (!refs) continue;
        (lookup.startSide ? startRefs : endRefs) = *refs;
        (lookup.startSide ? startKind : endKind) = lookup.kind;
        return true;
    }
    return false;
}

int WalkForward(const SequenceView& q, int s, int e, int m, const BoundaryIndexes& b, SpliceShiftResult& r) {
    int i = 0;
    while (i < m) {
        // Shift i is reached only after the bases at every smaller shift matched, so each motif
        // and boundary checked here belongs to the same circle.
        CheckMotif(q, s - i, e - i, -i, r);
        if (r.forwardBoundaryShift < 0) {
            // At one shift, this order decides which hit counts: the start as an exon end, then
            // the start as an exon start, then the end as an exon start, then the end as an exon
            // end.
            const Lookup lookups[4] = {{&b.exonEndIndex, s - i, kBoundaryFromEndIndex, true},
                                       {&b.exonStartIndex, s - i, kBoundaryFromStartIndex, true},
                                       {&b.exonStartIndex, e - i, kBoundaryFromStartIndex, false},
                                       {&b.exonEndIndex, e - i, kBoundaryFromEndIndex, false}};
            if (FirstBoundary(lookups, r.forwardStartRefs, r.forwardStartKind, r.forwardEndRefs, r.forwardEndKind))
                r.forwardBoundaryShift = i;
        }
        // One more base toward smaller positions keeps the circle only when the base before the
        // start equals the site's last base; a 0 from the edge stops the walk.
        if (q.At(e - i - 1) != q.At(s - i - 1) || q.At(s - i - 1) == 0) break;
        ++i;
    }
    // This is the number of shifts made, at most m, and 0 when m is not positive.
    return i;
}

int WalkBackward(const SequenceView& q, int s, int e, int rLimit, const BoundaryIndexes& b, SpliceShiftResult& r) {
    int c = 0;
    while (c < rLimit) {
        CheckMotif(q, s + c, e + c, c, r);
        if (r.backwardBoundaryShift < 0) {
            // The end is looked up before the start here, the reverse of the forward walk's order.
            const Lookup lookups[4] = {{&b.exonStartIndex, e + c, kBoundaryFromStartIndex, false},
                                       {&b.exonEndIndex, e + c, kBoundaryFromEndIndex, false},
                                       {&b.exonEndIndex, s + c, kBoundaryFromEndIndex, true},
                                       {&b.exonStartIndex, s + c, kBoundaryFromStartIndex, true}};
            if (FirstBoundary(lookups, r.backwardStartRefs, r.backwardStartKind, r.backwardEndRefs, r.backwardEndKind))
                r.backwardBoundaryShift = c;
        }
        // The shift keeps the circle when the site's first base equals the base at end; past the
        // text's end, At gives 0 and the walk stops.
        if (q.At(s + c) != q.At(e + c) || q.At(e + c) == 0) break;
        ++c;
    }
    return c;
}

// Both ends on exon boundaries at one common shift, from -j upward.
void FindCommonBoundary(int s, int e, int j, const BoundaryIndexes& b, SpliceShiftResult& r) {
    // Shifts run from -j upward, so the most negative shift with both boundaries wins; only the
    // indexes are read, never the sequence.
    for (int k = -j; k <= j; ++k) {
        const std::vector<ExonRef>* startAsEnd = Find(b.exonEndIndex, s + k);
        const std::vector<ExonRef>* endAsStart = Find(b.exonStartIndex, e + k);
        bool firstPattern = startAsEnd && endAsStart;
        if (firstPattern) {
            r.bothBoundaries = true;
            r.bothShift = k;
            r.bothFirstRefs = *startAsEnd;
            r.bothFirstKind = kBoundaryFromEndIndex;
            r.bothSecondRefs = *endAsStart;
            r.bothSecondKind = kBoundaryFromStartIndex;
        }
        const std::vector<ExonRef>* startAsStart = Find(b.exonStartIndex, s + k);
        const std::vector<ExonRef>* endAsEnd = Find(b.exonEndIndex, e + k);
        // When both patterns hold at one k, this one overwrites the first pattern's fields and
        // returns.
        if (startAsStart && endAsEnd) {
            r.bothBoundaries = true;
            r.bothShift = k;
            r.bothFirstRefs = *endAsEnd;
            r.bothFirstKind = kBoundaryFromStartIndex;
            r.bothSecondRefs = *startAsStart;
            r.bothSecondKind = kBoundaryFromEndIndex;
            return;
        }
        if (firstPattern) return;
    }
}

constexpr size_t kWindowMinimum = 50;  // a shorter window is the text of one that did not fit
constexpr int kWindowMargin = kJunctionWindowMargin;
constexpr int kWindowWalk = 50;         // longest motif walk in a window
constexpr int kWindowCommonShift = 20;  // common boundary shifts tried, each way

}  // namespace

SpliceShiftResult AnalyseSpliceShiftOn(std::string_view sequence, int start, int end,
                                       const BoundaryIndexes& boundaries) {
    const SequenceView q(sequence);
    SpliceShiftResult r;
    r.start = start;
    r.end = end;
    // Two bases of room are kept before start - m for the motif. At start 30, a 100-base site
    // gives m = 28 instead of 50; below start 2, m is not positive and no forward shift is tried.
    int m = std::min(end - start, 50);
    if (start - m - 2 < 0) m = start - 2;
    r.sameCircleForward = WalkForward(q, start, end, m, boundaries, r);
    int rLimit = std::min(end - start, 50);
    // The backward walk likewise stops two bases short of the text's end: end 980 on a 1000-base
    // text gives rLimit 18. The long long keeps the sum from overflowing.
    if (static_cast<long long>(end) + rLimit + 2 > q.Length()) rLimit = q.Length() - end - 2;
    r.sameCircleBackward = WalkBackward(q, start, end, rLimit, boundaries, r);
    // The common search stays within both walk limits and 20 bases; a negative limit makes it try
    // no shift.
    int j = std::min({20, m, rLimit});
    FindCommonBoundary(start, end, j, boundaries, r);
    return r;
}

SpliceShiftResult AnalyseSpliceShiftInWindow(int start, int end, std::string_view window,
                                             const BoundaryIndexes& boundaries) {
    SpliceShiftResult r;
    r.start = start;
    r.end = end;
    if (window.size() < kWindowMinimum) return r;
    // With origin start - 52, the window's first character stands at that chromosome position, so
    // start and end index the window directly.
    const SequenceView q(window, static_cast<long long>(start) - kWindowMargin);
    const long long s = start, e = end;
    int c = 0;
    for (;; ++c) {
        // The motif is checked before the bases are compared, so shift 0 is always tried; the walk
        // goes no further than shift -50.
        CheckMotif(q, s - c, e - c, -c, r);
        if (!(c < kWindowWalk && q.At(s - c - 1) == q.At(e - c - 1) && q.At(s - c - 1) != 0)) break;
    }
    r.sameCircleForward = c;
    for (c = 0;; ++c) {
        CheckMotif(q, s + c, e + c, c, r);
        if (!(q.At(s + c) == q.At(e + c) && q.At(e + c) != 0 && c + 1 < kWindowWalk)) break;
    }
    r.sameCircleBackward = c;
    // No single-end boundary walks run here, so both single-end boundary shifts stay -1.
    FindCommonBoundary(start, end, kWindowCommonShift, boundaries, r);
    return r;
}

SpliceShiftResult AnalyseSpliceShift(const AnnotationModel& model, std::string_view chromSequence, int start, int end,
                                     const std::string& chrom) {
    SpliceShiftResult r = AnalyseSpliceShiftOn(chromSequence, start, end, {model.exonStartIndex, model.exonEndIndex});
    r.chrom = chrom;
    return r;
}

std::string BoundaryText(const AnnotationModel& model, const std::vector<ExonRef>& refs, int kind) {
    if (refs.empty()) return "none";
    // Kind 3, a position from the start index, is labelled "exon end site"; any other kind is
    // labelled "exon start site".
    std::string text = kind == kBoundaryFromStartIndex ? "exon end site" : "exon start site";
    for (const ExonRef& ref : refs) {
        const std::string& name = model.NameOfId(ref.transcriptId);
        // The sign comes from the transcript's registered strand, with true passed as the
        // fallback.
        text +=
            Format("\t%s(%s) No.%d exon; ", name.c_str(), model.StrandOfName(name, true) ? "+" : "-", ref.exonNumber);
    }
    return text;
}

}  // namespace tallowby
