/*
 * Builds one chromosome's gene model from its lines, given in file order. GTF and refFlat lines
 * are parsed as AddLine receives them. GFF3 lines are buffered with their file numbers and parsed
 * in Finish, after the IDs of the whole chromosome are learned. Finish then runs each format's
 * building steps. The parsed-line fields in fields_ are shared across all lines, and every line
 * that fails to parse is added to skipped under its file line number.
 */
#include "genome/AnnotationChromosomeReader.h"

#include "genome/GeneModelBuild.h"

namespace tallowby {

namespace {

void ReadGff3Lines(AnnotationModel& model, const std::string& text, const std::vector<uint64_t>& lineNumbers,
                   AnnotationLine& fields, SkippedLines& skipped, ExonIndexes indexes) {
    std::vector<std::string_view> lines;
    lines.reserve(lineNumbers.size());
    // AddLine ends every buffered line with '\n', so find never returns npos here, and lines[i]
    // stays paired with lineNumbers[i].
    for (size_t at = 0; at < text.size();) {
        size_t feed = text.find('\n', at);
        lines.emplace_back(text.data() + at, feed - at);
        at = feed + 1;
    }
    Gff3Chromosome chromosome;
    // The IDs are learned from every line before any line is read, so a line naming a parent that
    // appears later still finds it.
    chromosome.LearnIds(lines, model);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!ReadGff3Line(lines[i], model, chromosome, fields)) skipped.Add(lineNumbers[i]);
    FinishGff3Transcripts(model, chromosome.ExonsByTranscript());
    if (indexes == ExonIndexes::Build) BuildGff3Model(model);
    // Genes are sorted by start only after every transcript is finished and the model is built.
    SortGenesByStart(model);
}

}  // namespace

// In refFlat the chromosome is in column 2; in every other type it is in column 0.
int ChromosomeColumn(AnnotationType type) { return type == AnnotationType::RefFlat ? 2 : 0; }

AnnotationChromosomeReader::AnnotationChromosomeReader(AnnotationType type, AnnotationModel& model,
                                                       SkippedLines& skipped, ExonIndexes indexes)
    : type_(type), indexes_(indexes), model_(model), skipped_(skipped) {
    // Exon boundaries are indexed while reading lines only when the model is to get its exon
    // indexes.
    fields_.indexBoundaries = indexes == ExonIndexes::Build;
}

void AnnotationChromosomeReader::AddLine(std::string_view line, uint64_t lineNumber) {
    switch (type_) {
        case AnnotationType::Gff3:
            gff3Text_.append(line);
            // The added newline is what ReadGff3Lines splits on.
            gff3Text_ += '\n';
            gff3LineNumbers_.push_back(lineNumber);
            return;
        case AnnotationType::Gtf:
            if (!ReadGtfLine(line, model_, gtf_, fields_)) skipped_.Add(lineNumber);
            return;
        case AnnotationType::RefFlat:
            if (!ReadRefFlatLine(line, model_, fields_)) skipped_.Add(lineNumber);
            return;
    }
}

void AnnotationChromosomeReader::Finish(const std::string& chrom) {
    switch (type_) {
        case AnnotationType::Gff3:
            ReadGff3Lines(model_, gff3Text_, gff3LineNumbers_, fields_, skipped_, indexes_);
            // A chromosome's lines can be a tenth of a genome's GFF3: they go as soon as they are read,
            // not with the model (which a batch keeps while it reads the next chromosome's lines).
            std::string().swap(gff3Text_);
            // Swapping with an empty vector or string releases the memory; clear would keep the
            // capacity.
            std::vector<uint64_t>().swap(gff3LineNumbers_);
            return;
        case AnnotationType::Gtf:
            // The order is pieces, then the exon index, then joining stop codons, then the GTF
            // model of chrom.
            gtf_.FilePieces(model_);
            if (indexes_ == ExonIndexes::Build) BuildGtfExonIndex(model_);
            JoinGtfStopCodons(model_, gtf_.StopCodons());
            BuildGtfModel(model_, chrom);
            return;
        case AnnotationType::RefFlat:
            BuildRefFlatModel(model_, chrom);
            return;
    }
}

}  // namespace tallowby
