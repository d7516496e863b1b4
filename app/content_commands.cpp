/*
 * Adds a `content check` command that loads a content folder, tests it against the game's
 * templates and reports the result. Loading and template checks append to one fault list, which
 * goes to standard error with a count and exit code 1; a folder that passes gets a one-line
 * summary on standard output and exit code 0. Without a folder argument, the command checks the
 * one that FindShippedContent picks.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/device_setup.h"
#include "engine/loop/world.h"
#include "levels/level_content_loader.h"
#include "platform/content.h"
#include "scene/decor_templates.h"
#include "scene/tool_templates.h"
#include "screens/decor_settings_builder.h"
#include "screens/reward_settings_builder.h"

namespace Pegloom::App {

namespace {

// The catalogues' skins and decor models are checked against the game's templates, built in a world of
// their own.
bool CheckTemplates(const Levels::LevelContent& content, std::vector<Levels::ContentFault>& faults) {
    Loom::World world;
    PrefabsSettings prefabs = ToolTemplates::BuildPrefabsSettings(world.scene());
    // Both builders run before their results are combined, so a failure in the rewards does not
    // hide the faults in the decor.
    bool rewards = Screens::BuildRewardSettings(content, prefabs, faults).has_value();
    bool decor =
        Screens::BuildDecorSettings(content, DecorTemplates::Install(world.scene()), faults).has_value();
    return rewards && decor;
}

int CheckContent(const std::string& dir) {
    ContentFolder folder(dir);
    std::vector<Levels::ContentFault> faults;
    auto content = Levels::LevelContentLoader(folder).Load(faults);
    // The template check needs loaded content, so it is skipped when loading fails and the list
    // then holds the loader's faults alone.
    if (!content || !CheckTemplates(*content, faults)) {
        for (const Levels::ContentFault& fault : faults) {
            // Faults name files relative to the content folder. A copy gets the folder put in
            // front, and a fault without a file is left as it is, since joining would make it
            // point at the folder.
            Levels::ContentFault shown = fault;
            if (!shown.file.empty()) shown.file = (std::filesystem::path(dir) / shown.file).string();
            std::cerr << shown.ToString() << '\n';
        }
        std::cerr << "content check failed: " << faults.size() << (faults.size() == 1 ? " fault" : " faults")
                  << " in " << dir << '\n';
        return 1;
    }
    std::cout << "content ok: " << content->RegularLevels().size() << " levels in play order, "
              << content->BonusLevels().size() << " bonus levels, " << content->Rewards().size()
              << " rewards, " << content->Decor().size() << " decor items in " << dir << '\n';
    return 0;
}

}  // namespace

void AddContentCommands(CliCommand& root, const GameOptions& options) {
    CliCommand& content = root.Sub("content", "Authored content");
    content.RequireSub();
    // The option writes into this string and the handler reads it after this function has
    // returned, so the handler shares ownership. `options` is captured by reference and must
    // outlive the command run.
    auto dir = std::make_shared<std::string>();
    content.Sub("check", "Validate a content folder and list what is wrong")
        .Option("DIR", *dir, "The content folder (default: the game's, as --content finds it)")
        .Runs([dir, &options] {
            if (!dir->empty()) return CheckContent(*dir);
            auto found = FindShippedContent(options.content);
            return found ? CheckContent(*found) : Fail(found.error());
        });
}

}  // namespace Pegloom::App
