#pragma once
// The --type option of every subcommand that reads an annotation: its three names are checked while
// the command line is read (the help and the error name them), and the name is turned into the
// enum once, then and there.
//
// Use: AddAnnotationTypeOption(*sub, options.type);   ... LoadAnnotation(model, path, options.type, ...)

#include "genome/AnnotationType.h"

#include <CLI/CLI.hpp>

#include <string>

namespace tallowby {

// Adds --type; `type` keeps its value (gff3 by default) unless the option is given.
CLI::Option* AddAnnotationTypeOption(CLI::App& sub, AnnotationType& type,
                                     const std::string& description = "Annotation type");

}  // namespace tallowby
