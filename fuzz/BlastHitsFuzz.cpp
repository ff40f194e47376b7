// The parser of blastn's comma-separated hit lines on any bytes. Every query a line names is known,
// with a length taken from the line, so that lines reach the orientation and the hit filter.

#include "FuzzSupport.h"
#include "align/HitParsing.h"
#include "genome/LineReader.h"

using namespace tallowby;

namespace {

QuerySequences QueriesNamedIn(std::string_view text) {
    QuerySequences queries;
    for (size_t at = 0; at < text.size();) {
        size_t feed = text.find('\n', at);
        std::string_view line = text.substr(at, feed == std::string_view::npos ? std::string_view::npos : feed - at);
        at = feed == std::string_view::npos ? text.size() : feed + 1;
        std::string id(line.substr(0, line.find(',')));
        if (!id.empty()) queries.try_emplace(id, 1 + line.size() % 500, 'A');
    }
    return queries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InstallQuietPlatform();
    std::string_view text = fuzz::AsText(data, size);
    QuerySequences queries = QueriesNamedIn(text);
    LineReader lines(fuzz::kFuzzLineBuffer);
    lines.OpenMemory(text);
    std::optional<HitGroups> hits = ReadBlastHitLines(lines, "blast_seq.csv", queries);
    if (!hits) fuzz::Broken("reading hits from memory failed");
    for (const auto& [key, group] : *hits)
        for (const BlastHit& hit : group)
            if (hit.sstart > hit.send) fuzz::Broken("a hit not in the common orientation");
    return 0;
}
