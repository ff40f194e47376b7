#include "tools/BinCounts.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"

namespace tallowby {

namespace {
void AppendBin(std::string& text, const std::string& chrom, int bin, int count) {
    const long long start = static_cast<long long>(bin) * kBinSize;
    text += Format("%s %lld %lld %d\n", chrom.c_str(), start, start + kBinSize - 1, count);
}
}  // namespace

std::string BinTableText(const BinCounts& counts) {
    std::string text;
    const std::string* chrom = nullptr;
    int next = 0;  // the chromosome's first bin not written yet
    for (const auto& [key, count] : counts) {
        if (!chrom || *chrom != key.first) chrom = &key.first, next = 0;
        if (key.second < next) continue;  // no bin lies below 0
        for (; next < key.second; ++next) AppendBin(text, *chrom, next, 0);
        AppendBin(text, *chrom, next++, count);
    }
    return text;
}

bool WriteBinFile(const BinCounts& counts, const std::string& path) {
    if (WriteWholeFile(path, BinTableText(counts))) return true;
    ReportWriteFailure(path);
    return false;
}

}  // namespace tallowby
