/*
 * Builds and writes the site folder that R draws from. DrawnEntries takes the entries that have a
 * draw position and sorts them. CircleInfoFiles turns each of those into a structure file named by
 * EntryFileName, then adds info.txt. info.txt gives the count, the file names, the site as
 * chrom_start_end, and a strand. WriteCircleInfo creates the folder and writes the files in that
 * order, stopping at the first file that fails.
 */
#include "site/CircleInfo.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "base/WholeFile.h"
#include "base/Workspace.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace tallowby {

namespace {

// An entry name longer than this many bytes is not used as a file name.
constexpr size_t kLongestFileName = 200;

bool WriteWhole(const std::string& path, const std::string& text) {
    if (WriteWholeFile(path, text)) return true;
    ReportWriteFailure(path);
    return false;
}

// Drawn entries ordered by draw position, ties by name.
std::vector<std::pair<int, std::string>> DrawnEntries(const CircleSet& circles) {
    std::vector<std::pair<int, std::string>> drawn;
    for (const auto& [name, order] : circles.drawOrder)
        if (order >= 0) drawn.emplace_back(order, name);
    // Pairs sort by order first and then by name, so equal draw positions fall back to name order.
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

}  // namespace

std::string SiteFolder(const SiteRange& site) {
    return WorkspaceFile(Format("output/R_result/%s_%d_%d", site.chrom.c_str(), site.start, site.end));
}

std::string EntryFileName(const std::string& entry, const std::set<std::string>& taken) {
    std::string name = entry;
    // A long name or one holding '/' is rebuilt. "a/b&c" becomes "a/b" plus "&+1", then "a_b&+1".
    if (name.size() > kLongestFileName || name.find('/') != std::string::npos) {
        std::vector<std::string> isoforms = SplitText(entry, '&');
        // The first isoform is cut to 200 bytes before "&+N" is added, so a rebuilt name can run a
        // few bytes past the limit.
        name = isoforms.front().substr(0, kLongestFileName);
        if (isoforms.size() > 1) name += Format("&+%zu", isoforms.size() - 1);
        std::replace(name.begin(), name.end(), '/', '_');
    }
    std::string unique = name;
    // "info.txt" is in the taken set from the start, so an entry named info.txt is written as
    // info.txt~2. A second clash gives ~3.
    for (int suffix = 2; taken.count(unique); ++suffix) unique = Format("%s~%d", name.c_str(), suffix);
    return unique;
}

std::vector<CircleInfoFile> CircleInfoFiles(const CircleSet& circles) {
    const SiteRange& site = circles.site;
    std::vector<CircleInfoFile> files;
    std::string namesLine = "no_gene";
    // Holds every strand seen among the drawn isoforms; a single member means they all agree.
    std::set<bool> strands;
    int count = 0;
    if (circles.structureByEntry.empty()) {
        // With no entries at all, one no_gene file holds a single "inter" row of the site's
        // length: a site 100 to 350 gives 250.
        files.push_back({"no_gene", Format("\"inter\"\t%d\n", site.end - site.start)});
    } else {
        namesLine.clear();
        std::set<std::string> taken{"info.txt"};
        for (const auto& [order, entry] : DrawnEntries(circles)) {
            for (const std::string& isoform : SplitText(entry, '&')) {
                auto strand = circles.strandByIsoform.find(isoform);
                // An isoform missing from the strand map counts as "+".
                strands.insert(strand == circles.strandByIsoform.end() || strand->second);
            }
            std::string fileName = EntryFileName(entry, taken);
            taken.insert(fileName);
            // The file names are joined by TABs in draw order.
            if (count++ > 0) namesLine += '\t';
            namesLine += fileName;
            auto text = circles.structureByEntry.find(entry);
            // An entry with no structure text still gets a file, holding only a line break.
            std::string structure = text == circles.structureByEntry.end() ? std::string() : text->second;
            files.push_back({fileName, structure + "\n"});
        }
    }
    // "+" or "-" is written only when every drawn isoform shares that strand. Mixed strands, or
    // none at all, give "0".
    const char* strandText = strands.size() == 1 ? (*strands.begin() ? "+" : "-") : "0";
    // With no structure entries the count is 0, and the line reads 1 for the one no_gene file.
    files.push_back({"info.txt", Format("%d\n%s\n%s_%d_%d\n%s\n", count == 0 ? 1 : count, namesLine.c_str(),
                                        site.chrom.c_str(), site.start, site.end, strandText)});
    return files;
}

bool WriteCircleInfo(const CircleSet& circles) {
    const std::string folder = SiteFolder(circles.site);
    ::mkdir(folder.c_str(), 0777);
    for (const CircleInfoFile& file : CircleInfoFiles(circles))
        if (!WriteWhole(folder + "/" + file.name, file.text)) return false;
    return true;
}

}  // namespace tallowby
