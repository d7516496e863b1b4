// `pegloom play-stage LEVEL [STAGE]`: one stage of a shipped level on a board, tweezers then ironing when
// the stage needs it, in a window (played by hand, or by the autopilot with --autoplay) or headless
// (always the autopilot), with screenshots along the way.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/device_setup.h"
#include "app/stage_autopilot.h"
#include "app/stage_harness.h"
#include "engine/audio/sound_recorder.h"
#include "engine/backends/game_host.h"
#include "engine/haptics/haptic_recorder.h"
#include "engine/loop/frame_driver.h"
#include "levels/level_content_loader.h"

namespace Pegloom::App {

namespace {

constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kHeadlessFrameCap = 60 * 60 * 10;
constexpr int kAfterDoneFrames = 60;

struct PlayStageOptions {
    std::string level;
    int stage = -1;
    std::string content = ShippedContentFolder();
    double mistakes = 0.1;
    bool autoplay = false;
    std::string shots;
};

std::string Folded(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// By exact name, else ignoring case, spaces and underscores, so "pink_bunny" finds "PinkBunny".
Levels::Config::LevelConfig* FindLevel(const Levels::LevelContent& content, const std::string& name) {
    if (auto* exact = content.FindLevel(name)) return exact;
    std::string wanted = Folded(std::filesystem::path(name).stem().string());
    for (const auto* list : {&content.RegularLevels(), &content.BonusLevels()})
        for (const auto& level : *list)
            if (Folded(level->LevelName()) == wanted) return level.get();
    return nullptr;
}

// Writes the pictures a player would want to see: half the beads placed, half of them ironed, the end.
class Shots {
public:
    Shots(std::string folder, Loom::GameHost& host) : _folder(std::move(folder)), _host(host) {}

    void After(const StageHarness& harness, int framesSinceDone) {
        if (_folder.empty()) return;
        int cells = harness.CellsToPlace();
        int placed = static_cast<int>(harness.Tweezers().PlacedBeads().size());
        if (!_placing && harness.GetPhase() == StageHarness::Phase::Placing && placed * 2 >= cells)
            Take("placing", _placing);
        const BeadListPtr& left = harness.Ironing().PlacedBeads();
        if (!_ironing && harness.GetPhase() == StageHarness::Phase::Ironing && left &&
            static_cast<int>(left->size()) * 2 <= harness.PlacedCount())
            Take("ironing", _ironing);
        if (!_done && framesSinceDone >= kAfterDoneFrames) Take("done", _done);
    }

private:
    void Take(const char* name, bool& taken) {
        taken = true;
        std::filesystem::create_directories(_folder);
        std::string path = (std::filesystem::path(_folder) / (std::string(name) + ".png")).string();
        std::string error;
        if (_host.Screenshot(path, &error))
            std::fprintf(stderr, "pegloom: wrote %s\n", path.c_str());
        else
            std::fprintf(stderr, "pegloom: %s: %s\n", path.c_str(), error.c_str());
    }

    std::string _folder;
    Loom::GameHost& _host;
    bool _placing = false, _ironing = false, _done = false;
};

// The stage asked for, or the first one played; -1 after a one-line reason.
int ChooseStage(const Levels::Config::LevelConfig& level, int requested) {
    const auto& stages = level.LevelStages();
    int stage = requested;
    for (int i = 0; stage < 0 && i < static_cast<int>(stages.size()); ++i)
        if (!stages[static_cast<std::size_t>(i)].SkipStage()) stage = i;
    if (stage < 0 || stage >= static_cast<int>(stages.size())) {
        Fail(level.LevelName() + " has no stage " + std::to_string(requested) + " (it has " +
             std::to_string(stages.size()) + ")");
        return -1;
    }
    if (stages[static_cast<std::size_t>(stage)].SkipStage()) {
        Fail("stage " + std::to_string(stage) + " of " + level.LevelName() + " is skipped in play");
        return -1;
    }
    return stage;
}

// Frames until the stage is over (headless), the window closes or the frames asked for have run.
int RunFrames(Loom::GameHost& host, StageHarness& harness, const GameOptions& game, Shots& shots) {
    World& world = harness.world();
    bool headless = host.device().IsHeadless();
    Loom::RealtimeDriver realtime(world);
    int frames = game.frames > 0 ? game.frames : (headless ? kHeadlessFrameCap : 0);
    if (!game.screenshot.empty() && game.frames <= 0) frames = 1;  // the first finished frame, then quit
    int frame = 0, sinceDone = 0;
    for (; frames == 0 || frame < frames; ++frame) {
        if (headless) {
            host.Frame(kHeadlessDelta);
        } else {
            realtime.Frame();
            host.device().Present(host.gpu());
        }
        if (harness.IsDone()) ++sinceDone;
        shots.After(harness, sinceDone);
        if (host.QuitRequested() || world.input().KeyReleasedThisFrame(Loom::Key::Escape)) break;
        if (headless && game.frames <= 0 && sinceDone > kAfterDoneFrames) break;
    }
    return frame;
}

void PrintSummary(const StageHarness& harness, const StageAutopilot* autopilot, int frames,
                  const Loom::SoundRecorder& sounds, const Loom::HapticRecorder& pulses) {
    std::printf("%s stage %d: %s after %d frames; %d beads placed, %zu wrong, %d coins",
                harness.Level()->LevelName().c_str(), harness.StageIndex(),
                harness.IsDone() ? "done" : "unfinished", frames, harness.PlacedCount(),
                harness.WrongColors().WrongBeadColors().size(), harness.Coins());
    if (autopilot)
        std::printf("; autopilot: %d taps (%d wrong), %d undos, %d iron presses", autopilot->Taps(),
                    autopilot->WrongTaps(), autopilot->Undos(), autopilot->Presses());
    std::printf("; %zu sounds, %zu haptic pulses\n", sounds.Records().size(), pulses.Records().size());
}

int PlayStage(const GameOptions& game, const PlayStageOptions& o) {
    std::vector<Levels::ContentFault> faults;
    auto content = Levels::LevelContentLoader(ContentFolder(o.content)).Load(faults);
    if (!content)
        return Fail("content in " + o.content + " does not load" +
                    (faults.empty() ? "" : ": " + faults.front().ToString()));
    const Levels::Config::LevelConfig* level =
        o.level.empty() ? content->MakeLevelsList().GetNextLevel() : FindLevel(*content, o.level);
    if (!level) return Fail("no level named \"" + o.level + "\" in " + o.content);
    int stage = ChooseStage(*level, o.stage);
    if (stage < 0) return 1;

    World world;
    Loom::SoundRecorder sounds(world.audio());
    Loom::HapticRecorder pulses(world.haptics());
    auto host = OpenHost(world, game, "Pegloom: " + level->LevelName());
    if (!host) return 1;
    bool headless = host->device().IsHeadless();
    std::string error;

    StageHarness harness(world);
    std::optional<StageAutopilot> autopilot;
    if (headless || o.autoplay) autopilot.emplace(harness, o.mistakes, game.seed);
    harness.Play(*level, stage, content->MakeLevelsList().GetLevelIndex(level));
    std::fprintf(stderr, "pegloom: %s stage %d, %d beads%s\n", level->LevelName().c_str(), stage,
                 harness.CellsToPlace(), harness.Stage()->NeedsIroning() ? ", then ironing" : "");

    Shots shots(o.shots, *host);
    int frames = RunFrames(*host, harness, game, shots);
    if (!game.screenshot.empty() && !host->Screenshot(game.screenshot, &error)) return Fail(error);
    PrintSummary(harness, autopilot ? &*autopilot : nullptr, frames, sounds, pulses);
    autopilot.reset();
    if (headless && game.frames <= 0 && game.screenshot.empty() && !harness.IsDone())
        return Fail("the stage did not finish within " + std::to_string(kHeadlessFrameCap) + " frames");
    return 0;
}

}  // namespace

int RunPlayStage(const GameOptions& game, const std::string& level, int stage) {
    PlayStageOptions o;
    o.level = level;
    o.stage = stage;
    return PlayStage(game, o);
}

void AddPlayStageCommand(CLI::App& app, const GameOptions& game, CommandResult& result) {
    auto o = std::make_shared<PlayStageOptions>();
    CLI::App* play = app.add_subcommand("play-stage", "Play one stage of a level: tweezers, then ironing");
    play->add_option("LEVEL", o->level, "Level name (or its file name)")->required();
    play->add_option("STAGE", o->stage, "Stage index (default: the first played stage)");
    play->add_option("--content", o->content, "Content folder")->capture_default_str();
    play->add_option("--mistakes", o->mistakes, "Share of wrong taps the autopilot makes")
        ->capture_default_str();
    play->add_flag("--autoplay", o->autoplay, "Let the autopilot play in the window too");
    play->add_option("--shots", o->shots, "Folder for screenshots: placing, ironing, done");
    play->fallthrough();
    play->callback([o, &game, &result] {
        result.ran = true;
        result.status = PlayStage(game, *o);
    });
}

}  // namespace Pegloom::App
