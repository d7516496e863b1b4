#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/device_setup.h"
#include "levels/level_content_loader.h"
#include "platform/content.h"

namespace Pegloom::App {

namespace {

int CheckContent(const std::string& dir) {
    ContentFolder folder(dir);
    std::vector<Levels::ContentFault> faults;
    auto content = Levels::LevelContentLoader(folder).Load(faults);
    if (!content) {
        for (const Levels::ContentFault& fault : faults) {
            Levels::ContentFault shown = fault;
            if (!shown.file.empty()) shown.file = (std::filesystem::path(dir) / shown.file).string();
            std::cerr << shown.ToString() << '\n';
        }
        std::cerr << "content check failed: " << faults.size() << (faults.size() == 1 ? " fault" : " faults")
                  << " in " << dir << '\n';
        return 1;
    }
    std::cout << "content ok: " << content->RegularLevels().size() << " levels in play order, "
              << content->BonusLevels().size() << " bonus levels in " << dir << '\n';
    return 0;
}

}  // namespace

void AddContentCommands(CLI::App& app, CommandResult& result) {
    CLI::App* content = app.add_subcommand("content", "Authored content");
    content->require_subcommand(1);
    CLI::App* check = content->add_subcommand("check", "Validate a content folder and list what is wrong");
    auto dir = std::make_shared<std::string>(ShippedContentFolder());
    check->add_option("DIR", *dir, "The content folder")->capture_default_str();
    check->callback([dir, &result] {
        result.ran = true;
        result.status = CheckContent(*dir);
    });
}

}  // namespace Pegloom::App
