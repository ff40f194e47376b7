// The reference FASTA reader on any bytes: read record by record with a buffer of a few bytes and
// with the usual one, which must agree (chunk edges fall inside headers, CR LF pairs and runs of
// blanks), and every piece must hold bases only.

#include "FuzzSupport.h"
#include "genome/FastaReader.h"

#include <string>
#include <utility>
#include <vector>

using namespace tallowby;

namespace {

struct Record {
    std::string header;
    std::string sequence;
    bool operator==(const Record&) const = default;
};

std::vector<Record> ReadRecords(std::string_view text, size_t bufferSize) {
    FastaReader fasta(bufferSize);
    fasta.OpenMemory(text);
    std::vector<Record> records;
    while (fasta.NextHeader()) {
        if (fasta.Name() != FastaName(fasta.Header())) fuzz::Broken("name is not the header's first word");
        if (fasta.Header().find('\n') != std::string::npos) fuzz::Broken("header holds a line feed");
        Record record{fasta.Header(), {}};
        for (std::string_view piece; fasta.NextPiece(piece);) {
            if (piece.empty()) fuzz::Broken("empty piece");
            if (piece.find_first_of(std::string_view(" \t\n\0", 4)) != std::string_view::npos)
                fuzz::Broken("piece holds a blank, TAB, line feed or NUL");
            record.sequence.append(piece);
        }
        records.push_back(std::move(record));
    }
    if (fasta.Source().Failed()) fuzz::Broken("reading memory failed");
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::string_view text = fuzz::AsText(data, size);
    if (ReadRecords(text, 16) != ReadRecords(text, 1 << 16)) fuzz::Broken("buffer size changed what was read");
    return 0;
}
