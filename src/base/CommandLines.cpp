/*
 * Puts double quotes around paths for external command lines and builds the cp command from them.
 * A path that already holds a double quote could not be quoted, so QuoteForCommand refuses it with
 * an error and returns nothing. BuildCopyCommand returns nothing when either path is refused.
 */
#include "base/CommandLines.h"

#include "base/Checks.h"
#include "base/Messages.h"
#include "base/Text.h"
#include "base/Workspace.h"

namespace tallowby {

std::optional<std::string> QuoteForCommand(const std::string& path) {
    if (path.find('"') != std::string::npos) {
        ShowError(Format("The path %s should not contain a double quote.", path.c_str()));
        return std::nullopt;
    }
    // Characters other than the double quote go inside the quotes unchanged. SplitCommandLine
    // removes the quotes again before the program runs.
    return "\"" + path + "\"";
}

std::optional<std::string> BuildCopyCommand(const std::string& source, const std::string& target) {
    std::optional<std::string> quotedSource = QuoteForCommand(source);
    // The target is quoted only when the source was, so at most one error is shown.
    std::optional<std::string> quotedTarget = quotedSource ? QuoteForCommand(target) : std::nullopt;
    if (!quotedTarget) return std::nullopt;
    return "cp " + *quotedSource + " " + *quotedTarget;
}

}  // namespace tallowby
