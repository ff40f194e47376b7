/*
 * Fills the work folder for a many-page drawing. WriteCirclePageList takes the sites in order and
 * runs the single drawing's circle fit check on each. A site that fits gets a folder named by its
 * 1-based page number, holding the files CircleInfoFiles gives a single drawing, plus a "draw"
 * line. A site that does not fit gets a "note" line with DoesNotFitText. The list is written last,
 * and the returned notes line up with the sites by index.
 */
#include "site/CirclePageList.h"

#include "base/Messages.h"
#include "base/Text.h"
#include "site/CircleFormatFit.h"
#include "site/CircleInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace tallowby {

namespace {

// The work folder is removed once R is done, and a killed run's is cleared by the next run: its
// files need no flush to disk, which would cost more than the drawing for thousands of small files.
bool WriteScratchFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close is checked as well as the write, because buffered data can still fail to reach the
    // file at close.
    return std::fclose(file) == 0 && written;
}

bool WritePageFolder(const CircleSet& circles, const std::string& folder) {
    // Here mkdir must create the folder: one that already exists counts as a failure.
    if (::mkdir(folder.c_str(), 0777) != 0) {
        ReportWriteFailure(folder);
        return false;
    }
    for (const CircleInfoFile& file : CircleInfoFiles(circles)) {
        const std::string path = folder + "/" + file.name;
        if (!WriteScratchFile(path, file.text)) {
            ReportWriteFailure(path);
            return false;
        }
    }
    return true;
}

// A list field holds no TAB and no line break.
std::string ListField(std::string text) {
    // Each such character becomes a space, so a title cannot break the TAB-separated line of the
    // list.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

std::string PageTitle(const SiteRange& site) { return Format("%s_%d_%d", site.chrom.c_str(), site.start, site.end); }

std::string DoesNotFitText(int circles, float circleFraction) {
    return Format(
        "%d circles do not fit the circle format: together they take %.1f%% of the radius, more than 90%%. Make "
        "the width or interval of the site circles smaller in the circle format (menu->Draw->format->circle gene), "
        "or draw fewer isoforms of this site.",
        circles, circleFraction * 100 * circles);
}

std::optional<std::vector<std::string>> WriteCirclePageList(const std::vector<CircleSet>& sites, float circleFraction,
                                                            const std::string& workFolder,
                                                            const std::string& listPath) {
    std::vector<std::string> notes;
    std::string list;
    for (size_t i = 0; i < sites.size(); ++i) {
        const CircleSet& circles = sites[i];
        const std::string title = ListField(PageTitle(circles.site));
        std::string note;
        // Passes no sequences and the Site kind, so only the circle check runs, exactly as for a
        // single site drawing.
        if (CheckCircleFormatFit(DrawKind::Site, {circles.DrawnCount(), 0, circleFraction})) {
            note = DoesNotFitText(circles.DrawnCount(), circleFraction);
            list += "note\t" + title + "\t" + note + "\n";
        } else {
            // The folder name is i + 1 even when earlier sites were notes. Page N's folder is
            // therefore always "N", the number R reports back.
            const std::string folder = std::to_string(i + 1);
            // The first page folder that cannot be written stops everything; folders already
            // written are left to the caller.
            if (!WritePageFolder(circles, workFolder + "/" + folder)) return std::nullopt;
            list += "draw\t" + folder + "\t" + title + "\n";
        }
        // A drawn site still gets an empty note, so that notes[i] always belongs to sites[i].
        notes.push_back(std::move(note));
    }
    // The list is written only after every page folder exists.
    if (!WriteScratchFile(listPath, list)) {
        ReportWriteFailure(listPath);
        return std::nullopt;
    }
    return notes;
}

}  // namespace tallowby
