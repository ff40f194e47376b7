// tallowby-cli: the program's main paths without windows, on the same core operations.

#include "app/Session.h"
#include "base/Workspace.h"
#include "base/WorkspaceLock.h"
#include "cli/CliCommands.h"
#include "cli/CliGlobalsSlot.h"
#include "platform/ConsolePlatform.h"

#include <iostream>
#include <optional>

using namespace tallowby;

int main(int argc, char** argv) {
    CLI::App root{"Tallowby batch front end: the program's analyses and drawings from the command line.",
                  "tallowby-cli"};
    root.set_version_flag("--version", "tallowby-cli 1.0");
    std::string workspace;
    root.add_option("--workspace", workspace, "Use DIR as the workspace instead of the program's folder")
        ->option_text("DIR")
        ->check(CLI::Validator(
            [](std::string& value) {
                return value.empty() ? std::string("the workspace folder must not be empty") : "";
            },
            "DIR"))
        ->transform(AbsolutePath());
    CliGlobals& globals = MutableGlobals();
    root.add_flag("--yes", globals.yes, "Answer every question with OK (or Yes)");
    root.add_flag("--open", globals.open, "Open results with the desktop's default viewer");
    bool noWait = false;
    root.add_flag("--no-wait", noWait,
                  "When another run is writing into the workspace, stop at once (exit 1) instead of waiting");
    // Exactly one subcommand must be named; fallthrough lets root's own options such as --yes
    // follow the subcommand's name.
    root.require_subcommand(1);
    root.fallthrough();

    CliRun chosen;
    // Every registered subcommand adds itself to root with the same chosen slot, which the
    // callback of the subcommand named fills during parsing.
    for (const CliSetup& setup : RegisteredCliCommands()) setup(root, chosen);

    try {
        root.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return root.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return root.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return root.exit(version);
    } catch (const CLI::ParseError& error) {
        std::cerr << MessageTitle(MessageKind::Error) << ": " << error.what() << "\n\n" << root.help();
        return 2;
    }

    // Installed only after parsing succeeded, carrying the --yes and --open choices that questions
    // and opened results follow.
    InstallPlatform(std::make_unique<ConsolePlatform>(globals.yes, globals.open));
    StartOptions options;
    // Without --workspace, StartOptions keeps its default workspace.
    if (!workspace.empty()) options.workspace = workspace;
    options.keepSettingsFiles = true;
    if (!StartWorkspace(options)) return 1;
    // chosen stays empty if no subcommand callback ran.
    if (!chosen) return 2;
    // Held until the run has ended: two runs writing into one workspace would share its result
    // files and overwrite each other's.
    std::optional<WorkspaceLock> lock;
    if (chosen.use == WorkspaceUse::Writes) {
        // --no-wait tries the lock once and gives exit 1 when another writing run holds it;
        // otherwise HoldWorkspace waits for it.
        lock = noWait ? TryHoldWorkspace(WorkspacePath()) : HoldWorkspace(WorkspacePath());
        if (!lock) return 1;
    }
    Session session;
    return chosen(session);
}
