#pragma once
// What the benchmarks share: the GENCODE-shaped annotation they write for themselves, and timing
// beside `wc -l` on the same file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Human chromosome lengths in megabases (1-22, X, Y) and a 25th, scaled to about 1 GB in all.
extern const double kMegabases[25];

std::string ChromName(int i);  // "chr1" ... "chr25"
uint64_t BasesOf(int i);       // bases of chromosome i in the scaled genome

// Writes a GENCODE-shaped GTF of about 1.16 GB (one gene every 20 kb of each chromosome, two
// transcripts of eight exons each, gene, transcript, exon, CDS and UTR lines); returns the bytes
// of each chromosome's lines.
std::vector<uint64_t> WriteGtf(const std::string& path);

// Genes WriteGtf puts on chromosome i.
int GenesOn(int i);

double Seconds(const std::function<void()>& action);
// Median of five timed runs after one untimed one.
double Median(const std::function<void()>& action);
// Median time of `wc -l` on the file.
double WcTime(const std::string& path);
