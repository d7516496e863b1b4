/*
 * Saves pictures of a running game, each name at most once, and finds levels by loosely typed
 * names. WatchStage can be called after each frame: it judges the moment and leaves Take to drop
 * repeats. An empty folder turns pictures off.
 */
#include "app/screenshots.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace Pegloom::App {

void Screenshots::Take(Loom::HostLoop& loop, const std::string& name) {
    // The name is used up before the shot, so a failed one isn't tried again every frame.
    if (_folder.empty() || !_taken.insert(name).second) return;
    std::string path = (std::filesystem::path(_folder) / (name + ".png")).string();
    if (Status shot = loop.Screenshot(path))
        std::fprintf(stderr, "pegloom: wrote %s\n", path.c_str());
    else
        std::fprintf(stderr, "pegloom: %s\n", shot.error().c_str());
}

void Screenshots::WatchStage(Loom::HostLoop& loop, const BeadsScreen& screen, const std::string& prefix) {
    if (_folder.empty()) return;
    const Levels::Config::LevelStage* stage = screen.Stage();
    int cells = stage ? stage->Pixels().GetNonEmptyCellsCount() : 0;
    int placed = static_cast<int>(screen.Tweezers().PlacedBeads().size());
    // From half the beads on: 21 cells need 11.
    if (screen.GetPhase() == BeadsScreen::Phase::Placing && cells > 0 && placed * 2 >= cells)
        Take(loop, prefix + "placing");
    const IronPrompt* prompt = screen.Ironing().Prompt();
    if (screen.GetPhase() == BeadsScreen::Phase::Ironing && prompt && prompt->IsShown())
        Take(loop, prefix + "ironing-prompt");
    const BeadListPtr& left = screen.Ironing().PlacedBeads();
    // Here the count falls: of 20 placed beads, 10 or fewer must be left.
    if (screen.GetPhase() == BeadsScreen::Phase::Ironing && left &&
        static_cast<int>(left->size()) * 2 <= screen.PlacedBeadsCount())
        Take(loop, prefix + "ironing");
}

namespace {
// "Blue Cat-2" becomes "bluecat2".
std::string Folded(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

const Levels::Config::LevelConfig* FindLevelByName(const Levels::LevelContent& content,
                                                   const std::string& name) {
    if (auto* exact = content.FindLevel(name)) return exact;
    // The stem drops folder and extension: "levels/Red_Fox.json" is looked up as "redfox". Regular
    // levels come before bonus ones, and the first match wins.
    std::string wanted = Folded(std::filesystem::path(name).stem().string());
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            if (Folded(level->LevelName()) == wanted) return level.get();
    return nullptr;
}

}  // namespace Pegloom::App
