/*
 * Writes picture.txt beside the circle format file, and names, finds and removes the picture files
 * drawn from a PDF. The settings text holds the format, a clamped dpi, the mature flag and one
 * TAB-separated line per isoform with its gene and strand. IsoformLabels gathers those isoform
 * lines from a circle set's drawn entries. A picture is either a single file named after the PDF
 * or numbered pages NAME-NNN.EXT. WrittenPictures finds either kind, and RemoveOlderPictures
 * deletes both kinds along with their leftover parts.
 */
#include "site/PictureSettings.h"

#include "base/Messages.h"
#include "base/PartFiles.h"
#include "base/Text.h"
#include "base/WholeFile.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace tallowby {

namespace {

// A field of picture.txt holds no TAB and no line break.
std::string Field(std::string text) {
    // A TAB would split a field and a CR or LF would end its line, so each becomes a space.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// The drawing's name without its ".pdf".
std::string BaseOf(const std::string& pdf) {
    const std::string suffix = ".pdf";
    // Only an exact lower-case ".pdf" suffix is removed: "a.pdf" becomes "a", and "a.PDF" stays as
    // it is.
    if (pdf.size() >= suffix.size() && pdf.compare(pdf.size() - suffix.size(), suffix.size(), suffix) == 0)
        return pdf.substr(0, pdf.size() - suffix.size());
    return pdf;
}

std::string Extension(PictureFormat format) { return std::string(PictureFormatName(format)); }

bool Exists(const std::string& path) {
    // With the error_code overload, a path that cannot be checked reads as absent instead of
    // throwing.
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

std::map<std::string, IsoformLabel> IsoformLabels(const CircleSet& circles) {
    std::map<std::string, IsoformLabel> labels;
    for (const auto& [entry, order] : circles.drawOrder) {
        // Entries with a negative draw order are skipped.
        if (order < 0) continue;
        for (const std::string& isoform : SplitText(entry, '&')) {
            auto strand = circles.strandByIsoform.find(isoform);
            auto gene = circles.geneByIsoform.find(isoform);
            // An isoform known to neither map is skipped. A missing strand counts as plus and a
            // missing gene as "". When an isoform appears in several entries, the last one visited
            // sets its label.
            if (strand == circles.strandByIsoform.end() && gene == circles.geneByIsoform.end()) continue;
            labels[isoform] = {gene == circles.geneByIsoform.end() ? std::string() : gene->second,
                               strand == circles.strandByIsoform.end() || strand->second};
        }
    }
    return labels;
}

std::string PictureSettingsText(const PictureSettings& settings) {
    std::string text = "format\t" + Extension(settings.choice.format) + "\n";
    // Out-of-range dpi values are written clamped to [kMinPictureDpi, kMaxPictureDpi].
    text += Format("dpi\t%d\n", std::clamp(settings.choice.dpi, kMinPictureDpi, kMaxPictureDpi));
    text += settings.mature ? "mature\tyes\n" : "mature\tno\n";
    // The map writes the isoforms in name order.
    for (const auto& [isoform, label] : settings.isoforms)
        text += "isoform\t" + Field(isoform) + "\t" + Field(label.gene) + (label.plus ? "\t+\n" : "\t-\n");
    return text;
}

std::string PictureSettingsPath(const std::string& formatFile) {
    return fs::path(formatFile).parent_path().string() + "/picture.txt";
}

bool WritePictureSettings(const PictureSettings& settings, const std::string& formatFile) {
    const std::string path = PictureSettingsPath(formatFile);
    // A failed write is reported before false is returned.
    if (WriteWholeFile(path, PictureSettingsText(settings))) return true;
    ReportWriteFailure(path);
    return false;
}

std::string PicturePath(const std::string& pdf, PictureFormat format) {
    // For PDF the drawing itself is the picture. For any other format, ".pdf" is swapped for the
    // format's extension.
    return format == PictureFormat::Pdf ? pdf : BaseOf(pdf) + "." + Extension(format);
}

std::string PicturePagePath(const std::string& pdf, PictureFormat format, int page) {
    // Pages are numbered with three digits: page 7 gives NAME-007.EXT.
    return BaseOf(pdf) + Format("-%03d.", page) + Extension(format);
}

std::vector<std::string> WrittenPictures(const std::string& pdf, PictureFormat format) {
    const std::string single = PicturePath(pdf, format);
    // A single file takes precedence over pages.
    if (Exists(single)) return {single};
    std::vector<std::string> pages;
    if (format == PictureFormat::Pdf) return pages;
    // Pages are counted from 1 up to the first gap, at most 999.
    for (int page = 1; page <= 999 && Exists(PicturePagePath(pdf, format, page)); ++page)
        pages.push_back(PicturePagePath(pdf, format, page));
    return pages;
}

void RemoveOlderPictures(const std::string& pdf, PictureFormat format) {
    const std::string single = PicturePath(pdf, format);
    std::error_code error;
    fs::remove(single, error);
    RemoveLeftoverParts(single);
    // A PDF has only the single file, so there are no pages to look for.
    if (format == PictureFormat::Pdf) return;
    // Pages of any earlier count, and their parts: NAME-NNN.EXT[.part-PID].
    const fs::path base(BaseOf(pdf));
    const std::string prefix = base.filename().string() + "-";
    const std::string ext = "." + Extension(format);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::vector<std::string> pages;
    // A folder that cannot be read sets error and yields no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(base.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        // Only names of the form prefix, three digits, then the extension are kept. Anything after
        // the extension, such as a part suffix, is allowed.
        if (rest.size() < 3 + ext.size() || !std::all_of(rest.begin(), rest.begin() + 3, digit) ||
            rest.compare(3, ext.size(), ext) != 0)
            continue;
        // The page path is rebuilt without anything after the extension, so a leftover part also
        // leads to its page, and RemoveLeftoverParts then removes that part.
        pages.push_back(base.string() + "-" + rest.substr(0, 3 + ext.size()));
    }
    // Removal waits until the directory walk ends, so the folder does not change while it is being
    // listed.
    for (const std::string& page : pages) {
        fs::remove(page, error);
        RemoveLeftoverParts(page);
    }
}

}  // namespace tallowby
