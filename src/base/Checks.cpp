/*
 * Checks the inputs of the forms. They parse site numbers, validate sites, input paths and output
 * paths, BLAST index files and required files, and each problem is reported through the message
 * functions. Every check returns at its first failure after one message, so callers chain them
 * with && and stop at the first false. CheckSite runs the text checks before it compares the
 * numbers the caller read with ParseSiteNumber. CheckBlastIndex combines ReadIndexState with
 * checks that the index files exist.
 */
#include "base/Checks.h"

#include "base/BlastIndexRecord.h"
#include "base/Messages.h"
#include "base/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>

namespace tallowby {

// Skips leading whitespace and one sign, then reads digits. For example, "  +42x" gives 42 and ""
// gives 0.
int ParseSiteNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // The cap is tested after each digit, so the long long never overflows. "3000000000" gives
        // INT_MAX, and "-3000000000" gives INT_MIN.
        if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

bool CheckNotEmpty(const std::string& label, const std::string& text) {
    if (!text.empty()) return true;
    ShowNotice(Format("Please input %s.", label.c_str()));
    return false;
}

bool CheckSiteNumber(const std::string& text, SiteEnd which) {
    // A leading '+' or digit, then digits only, so "-5", " 5" and "5a" are all refused.
    bool valid = !text.empty() && (text[0] == '+' || std::isdigit(static_cast<unsigned char>(text[0])));
    for (size_t i = 1; valid && i < text.size(); ++i) valid = std::isdigit(static_cast<unsigned char>(text[i]));
    if (valid) return true;
    if (which == SiteEnd::Start)
        ShowNotice(Format("The start site(%s) should be a non negative integer number.", text.c_str()));
    else
        ShowNotice(Format("The end site(%s) should be a positive integer number.", text.c_str()));
    return false;
}

// The order is emptiness, then syntax, then range, then order. start and end are the numbers read
// from the texts, and INT_MAX marks a text that was capped.
bool CheckSite(const std::string& chrom, const std::string& startText, const std::string& endText, int start, int end) {
    if (!CheckNotEmpty("chrom name", chrom) || !CheckNotEmpty("start site", startText) ||
        !CheckNotEmpty("end site", endText))
        return false;
    if (!CheckSiteNumber(startText, SiteEnd::Start) || !CheckSiteNumber(endText, SiteEnd::End)) return false;
    if (start == INT_MAX) {
        ShowNotice(Format("The start site(%s) is out of int range.", startText.c_str()));
        return false;
    }
    if (end == INT_MAX) {
        ShowNotice(Format("The end site(%s) is out of int range.", endText.c_str()));
        return false;
    }
    if (start < end) {
        long long distance = static_cast<long long>(end) - start;
        // Start 100 and end 10100 (distance 10000) pass without a question; end 10101 (distance
        // 10001) asks, and the answer decides.
        if (distance < 10001) return true;
        return AskQuestion(Format("The distance between your start site(%d) and end site(%d) is %lld.\nAre you sure?",
                                  start, end, distance));
    }
    // Reached when start >= end, so an equal start and end is refused too.
    ShowNotice(Format("The start site(%d) should be smaller than the end site(%d).", start, end));
    return false;
}

bool CheckInput(const std::string& value, const std::string& label, InputKind kind) {
    if (value.empty()) {
        // Only NoMessageFile fails without a message; every other kind reports the empty input.
        if (kind != InputKind::NoMessageFile) ShowError(Format("Please input %s.", label.c_str()));
        return false;
    }
    // A Sequence is text, not a path, so no file system check applies to it.
    if (kind == InputKind::Sequence) return true;
    struct stat status {};
    if (::stat(value.c_str(), &status) != 0) {
        ShowError(Format("The input %s %s dosn't exists.", label.c_str(), value.c_str()));
        return false;
    }
    bool isDirectory = S_ISDIR(status.st_mode);
    // Only Dir may name a folder; for every other kind a folder is refused here.
    if (kind != InputKind::Dir && isDirectory) {
        ShowError(Format("The input %s %s is not a file but a directory.", label.c_str(), value.c_str()));
        return false;
    }
    // A pipe (process substitution, a FIFO) is gone once read: a second pass would see nothing.
    if (kind == InputKind::File && !S_ISREG(status.st_mode)) {
        ShowError(Format("%s is not a regular file; save it to a file first.", value.c_str()));
        return false;
    }
    // Stream and NoMessageFile accept any non-folder that exists, pipes included.
    if (kind == InputKind::Dir && !isDirectory) {
        ShowError(Format("The input %s %s is not a directory.", label.c_str(), value.c_str()));
        return false;
    }
    return true;
}

bool CheckOutputFile(const std::string& path) {
    if (path.empty()) {
        ShowError("Please input the output file.");
        return false;
    }
    // The folder is the text before the last slash: "out.txt" gives ".", "/out.txt" gives "/", and
    // "a/b/out.txt" gives "a/b".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat status {};
    const char* cause = nullptr;
    // Causes are tried in order and the first found is reported. Creating a file needs both write
    // and search rights on the folder.
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        cause = "its folder does not exist";
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        cause = "its folder cannot be written";
    else if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        cause = "it is a folder";
    if (!cause) return true;
    ShowError(Format("Failed to write %s: %s.", path.c_str(), cause));
    return false;
}

namespace {
bool PathExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}
}  // namespace

