#pragma once
// Finding one chromosome's lines in an annotation file (GFF3, GTF or refFlat, plain or gzip).
//
// Comment lines ("#", "###") and empty lines are skipped and never end a chromosome's block; a
// chromosome whose lines stand in several blocks is read whole. The first read of a plain file goes
// through it once and remembers the byte ranges of every chromosome's blocks; a later read of the
// same, unchanged file (same size and modification time) reads only the requested chromosome's
// ranges, and a chromosome the file lacks is answered without reading. What is remembered belongs
// to the file, not to the model a load fills, so loads of several files may alternate. A compressed
// file cannot be entered in the middle and is read whole every time.
//
// A file that cannot be read, or fails part-way, is reported (ReadFailed); the lines handed over
// before must then be dropped, and nothing of the file is remembered.
//
// The result's names are the file's chromosome names in order of first appearance, up to the
// requested one (all of them when it is missing).

#include "genome/ChromosomeSearch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tallowby {

// Hands each line of chrom (the name in column chromColumn) to onLine, in file order, without its
// line end, with its line number in the file. The view is valid during the call only. Found when
// the file holds lines of chrom.
using ChromosomeLine = std::function<void(std::string_view line, uint64_t lineNumber)>;
[[nodiscard]] ChromosomeSearchResult ScanChromosomeLines(const std::string& path, int chromColumn,
                                                         const std::string& chrom, const ChromosomeLine& onLine);

// The same over an annotation text held in memory (nothing is remembered of it).
[[nodiscard]] ChromosomeSearchResult ScanTextChromosomeLines(std::string_view text, int chromColumn,
                                                             const std::string& chrom, const ChromosomeLine& onLine);

// One read of the whole file for many chromosomes: hands each line of a chromosome that wanted(name)
// accepts to onLine, in file order, with the chromosome's name (wanted is asked once per block of
// lines). Learns and remembers where every chromosome stands, as a first read does. Found when a
// wanted chromosome has lines; namesSeen holds every name of the file, in order of first appearance.
using WantedChromosome = std::function<bool(std::string_view name)>;
using NamedChromosomeLine = std::function<void(std::string_view chrom, std::string_view line, uint64_t lineNumber)>;
[[nodiscard]] ChromosomeSearchResult ScanEveryChromosome(const std::string& path, int chromColumn,
                                                         const WantedChromosome& wanted,
                                                         const NamedChromosomeLine& onLine);

// Forgets every remembered file (tests call it).
void ResetAnnotationBlocks();

}  // namespace tallowby
