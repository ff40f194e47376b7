#pragma once
// The CLI's subcommands. Each lives in its own file and registers itself:
//
//   static const CliRegistration kModel{[](CLI::App& root, CliRun& chosen) {
//       CLI::App* sub = root.add_subcommand("model", "...");
//       sub->add_option("--annotation", options.annotation)->transform(AbsolutePath())->required();
//       sub->callback([&chosen] { chosen = RunModel; });
//   }};
//
// A run function is called after start-up with the run's session and returns the exit status (0
// success, 1 failure).
// It writes only its result lines to stdout; messages reach stderr through the platform.
//
// A subcommand writes into the workspace unless it says otherwise: main then holds the workspace's
// lock (base/WorkspaceLock.h) while it runs. One that only reads is chosen as
//   chosen = CliRun(RunModel, WorkspaceUse::ReadsOnly);

#include <CLI/CLI.hpp>

#include <concepts>
#include <functional>
#include <vector>

namespace tallowby {

struct Session;

enum class WorkspaceUse {
    Writes,     // waits for any other run that writes into the workspace, and holds it off
    ReadsOnly,  // runs beside them
};

struct CliRun {
    CliRun() = default;
    template <typename Function>
    requires std::is_invocable_r_v<int, Function, Session&> CliRun(Function function,
                                                                   WorkspaceUse use = WorkspaceUse::Writes)
        : run(std::move(function)), use(use) {}

    explicit operator bool() const { return static_cast<bool>(run); }
    int operator()(Session& session) const { return run(session); }

    std::function<int(Session& session)> run;
    WorkspaceUse use = WorkspaceUse::Writes;
};
using CliSetup = std::function<void(CLI::App& root, CliRun& chosen)>;

struct CliRegistration {
    explicit CliRegistration(CliSetup setup);
};

const std::vector<CliSetup>& RegisteredCliCommands();

// Makes a path option absolute while the command line is read, before start-up changes the
// current folder.
CLI::Validator AbsolutePath();
// Refuses an empty value: `--draw-circle ""` names no position and must not pass for no option.
CLI::Validator NotEmpty();

// Global options every subcommand may read.
struct CliGlobals {
    bool yes = false;   // answer every question with OK / Yes
    bool open = false;  // really open results with the desktop's viewer
};
const CliGlobals& Globals();

}  // namespace tallowby
