#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "app/commands.h"

namespace Pegloom::App {

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Pegloom: rebuild pixel pictures bead by bead."};
    app.set_version_flag("--version", "pegloom 0.1");
    GameOptions options;
    AddGameOptions(app, options);
    AddAdsOptions(app, options.ads);
    CommandResult result;
    // Subcommands of the other areas are added here, each from its own file.
    AddContentCommands(app, result);
    AddDemoCommands(app, options, result);
    AddPlayStageCommand(app, options, result);
    AddProfileCommands(app, options, result);
    (void)result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (result.ran) return result.status;
    return RunGame(options);
}

}  // namespace Pegloom::App
