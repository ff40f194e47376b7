/*
 * Reads a hand-written circle info file and draws the circles it names with the site drawing
 * scripts. ReadCustomCircleInfoLines looks only at the first non-empty lines. It wants three to
 * five of them, a count on the first, and that many TAB-separated names on the second.
 * DrawCustomCircles then runs the circle fit check and checks that each named structure file lies
 * beside the info file. It finds Rscript, the 2D or 3D script and the circle format, and has R
 * write circle.pdf into the info file's folder.
 */
#include "site/CustomCircle.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/Workspace.h"
#include "genome/LineReader.h"
#include "genome/ReadProblems.h"
#include "site/RCommandLine.h"

#include <cctype>
#include <filesystem>

namespace tallowby {

namespace {
const char kLabel[] = "custom circle struct info file";
// The structure files the info file names are no info files, and a message should not say so.
const char kEntryLabel[] = "custom circle struct entry file";

// One more than the most lines a valid file has: enough to tell that there are too many.
constexpr size_t kLinesLooked = 6;

// Accepts digits with an optional leading '+': "+12" and "7" pass, while "", "+", "-3" and "1a" do
// not.
bool IsCount(const std::string& text) {
    if (text.empty() || !(text[0] == '+' || std::isdigit(static_cast<unsigned char>(text[0])))) return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return text != "+";
}

// The first non-empty lines; nothing after a read error.
std::optional<std::vector<std::string>> ReadFirstLines(LineReader& lines, const std::string& path) {
    std::vector<std::string> found;
    // Empty lines are skipped and not counted. At most six lines are gathered, which is enough to
    // see a seventh is not needed.
    for (std::string_view line; found.size() < kLinesLooked && lines.Next(line);)
        if (!line.empty()) found.emplace_back(line);
    // A read error is checked for only when fewer than six lines were found, that is, when the
    // reader ran out. Six lines already mean too many.
    if (found.size() < kLinesLooked && !CheckReadWhole(path, lines.Source())) return std::nullopt;
    return found;
}

std::string AbsoluteInfoPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If the path cannot be made absolute, it is used just as given.
    return error ? path : absolute.lexically_normal().string();
}
}  // namespace

std::optional<CustomCircleInfo> ReadCustomCircleInfo(const std::string& path) {
    LineReader lines(1 << 16);
    if (!lines.Open(path)) {
        ReportUnreadableFile(path, lines.Source());
        return std::nullopt;
    }
    return ReadCustomCircleInfoLines(lines, path);
}

std::optional<CustomCircleInfo> ReadCustomCircleInfoLines(LineReader& reader, const std::string& path) {
    std::optional<std::vector<std::string>> lines = ReadFirstLines(reader, path);
    if (!lines) return std::nullopt;
    // Three to five lines are valid; six gathered lines mean the file has too many.
    if (lines->size() < 3 || lines->size() > 5) {
        ShowNotice(
            "The info file should contain following lines:\nN\nios_name1 ios_name2 ios_name3..ios_nameN\n"
            "chrom_start_end\nstrand\n");
        return std::nullopt;
    }
    if (!IsCount((*lines)[0])) {
        ShowNotice("The first line of the info file should be a number(iosform num)");
        return std::nullopt;
    }
    CustomCircleInfo info{ParseSiteNumber((*lines)[0]), SplitText((*lines)[1], '\t')};
    // The count must equal the number of names: "2" with "a\tb\tc" is refused.
    if (static_cast<size_t>(info.count) != info.names.size()) {
        ShowNotice(
            Format("The number in the first line(%d) is not equal with the number of iosforms(%d) in the second "
                   "line",
                   info.count, static_cast<int>(info.names.size())));
        return std::nullopt;
    }
    return info;
}

std::string CustomCirclePdfPath(const std::string& infoPath) {
    return PathPart(AbsoluteInfoPath(infoPath), 1) + "/circle.pdf";
}

DrawOutcome DrawCustomCircles(const std::string& infoPath, const DrawSettings& settings) {
    if (!CheckInput(infoPath, kLabel, InputKind::File)) return {};
    std::optional<CustomCircleInfo> info = ReadCustomCircleInfo(infoPath);
    if (!info) return {};
    // The fit check uses the count from the file, with the Site kind, so the sequence check is
    // skipped.
    if (std::optional<FitRefusal> refusal =
            CheckCircleFormatFit(DrawKind::Site, {info->count, 0, settings.circleFraction, 0, 0}))
        return {DrawStatus::FitRefused, refusal->format, std::move(refusal->text)};

    // A relative path names a file of the current folder; its entries lie beside it.
    const std::string absolute = AbsoluteInfoPath(infoPath);
    const std::string folder = PathPart(absolute, 1);
    for (const std::string& name : info->names)
        if (!CheckInput(folder + "/" + name, kEntryLabel, InputKind::File)) return {};

    std::optional<std::string> program = ResolveRscript(settings.toolPaths);
    if (!program) return {};
    const std::string script = WorkspaceFile(settings.twoD ? "R_script/Scripts/2D.R" : "R_script/Scripts/3D.R");
    if (!RequireFile(script, FileHint::None)) return {};
    const std::string circleFormat = WorkspaceFile(kCircleFormatFile);
    if (!RequireFile(circleFormat, FileHint::CircleFormat)) return {};
    const std::string pdf = folder + "/circle.pdf";
    std::optional<std::string> command =
        BuildRscriptCommand(*program, {script, folder, circleFormat, pdf, PathPart(absolute, 2)});
    // Short-circuiting keeps the order: the settings are written only if a command was built, and
    // R runs only after they are written.
    if (!command || !WritePictureSettings(settings.picture, circleFormat) ||
        !RunRDrawing(*command, pdf, settings.picture.choice.format))
        return {};
    // Any failure above returns an empty outcome after its own message; only this path reports
    // Drawn.
    return {DrawStatus::Drawn, {}, {}};
}

}  // namespace tallowby
