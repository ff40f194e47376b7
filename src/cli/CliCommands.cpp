/*
 * Keeps the list of subcommand setups that each CliRegistration appends while static objects
 * start, the validators that options chain, and the one CliGlobals value that main fills and every
 * run reads through Globals().
 */
#include "cli/CliCommands.h"

#include <filesystem>

namespace tallowby {

namespace {
// A function-local static, so registrations from other files' static initialisers find it built
// whatever order those files start in.
std::vector<CliSetup>& Registry() {
    static std::vector<CliSetup> registry;
    return registry;
}
}  // namespace

CliRegistration::CliRegistration(CliSetup setup) { Registry().push_back(std::move(setup)); }

const std::vector<CliSetup>& RegisteredCliCommands() { return Registry(); }

CLI::Validator NotEmpty() {
    return CLI::Validator([](std::string& value) { return value.empty() ? std::string("must not be empty") : ""; },
                          "TEXT");
}

CLI::Validator AbsolutePath() {
    return CLI::Validator(
        [](std::string& path) {
            if (!path.empty()) {
                std::error_code error;
                std::filesystem::path absolute = std::filesystem::absolute(path, error);
                // When absolute() fails the value stays as typed: this validator never refuses a
                // path, it only rewrites it.
                if (!error) path = absolute.lexically_normal().string();
            }
            return std::string();
        },
        "PATH");
}

}  // namespace tallowby

#include "cli/CliGlobalsSlot.h"

namespace tallowby {

CliGlobals& MutableGlobals() {
    static CliGlobals globals;
    return globals;
}

const CliGlobals& Globals() { return MutableGlobals(); }

}  // namespace tallowby
