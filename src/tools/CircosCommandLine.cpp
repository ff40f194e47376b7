/*
 * Builds the circos command line for the distribution picture, or nothing when the program, the
 * picture name or the workspace path cannot be quoted. The configuration and output folders are
 * prefixed with the workspace path only when that path has no blank; otherwise they stay relative.
 */
#include "tools/CircosCommandLine.h"

#include "base/Checks.h"
#include "base/CommandLines.h"
#include "base/Text.h"
#include "base/Workspace.h"

namespace tallowby {

std::optional<std::string> BuildCircosCommand(const std::string& program, const std::string& pictureName) {
    std::optional<std::string> quotedProgram = QuoteForCommand(program);
    std::optional<std::string> quotedName = quotedProgram ? QuoteForCommand(pictureName) : std::nullopt;
    if (!quotedName) return std::nullopt;
    std::string base;
    if (HasNoSpace(WorkspacePath())) {
        // Passed unquoted, as circos has always been called: a double quote could not stand in it.
        if (!QuoteForCommand(WorkspacePath())) return std::nullopt;
        base = WorkspacePath();
    }
    // With an empty base the configuration is output/tools/circle_distribution/circos.conf and the
    // output folder is that folder's png/.
    const std::string folder = base + "output/tools/circle_distribution/";
    return Format("%s -conf %scircos.conf -outputdir %spng/ -outputfile %s", quotedProgram->c_str(), folder.c_str(),
                  folder.c_str(), quotedName->c_str());
}

}  // namespace tallowby
