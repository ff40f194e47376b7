#pragma once
// The annotation readers on any bytes: the gene model of each chromosome the first lines name, as
// the site tools load it, and the gene counts the distribution tool takes from the same file.

#include "genome/AnnotationType.h"

#include <string_view>

namespace tallowby::fuzz {

void FuzzAnnotationText(std::string_view text, AnnotationType type);

// The same through the file entry: the bytes as they are (a damaged gzip stream when they start
// with its magic bytes), and compressed as a gzip stream.
void FuzzAnnotationFiles(std::string_view text, AnnotationType type);

}  // namespace tallowby::fuzz
