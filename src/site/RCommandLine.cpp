/*
 * Joins the program and each quoted argument into one Rscript command line, or gives nothing when
 * any argument can't be quoted.
 */
#include "site/RCommandLine.h"

#include "base/CommandLines.h"

namespace tallowby {

std::optional<std::string> BuildRscriptCommand(const std::string& program, const std::vector<std::string>& arguments) {
    std::string command = program;
    for (const std::string& argument : arguments) {
        std::optional<std::string> quoted = QuoteForCommand(argument);
        if (!quoted) return std::nullopt;
        command += "  " + *quoted;
    }
    return command;
}

}  // namespace tallowby
