/*
 * Builds the isoform chooser's text for one entry from the site search's results and the gene
 * model, in one of three modes. The first lists every part of each named isoform and marks those
 * the search found. The second gives the first isoform's found parts, clipped to the site. The
 * third copies the entry's stored structure text. Every line ends in CR LF.
 */
#include "site/EntryInfo.h"

#include "base/Text.h"

#include <algorithm>

namespace tallowby {

namespace {

const char* StrandText(bool strand) { return strand ? "+" : "-"; }

bool SamePart(const StructurePart& a, const StructurePart& b) {
    return a.start == b.start && a.end == b.end && a.type == b.type && a.strand == b.strand;
}

// Returns a reference, either into found or to the static empty list, so callers never copy and a
// missing name reads as no parts.
const std::vector<StructurePart>& OverlapParts(const SiteStructures& found, const std::string& name) {
    static const std::vector<StructurePart> kNone;
    const auto& overlap = found.overlapPartsByTranscript;
    auto parts = overlap.find(name);
    return parts == overlap.end() ? kNone : parts->second;
}

// Two lookups: the name gives an id through nameIds, and the id gives the parts. A miss at either
// step yields the empty list.
const std::vector<StructurePart>& PartsOf(const AnnotationModel& model, const std::string& name) {
    static const std::vector<StructurePart> kNone;
    auto id = model.nameIds.find(name);
    if (id == model.nameIds.end()) return kNone;
    auto parts = model.partsByTranscript.find(id->second.id);
    return parts == model.partsByTranscript.end() ? kNone : parts->second;
}

std::string AllStruct(const std::string& entry, const SiteStructures& found, const AnnotationModel& model) {
    std::string text = "( * means having intersection with input site)\r\n";
    for (const std::string& name : SplitText(entry, '&')) {
        text += "\r\n" + name + "\r\n";
        const std::vector<StructurePart>& overlap = OverlapParts(found, name);
        for (const StructurePart& part : PartsOf(model, name)) {
            // A part is marked only when some found part matches it in all four of start, end,
            // type and strand, as SamePart checks. Matching position alone is not enough.
            bool touches = std::any_of(overlap.begin(), overlap.end(),
                                       [&part](const StructurePart& o) { return SamePart(o, part); });
            // Marked parts start with "*" and the others with two spaces, so the columns line up.
            text += Format("%s%d\t%d\t%s\t%s\r\n", touches ? "*" : "  ", part.start, part.end,
                           model.TypeNameOf(part.type).c_str(), StrandText(part.strand));
        }
    }
    return text;
}

std::string DrawStruct(const std::string& entry, const SiteStructures& found, const AnnotationModel& model) {
    std::string text = entry + "\r\n";
    // The text before the first '&' names the first isoform. With no '&', find gives npos and
    // substr keeps the whole entry.
    std::vector<StructurePart> parts = OverlapParts(found, entry.substr(0, entry.find('&')));
    // Only the outer ends are clipped: the first part's start is raised to the site's start and
    // the last part's end is lowered to the site's end. For example, with site [150,400), parts
    // [100,200) and [300,500) become [150,200) and [300,400).
    if (!parts.empty()) {
        const SiteRange& site = found.lookupSite;
        parts.front().start = std::max(parts.front().start, site.start);
        parts.back().end = std::min(parts.back().end, site.end);
    }
    for (const StructurePart& part : parts)
        text += Format("%d\t%d\t%s\t%s\r\n", part.start, part.end, model.TypeNameOf(part.type).c_str(),
                       StrandText(part.strand));
    return text;
}

std::string ProStruct(const std::string& entry, const SiteStructures& found) {
    std::string text = entry + "\r\n";
    auto stored = found.structureByEntry.find(entry);
    std::string structure = stored == found.structureByEntry.end() ? std::string() : stored->second;
    // The stored text's LF line ends are rewritten as CR LF.
    for (const std::string& line : SplitText(structure, '\n')) text += line + "\r\n";
    return text;
}

}  // namespace

std::string BuildEntryInfo(EntryInfoMode mode, const std::string& entry, const SiteStructures& found,
                           const AnnotationModel& model) {
    switch (mode) {
        case EntryInfoMode::AllStruct:
            return AllStruct(entry, found, model);
        case EntryInfoMode::DrawStruct:
            return DrawStruct(entry, found, model);
        case EntryInfoMode::ProStruct:
            return ProStruct(entry, found);
    }
    // Reached only for a mode outside the enum, which gives an empty text.
    return {};
}

}  // namespace tallowby
