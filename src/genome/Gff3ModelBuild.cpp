/*
 * Finishes GFF3 transcripts once a chromosome's lines are read. FinishGff3Transcripts turns exons
 * into UTR pieces where the file gave no UTR lines and puts each transcript's pieces in transcript
 * order. BuildGff3Model then walks those ordered pieces to number exons and fill the two boundary
 * indexes, so it must run second. Both take the direction from model.StrandOfId given the first
 * piece's strand, so they agree.
 */
#include "genome/GeneModelBuild.h"

#include <algorithm>

namespace tallowby {

namespace {

bool HasType(const std::vector<StructurePart>& parts, std::initializer_list<short> types) {
    return std::any_of(parts.begin(), parts.end(), [&](const StructurePart& part) {
        return std::find(types.begin(), types.end(), part.type) != types.end();
    });
}

// Stable, so pieces with equal starts keep their file order.
void PutInTranscriptOrder(std::vector<StructurePart>& parts, bool plus) {
    if (plus)
        std::stable_sort(parts.begin(), parts.end(),
                         [](const StructurePart& a, const StructurePart& b) { return a.start < b.start; });
    else
        std::stable_sort(parts.begin(), parts.end(),
                         [](const StructurePart& a, const StructurePart& b) { return a.start > b.start; });
}

}  // namespace

void FinishGff3Transcripts(AnnotationModel& model, std::map<int, std::vector<StructurePart>>& exonsByTranscript) {
    for (auto& [id, exons] : exonsByTranscript) {
        auto existing = model.partsByTranscript.find(id);
        bool hasCds = existing != model.partsByTranscript.end() && HasType(existing->second, {kTypeCds});
        bool hasUtr = existing != model.partsByTranscript.end() &&
                      HasType(existing->second, {kTypeFivePrimeUtr, kTypeThreePrimeUtr, kTypeUtr});
        // UTR lines from the file are kept as they are, and the transcript's exons go unused.
        if (hasUtr) continue;
        if (!hasCds) {
            // operator[] makes an entry for a transcript that has exons but no pieces yet.
            std::vector<StructurePart>& parts = model.partsByTranscript[id];
            for (StructurePart exon : exons) {
                exon.type = kTypeUtr;
                parts.push_back(exon);
            }
            continue;
        }
        // CDS lines but no UTR lines (as NCBI writes them): the UTRs are what the exons hold beyond the CDS.
        std::vector<StructurePart> combined = exons;
        combined.insert(combined.end(), existing->second.begin(), existing->second.end());
        // The transcript's pieces are replaced by the CDS and UTR pieces derived from exons and
        // CDS together.
        existing->second = DeriveCdsAndUtrParts(combined);
    }
    // Every transcript is ordered here, including those that had no exons.
    for (auto& [id, parts] : model.partsByTranscript)
        if (!parts.empty()) PutInTranscriptOrder(parts, model.StrandOfId(id, parts.front().strand));
}

void BuildGff3Model(AnnotationModel& model) {
    for (const auto& [id, parts] : model.partsByTranscript) {
        if (parts.empty()) continue;
        const size_t n = parts.size();
        int number = 1;
        if (model.StrandOfId(id, parts.front().strand)) {
            model.exonEndIndex[parts[0].start].push_back({id, 1});
            for (size_t k = 0; k + 1 < n; ++k) {
                // A gap between consecutive pieces is an intron and raises the exon number, while
                // touching or overlapping pieces stay in one exon. For pieces 100-200, 200-300 and
                // 400-500, exonEndIndex gets 100 (exon 1) and 400 and 500 (exon 2), and
                // exonStartIndex gets 300 (exon 1).
                if (parts[k].end < parts[k + 1].start) {
                    model.exonStartIndex[parts[k].end].push_back({id, number});
                    ++number;
                    model.exonEndIndex[parts[k + 1].start].push_back({id, number});
                }
            }
            model.exonEndIndex[parts[n - 1].end].push_back({id, number});
        } else {
            model.exonEndIndex[parts[0].end].push_back({id, 1});
            for (size_t k = 0; k + 1 < n; ++k) {
                // Pieces run by descending start, so the gap is checked from the next piece's end
                // to this one's start. exonStartIndex then takes the start of the exon before the
                // intron.
                if (parts[k + 1].end < parts[k].start) {
                    model.exonStartIndex[parts[k].start].push_back({id, number});
                    ++number;
                    model.exonEndIndex[parts[k + 1].end].push_back({id, number});
                }
            }
            model.exonEndIndex[parts[n - 1].start].push_back({id, number});
        }
    }
}

}  // namespace tallowby
