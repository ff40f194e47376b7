// The expression file reader on any bytes, for the chromosome its first lines name and for one it
// lacks.

#include "FuzzSupport.h"
#include "genome/LineReader.h"
#include "tools/Expression.h"

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::string_view text = fuzz::AsText(data, size);
    std::vector<std::string> chromosomes = fuzz::NamesInColumn(text, 0, 2);
    chromosomes.emplace_back("chrFuzzMissing");
    for (const std::string& chrom : chromosomes) {
        LineReader lines(fuzz::kFuzzLineBuffer);
        lines.OpenMemory(text);
        ExpressionValues values;
        if (!ReadExpressionLines(lines, "expression.txt", chrom, values)) fuzz::Broken("reading memory failed");
    }
    return 0;
}
