// The query FASTA readers on any bytes: the sequence search's reading of its queries and the check
// the plain BLAST search makes before blastn sees the file.

#include "FuzzSupport.h"
#include "align/BlastQuery.h"
#include "align/QueryFasta.h"
#include "genome/LineReader.h"

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::string_view text = fuzz::AsText(data, size);
    LineReader lines(fuzz::kFuzzLineBuffer);
    lines.OpenMemory(text);
    std::map<std::string, std::string> queries;
    if (ParseQueryFastaLines(lines, "query.fa", queries)) {
        for (const auto& [id, sequence] : queries)
            if (id.find_first_of(" \t,") != std::string::npos) fuzz::Broken("an id with a blank, TAB or comma");
    } else if (!queries.empty()) {
        fuzz::Broken("refused queries were kept");
    }
    (void)CheckBlastQueryText(text);
    return 0;
}
