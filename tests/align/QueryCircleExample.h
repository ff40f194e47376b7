#pragma once
// Two hand-made circles of chosen queries at the site chr1:999..2050, for the info files and the
// drawings: q1 (plus strand, shifted by 2, two head and two tail pieces with mismatches and gaps,
// overlaps split) and q2 (minus strand, one piece each way, no shift recorded).

#include "align/SequenceDrawing.h"

#include <string>

namespace tallowby::test {

struct Piece {
    int length, mismatch, gapopen;
    int qstart, qend, sstart, send;
    int adjQStart, adjQEnd, adjSStart, adjSEnd;
};

inline BlastHit Hit(const std::string& query, bool plus, const Piece& p) {
    BlastHit hit;
    hit.qseqid = query;
    hit.sseqid = "chr1";
    hit.plusStrand = plus;
    hit.length = p.length;
    hit.mismatch = p.mismatch;
    hit.gapopen = p.gapopen;
    hit.qstart = p.qstart, hit.qend = p.qend, hit.sstart = p.sstart, hit.send = p.send;
    hit.adjQStart = p.adjQStart, hit.adjQEnd = p.adjQEnd, hit.adjSStart = p.adjSStart, hit.adjSEnd = p.adjSEnd;
    return hit;
}

// q1 (400 bases): head H0 q1-60 / 1601-1660 with a mismatch; head junction piece hL q58-212 /
// 1897-2051 whose start gave up the 3 bases it shared with H0, with a 2-base gap in the query;
// tail junction piece tL q210-312 / 998-1100; tail T0 q310-400 / 1301-1391 whose start gave up
// 3 bases, with two mismatches and a 1-base gap in the genome. hL and tL share 3 query bases, and
// the junction moved 2 bases: the site is chr1:(998+2-1)..(2051-3+2) = chr1:999..2050.
inline CircleChain FirstCircle() {
    BlastHit h0 = Hit("q1", true, {60, 1, 0, 1, 60, 1601, 1660, 1, 60, 1601, 1660});
    h0.subjectMismatches = {{10, "A/G"}};
    h0.queryMismatches = {{10, "A/G"}};
    BlastHit hL = Hit("q1", true, {157, 0, 1, 58, 212, 1897, 2051, 61, 212, 1900, 2051});
    hL.subjectIndels = {{20, "TT"}};
    hL.queryIndels = {{20, "TT"}};
    BlastHit t0 = Hit("q1", true, {92, 2, 1, 310, 400, 1301, 1391, 313, 400, 1304, 1391});
    t0.subjectMismatches = {{50, "C/T"}, {60, "G/A"}};
    t0.queryMismatches = {{50, "C/T"}, {60, "G/A"}};
    t0.subjectIndels = {{30, "A"}};
    t0.queryIndels = {{30, "A"}};
    BlastHit tL = Hit("q1", true, {103, 0, 0, 210, 312, 998, 1100, 210, 312, 998, 1100});
    return {{h0, hL}, {t0, tL}};
}

// q2 (100 bases, minus strand): hL q1-55 / 2000-2054, tL q52-100 / 1000-1048; 4 shared bases.
inline CircleChain SecondCircle() {
    return {{Hit("q2", false, {55, 0, 0, 1, 55, 2000, 2054, 1, 55, 2000, 2054})},
            {Hit("q2", false, {49, 0, 0, 52, 100, 1000, 1048, 52, 100, 1000, 1048})}};
}

inline QueryCircleDrawing TwoCircles() {
    QueryCircleDrawing drawing;
    drawing.site = {"chr1", 999, 2050};
    drawing.circles = {FirstCircle(), SecondCircle()};
    drawing.sequences = {{"q1", std::string(400, 'a')}, {"q2", "AACGTN" + std::string(94, 'c')}};
    drawing.shifts = {{"q1", 2}};
    return drawing;
}

}  // namespace tallowby::test
