/*
 * Adds the `profile` command with two subcommands: one reads a given profile file and prints it as
 * JSON, the other resets the debug profile in the data folder. Results go to standard output and
 * errors to standard error with exit code 1, so a dump can be piped on without messages mixed in.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "engine/screen/data_folder.h"
#include "profile/device_profile_provider.h"
#include "profile/profile_json.h"
#include "profile/scriptable_debug_profile_provider.h"

namespace Pegloom::App {

namespace {

int DumpProfile(const std::string& path) {
    Profile::PlayerProfile profile;
    std::string error;
    switch (Profile::DeviceProfileProvider::ReadProfileFile(path, profile, error)) {
        case Files::ReadStatus::Missing:
            std::cerr << "pegloom: profile dump: " << path << ": no such file\n";
            return 1;
        case Files::ReadStatus::Unopenable:
        case Files::ReadStatus::Failed:
            std::cerr << "pegloom: profile dump: " << path << ": " << error << '\n';
            return 1;
        case Files::ReadStatus::Ok:
            break;
    }
    // The reader has checked every string is UTF-8; replacing is only a guard, never a throw.
    std::cout << Profile::ProfileJson::ToText(profile) << '\n';
    return 0;
}

int ResetDebugProfile(const GameOptions& options) {
    std::string folder = Loom::ResolveDataFolder("pegloom", options.dataDir);
    std::error_code ec;
    // A folder that already exists leaves `ec` clear, so repeated resets pass.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "pegloom: profile reset-debug: cannot create the data folder " << folder << ": "
                  << ec.message() << '\n';
        return 1;
    }
    Profile::ScriptableDebugProfileProvider debug(folder);
    debug.ResetProfile();
    // The reset's outcome is asked for here, afterwards, so that a failed write isn't reported as
    // a reset.
    if (debug.WriteFailing()) {
        std::cerr << "pegloom: profile reset-debug: " << debug.Path() << " could not be written\n";
        return 1;
    }
    std::cout << "debug profile reset: " << debug.Path() << '\n';
    return 0;
}

}  // namespace

void AddProfileCommands(CliCommand& root, const GameOptions& options) {
    CliCommand& profile = root.Sub("profile", "The player's profile");
    profile.RequireSub();
    // The parser writes the path after this function has returned, so the lambda shares ownership
    // of the string.
    auto file = std::make_shared<std::string>();
    profile.Sub("dump", "Print a profile file as JSON")
        .Option("FILE", *file, "The profile file", OptionRules().Required())
        .Runs([file] { return DumpProfile(*file); });
    // Held by reference: the data folder is read when the command runs, not when it is added.
    profile.Sub("reset-debug", "Reset the development-mode profile (debug_profile.json in the data folder)")
        .Runs([&options] { return ResetDebugProfile(options); });
}

}  // namespace Pegloom::App
