// The chromosome-set list reader on any bytes: every line names a FASTA file, relative to the
// list's folder; missing files are reported and, in the listing mode, passed over.

#include "FuzzSupport.h"
#include "genome/ChromosomeSetList.h"
#include "genome/LineReader.h"

using namespace tallowby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::string_view text = fuzz::AsText(data, size);
    for (MissingListedFile onMissing : {MissingListedFile::Stop, MissingListedFile::Skip}) {
        for (const char* listPath : {"/nonexistent-fuzz-folder/chromosomes.txt", "chromosomes.txt"}) {
            LineReader lines(fuzz::kFuzzLineBuffer);
            lines.OpenMemory(text);
            auto files = ReadChromosomeSetListLines(lines, listPath, onMissing);
            if (files)
                for (const ListedFile& file : *files)
                    if (file.path.empty()) fuzz::Broken("a listed file without a path");
        }
    }
    return 0;
}
