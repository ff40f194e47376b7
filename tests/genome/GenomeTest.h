#pragma once
// A workspace test with the remembered annotation files forgotten, a reference handle and a length
// index of its own for the readers to fill, and the paths of the genome fixtures.

#include "genome/AnnotationModel.h"
#include "genome/AnnotationScan.h"
#include "genome/ReferenceReading.h"
#include "support/TestWorkspace.h"

#include <map>
#include <string>

namespace tallowby::test {

inline const std::string kGenomeData = TALLOWBY_TEST_DATA "/genome/";

// The chromosome a handle holds, as a map from its name to its sequence (empty when it holds none).
inline std::map<std::string, std::string> HeldChromosomes(const ReferenceHandle& reference) {
    if (reference.databasePath.empty()) return {};
    return {{reference.chrom, reference.sequence}};
}

class GenomeTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        ResetAnnotationBlocks();
    }
    ReferenceHandle reference;
    ChromosomeLengthIndex lengths;
};

}  // namespace tallowby::test