// The incomplete state is reported before the files are checked; a stale record is reported only
// once all three files exist.
bool CheckBlastIndex(const std::string& databasePath) {
    const IndexState state = ReadIndexState(databasePath);
    // A build that did not finish may have left any mix of old and new files, or none.
    if (state == IndexState::Incomplete) {
        ShowError(Format("The BLAST index of %s is incomplete; build it again.", databasePath.c_str()));
        return false;
    }
    // Stops at the first missing file and names it, with a notice rather than an error.
    for (const char* extension : {".nhr", ".nin", ".nsq"}) {
        std::string indexFile = databasePath + extension;
        if (PathExists(indexFile)) continue;
        ShowNotice(Format("Blast index file %s doesn't exist. %s", indexFile.c_str(),
                          "Please go to menu->build->blast index to make blast database."));
        return false;
    }
    // Searched, the index would give places on the genome it was built from, not on the file as it is.
    if (state == IndexState::Stale) {
        ShowError(Format("The BLAST index of %s is older than the file; build it again.", databasePath.c_str()));
        return false;
    }
    return true;
}

namespace {
// None and Failed add no hint line.
const char* HintLine(FileHint hint) {
    switch (hint) {
        case FileHint::CircleFormat:
            return "Please go to menu->draw->format->circle struct to make it.";
        case FileHint::SequenceFormat:
            return "Please go to menu->draw->format->sequence to make it.";
        case FileHint::Site:
            return "Please go to menu->draw->site to make it.";
        case FileHint::Config:
            return "Please go to menu->config->path to reset it.";
        case FileHint::None:
        case FileHint::Failed:
            break;
    }
    return "";
}
}  // namespace

bool RequireFile(const std::string& path, FileHint hint) {
    if (PathExists(path)) return true;
    // For example, path "x" with hint Site gives "x does not exist.\nPlease go to menu->draw->site
    // to make it.", while Failed gives just "Failed!".
    std::string text = hint == FileHint::Failed ? std::string("Failed!") : Format("%s does not exist.\n", path.c_str());
    text += HintLine(hint);
    ShowSettingsProblem(text);
    return false;
}

// Only the space character counts; a tab passes.
bool HasNoSpace(const std::string& path) { return path.find(' ') == std::string::npos; }

bool CheckNoSpace(const std::string& path, const std::string& label) {
    if (HasNoSpace(path)) return true;
    ShowSettingsProblem(Format("The %s path %s should not contain space.", label.c_str(), path.c_str()));
    return false;
}

}  // namespace tallowby
