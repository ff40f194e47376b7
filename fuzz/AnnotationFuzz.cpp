/*
 * Runs the annotation readers on arbitrary bytes in two ways: from memory through
 * LoadAnnotationText and CountGeneLines, and through the file entry on a memfd holding the raw
 * bytes and then their gzip form. Both paths pick chromosomes with ChromosomesToLoad and load a
 * fresh model for each one. CheckModel runs only when a load succeeds. The gene count must succeed
 * from memory but may fail on files. Between the two file forms, ResetAnnotationBlocks clears what
 * the readers kept about the shared descriptor path.
 */
#include "AnnotationFuzz.h"

#include "FuzzSupport.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationScan.h"
#include "genome/LineReader.h"
#include "tools/GeneDistribution.h"

namespace tallowby::fuzz {

namespace {

// A chromosome the annotation lacks is asked for too, and a few it names.
constexpr size_t kNamedChromosomes = 3;

// RefFlat gives the chromosome in 0-based column 2; GFF3, GTF and any other type use column 0.
size_t ChromColumn(AnnotationType type) { return type == AnnotationType::RefFlat ? 2 : 0; }

std::vector<std::string> ChromosomesToLoad(std::string_view text, AnnotationType type) {
    // Only the first 8 data lines are scanned and at most three names kept, so five distinct names
    // there yield four loads, the last for chrFuzzMissing.
    std::vector<std::string> names = NamesInColumn(text, ChromColumn(type), 8);
    if (names.size() > kNamedChromosomes) names.resize(kNamedChromosomes);
    names.emplace_back("chrFuzzMissing");
    return names;
}

// Every span of the model starts at or before its end, whatever the lines said.
void CheckModel(const AnnotationModel& model) {
    for (const auto& [chrom, genes] : model.genesByChrom)
        for (const FeatureSpan& gene : genes)
            if (gene.start > gene.end) Broken("a gene that ends before it starts");
    for (const auto& [gene, transcripts] : model.transcriptsByGene)
        for (const FeatureSpan& transcript : transcripts)
            if (transcript.start > transcript.end) Broken("a transcript that ends before it starts");
    for (const auto& [transcript, parts] : model.partsByTranscript)
        for (const StructurePart& part : parts)
            if (part.start > part.end) Broken("a piece of a transcript that ends before it starts");
}

const char* NameOf(AnnotationType type) {
    switch (type) {
        case AnnotationType::Gff3:
            return "fuzz.gff3";
        case AnnotationType::Gtf:
            return "fuzz.gtf";
        case AnnotationType::RefFlat:
            return "fuzz.txt";
    }
    return "fuzz";
}

}  // namespace

void FuzzAnnotationText(std::string_view text, AnnotationType type) {
    InstallQuietPlatform();
    for (const std::string& chrom : ChromosomesToLoad(text, type)) {
        AnnotationModel model;
        // A refused load is accepted; only a model the loader returned true for must have ordered
        // spans.
        if (LoadAnnotationText(model, text, NameOf(type), type, chrom, ChromosomePurpose::Site)) CheckModel(model);
    }
    LineReader lines(kFuzzLineBuffer);
    lines.OpenMemory(text);
    BinCounts counts;
    // Unlike the file pass below, counting from memory must succeed on any bytes.
    if (!CountGeneLines(lines, NameOf(type), type, counts)) Broken("counting genes in memory failed");
}

void FuzzAnnotationFiles(std::string_view text, AnnotationType type) {
    InstallQuietPlatform();
    std::vector<std::string> chromosomes = ChromosomesToLoad(text, type);
    for (const std::string& bytes : {std::string(text), GzipOf(text)}) {
        MemoryFile file(bytes);
        for (const std::string& chrom : chromosomes) {
            AnnotationModel model;
            if (LoadAnnotation(model, file.Path(), type, chrom, ChromosomePurpose::Site)) CheckModel(model);
        }
        BinCounts counts;
        (void)CountGenes(file.Path(), type, counts);
        // The next input reuses the descriptor's name: nothing learnt about this one may stay.
        ResetAnnotationBlocks();
    }
}

}  // namespace tallowby::fuzz
