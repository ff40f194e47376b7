// tallowby-cli model: loads one chromosome of an annotation file and prints the gene model the
// program understood, as TAB-separated lines in five blocks (genes, transcripts, parts, exon starts,
// exon ends).

#include "app/Session.h"
#include "base/Checks.h"
#include "cli/AnnotationTypeOption.h"
#include "cli/CliCommands.h"
#include "genome/AnnotationLoad.h"
#include "genome/AnnotationModel.h"
#include "genome/ModelListing.h"

#include <iostream>
#include <string>

namespace tallowby {

namespace {

// Parsed values of model; --type is required below, so the Gff3 default never applies here.
struct ModelOptions {
    std::string annotation, chrom;
    AnnotationType type = AnnotationType::Gff3;
};

ModelOptions& Options() {
    static ModelOptions options;
    return options;
}

int RunModel(Session& session) {
    const ModelOptions& options = Options();
    // The file must exist and its extension must agree with --type before any loading; either
    // check failing gives exit 1 without reading the file.
    if (!CheckInput(options.annotation, "gene annotation file", InputKind::File)) return 1;
    const AnnotationType type = options.type;
    if (!CheckAnnotationFileType(type, AnnotationFileExtension(options.annotation))) return 1;
    // Loads only the --chrom chromosome into session.annotation, which is exactly the model
    // ModelListing prints next.
    if (!LoadAnnotation(session.annotation, options.annotation, type, options.chrom, ChromosomePurpose::Site)) return 1;
    std::cout << ModelListing(session.annotation);
    std::cout.flush();
    // A failed write to stdout, such as a closed pipe, turns into exit 1 even though the model
    // loaded.
    return std::cout.good() ? 0 : 1;
}

const CliRegistration kModel{[](CLI::App& root, CliRun& chosen) {
    ModelOptions& options = Options();
    CLI::App* sub = root.add_subcommand("model", "Load one chromosome of an annotation file and print its gene model");
    sub->add_option("--annotation", options.annotation, "Annotation file (GFF3, GTF or refFlat; .gz too)")
        ->required()
        ->transform(AbsolutePath());
    AddAnnotationTypeOption(*sub, options.type, "File type: gff3, gtf or refFlat")->required();
    sub->add_option("--chrom", options.chrom, "Chromosome to load")->required();
    // Reads the annotation only, so model runs without the workspace lock.
    sub->callback([&chosen] { chosen = CliRun(RunModel, WorkspaceUse::ReadsOnly); });
}};

}  // namespace

}  // namespace tallowby
