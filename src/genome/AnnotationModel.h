#pragma once
// The gene model: the in-memory picture of one chromosome of one annotation file (its genes, each
// gene's transcripts, each transcript's CDS and UTR pieces, and two indexes of exon boundaries).
// LoadAnnotation fills it; the site, sequence and viewer code read it.
//
// Coordinates: every start is 0-based and every end is the file's 1-based inclusive end, so a record
// covers [start, end) and its length is end - start; records touch when one's end is the next's start.
// Genes and transcripts share one id space, handed out from 0 in order of first appearance.
//
// A model is a value: readers and loads fill the one they are given, so two files' chromosomes can
// be held at once; the session keeps one for the site forms and one for the sequence search.

#include "genome/IdMap.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {

enum FeatureType : short {
    kTypeOther = 0,  // "OOO": any type not in the table
    kTypeGene = 1,
    kTypeMrna = 2,
    kTypeCds = 3,
    kTypeFivePrimeUtr = 4,
    kTypeThreePrimeUtr = 5,
    kTypeExon = 6,
    kTypeIntron = 7,  // never stored by the readers; drawings insert it between parts
    kTypeUtr = 8,
};

struct FeatureSpan {  // a gene or a transcript
    int start = 0;
    int end = 0;
    int id = 0;
    bool strand = true;  // true: "+"
};

struct StructurePart {  // one CDS or UTR piece of a transcript
    int start = 0;
    int end = 0;
    short type = kTypeOther;
    bool strand = true;
};

struct ExonRef {  // one transcript's exon at an indexed boundary position
    int transcriptId = 0;
    int exonNumber = 0;
};

struct NameId {  // id and strand of a gene or transcript name
    int id = 0;
    bool strand = true;
};

// The names of genes and transcripts, each kept once: the index views the names where idNames
// keeps them (a deque, whose elements stay where they are as it grows and when it is moved), so a
// copy indexes its own copies. A chromosome registers tens of thousands of names.
struct NameTable {
    std::deque<std::string> idNames;                          // id -> gene or transcript name
    std::map<std::string_view, NameId, std::less<>> nameIds;  // gene or transcript name -> id, strand

    NameTable() = default;
    NameTable(const NameTable& other);
    NameTable& operator=(const NameTable& other);
    NameTable(NameTable&&) = default;
    NameTable& operator=(NameTable&&) = default;
    ~NameTable() = default;
};

struct AnnotationModel : NameTable {
    // A new model is empty, with its type tables filled: ready to load into.
    AnnotationModel();

    std::map<std::string, std::vector<FeatureSpan>> genesByChrom;  // one key after a load, genes by start
    IdMap<std::vector<FeatureSpan>> transcriptsByGene;
    IdMap<std::vector<StructurePart>> partsByTranscript;
    std::map<int, std::vector<ExonRef>> exonEndIndex;     // boundary position -> exons
    std::map<int, std::vector<ExonRef>> exonStartIndex;   // boundary position -> exons
    std::vector<std::string> typeNames;                   // FeatureType -> name
    std::map<std::string, short, std::less<>> typeIndex;  // name -> FeatureType
    std::string loadedAnnotationPath;                     // file whose chromosome is loaded
    std::vector<int> geneOfTranscript;  // transcript id -> gene id, -1 where none was set (GTF, refFlat)
    // Gene id -> the name a reader shows for it where the file gives one besides the id: GTF
    // gene_name, GFF3 Name (GENCODE: gene_name); empty where it gives none. refFlat's gene id is
    // its gene name already.
    std::vector<std::string> geneNames;
    int nextNameId = 0;

    // The id of a name: its registered id, or 0 for a name never declared (nothing is added).
    [[nodiscard]] int LookUpNameId(std::string_view name) const;
    // Registers a name when it is new (next id, the given strand, an idNames entry); returns its id.
    int RegisterName(std::string_view name, bool strand);
    // The gene of a transcript id, 0 when it has none.
    [[nodiscard]] int GeneOfTranscript(int transcriptId) const;
    // Files the gene of a transcript id; one filed before stays unless replace is set.
    void SetGeneOfTranscript(int transcriptId, int geneId, bool replace);
    // The strand registered for an id's name; fallback when the id has no name.
    [[nodiscard]] bool StrandOfId(int id, bool fallback) const;
    // The strand registered for a name; fallback for a name never declared.
    [[nodiscard]] bool StrandOfName(std::string_view name, bool fallback) const;
    // The name of an id ("" for an id without one) and of a FeatureType ("OOO" outside the table).
    [[nodiscard]] const std::string& NameOfId(int id) const;
    // The name to show for a gene: its geneNames entry, else its id's name.
    [[nodiscard]] const std::string& GeneNameOf(int geneId) const;
    // Files the name to show for a gene id, unless it has one already.
    void SetGeneName(int geneId, std::string_view name);
    [[nodiscard]] const std::string& TypeNameOf(short type) const;
};

}  // namespace tallowby
