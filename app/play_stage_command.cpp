// `pegloom play-stage LEVEL [STAGE]`: one stage of a shipped level on the beads screen, tweezers then
// ironing when the stage needs it, in a window (played by hand, or by the autopilot with --autoplay) or
// headless (always the autopilot), with screenshots along the way.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "app/hosted_game.h"
#include "app/play_stage.h"
#include "app/screenshots.h"
#include "autoplay/stage_autopilot.h"
#include "crafting/beads_screen.h"
#include "engine/audio/sound_recorder.h"
#include "engine/haptics/haptic_recorder.h"
#include "services/camera_controller.h"

namespace Pegloom::App {

namespace {

// 36,000 frames, ten minutes at 60 a second. RunPlayStage reports a run that reaches it as failed.
constexpr int kHeadlessFrameCap = 60 * 60 * 10;
constexpr int kAfterDoneFrames = 60;

// The stage asked for, or the first one played.
Result<int> ChooseStage(const Levels::Config::LevelConfig& level, int requested) {
    const auto& stages = level.LevelStages();
    int stage = requested;
    // A negative request starts the search: if stages 0 and 1 are skipped, it stops at 2. When
    // every stage is skipped, `stage` stays negative and the range check below fails.
    for (int i = 0; stage < 0 && i < static_cast<int>(stages.size()); ++i)
        if (!stages[static_cast<std::size_t>(i)].SkipStage()) stage = i;
    if (stage < 0 || stage >= static_cast<int>(stages.size()))
        return Failed(level.LevelName() + " has no stage " + std::to_string(requested) + " (it has " +
                      std::to_string(stages.size()) + ")");
    // Only a stage asked for by number can fail here, as the search above passes over skipped
    // ones.
    if (stages[static_cast<std::size_t>(stage)].SkipStage())
        return Failed("stage " + std::to_string(stage) + " of " + level.LevelName() + " is skipped in play");
    return stage;
}

void PrintSummary(const BeadsScreen& screen, const StageAutopilot* autopilot, int frames,
                  const Loom::SoundRecorder& sounds, const Loom::HapticRecorder& pulses) {
    const auto& result = screen.LevelResult();
    // Read from the last stage in the result; 0 while there is no result or it has no stages.
    std::size_t wrong = result && !result->WrongStagesColors().empty()
                            ? result->WrongStagesColors().back().WrongBeadColors().size()
                            : 0;
    bool done = screen.GetPhase() == BeadsScreen::Phase::Done;
    // Until the stage reports, what is on the tweezers' stack is what was placed.
    int placed = screen.GetPhase() == BeadsScreen::Phase::Placing
                     ? static_cast<int>(screen.Tweezers().PlacedBeads().size())
                     : screen.PlacedBeadsCount();
    std::printf("%s stage %d: %s after %d frames; %d beads placed, %zu wrong, %d coins",
                screen.Level()->LevelName().c_str(), screen.StageIndex(), done ? "done" : "unfinished",
                frames, placed, wrong, screen.CoinsCount());
    if (autopilot)
        std::printf("; autopilot: %d taps (%d wrong), %d undos, %d iron presses", autopilot->Taps(),
                    autopilot->WrongTaps(), autopilot->Undos(), autopilot->Presses());
    std::printf("; %zu sounds, %zu haptic pulses\n", sounds.Records().size(), pulses.Records().size());
}

// `level` points into the loaded content, so it is good only until that content is moved into the
// game.
struct Chosen {
    const Levels::Config::LevelConfig* level;
    int stage;
};

// An empty level name means the next level to play; otherwise the name goes through
// FindLevelByName, which also accepts loose spellings. The stage is chosen last, since its range
// depends on the level.
Result<Chosen> Choose(const LoadedContent& loaded, const PlayStageOptions& o) {
    const Levels::LevelContent& content = loaded.content;
    const Levels::Config::LevelConfig* level = FindLevelByName(content, o.level);
    if (o.level.empty()) level = content.MakeLevelsList().GetNextLevel();
    if (!level) return Failed("no level named \"" + o.level + "\" in " + loaded.folder);
    auto stage = ChooseStage(*level, o.stage);
    if (!stage) return stage.failure();
    return Chosen{level, *stage};
}

}  // namespace

// The level and stage are chosen from the loaded content before it is handed to the game, so a
// wrong name or index fails without opening one. The summary comes before the error checks and is
// printed for failed and capped runs too.
int RunPlayStage(const GameOptions& game, const PlayStageOptions& o) {
    auto content = LoadShippedContent(game);
    if (!content) return Fail(content.error());
    std::error_code ec;
    // The comma makes `ec` the condition, so a folder that already exists is no error.
    if (!o.shots.empty() && (std::filesystem::create_directories(o.shots, ec), ec))
        return Fail("--shots: cannot create " + o.shots + ": " + ec.message());
    auto chosen = Choose(*content, o);
    if (!chosen) return Fail(chosen.error());
    // The name and the stage index are what is kept of the choice once the content has moved.
    std::string name = chosen->level->LevelName();
    auto opened = HostedGame::Open(game, std::move(content->content), "Pegloom: " + name, ScreenFlow::ByHand);
    if (!opened) return Fail(opened.error());
    HostedGame& hosted = **opened;
    // Both recorders are set up before the stage starts, so that the counts in the summary take in
    // its first sounds and pulses. Declared after the game, they are also destroyed before it.
    Loom::SoundRecorder sounds(hosted.world().audio());
    Loom::HapticRecorder pulses(hosted.world().haptics());
    CompositionRoot& root = hosted.root();
    // The content now belongs to the game: find the level again in its copy.
    const Levels::Config::LevelConfig& level = *root.Content().FindLevel(name);
    auto& screen = root.Get<BeadsScreen>();

    std::optional<StageAutopilot> autopilot;
    Camera* camera = root.Get<CameraController>().OutputCamera();
    // A headless run gets the autopilot whatever the flag says, as nobody can tap there.
    if ((hosted.Headless() || o.autoplay) && camera)
        autopilot.emplace(screen, *camera, o.mistakes, game.seed);
    screen.StartSingleStage(level, chosen->stage);
    // Valid only after StartSingleStage, which gives the screen its stage.
    const Levels::Config::LevelStage& stage = *screen.Stage();
    std::fprintf(stderr, "pegloom: %s stage %d, %d beads%s\n", name.c_str(), chosen->stage,
                 stage.Pixels().GetNonEmptyCellsCount(), stage.NeedsIroning() ? ", then ironing" : "");

    Screenshots shots(o.shots);
    int sinceDone = 0;
    Loom::HostLoop loop(hosted.host(), LoopOptionsFor(game, hosted.Headless(), 0, kHeadlessFrameCap),
                        [&](Loom::HostLoop& l) {
                            // Counts the frames spent in Done, not those since the start. On the
                            // 60th the "done" picture is taken, and on the 61st a headless run
                            // ends; a window stays open.
                            if (screen.GetPhase() == BeadsScreen::Phase::Done) ++sinceDone;
                            // No prefix is needed: with one stage in the run, the plain names
                            // can't clash.
                            shots.WatchStage(l, screen, "");
                            if (sinceDone >= kAfterDoneFrames) shots.Take(l, "done");
                            return l.Headless() && sinceDone > kAfterDoneFrames;
                        });
    Status ran = loop.Run();
    PrintSummary(screen, autopilot ? &*autopilot : nullptr, loop.FramesRun(), sounds, pulses);
    // The summary has read the autopilot's counts by now, so it can go.
    autopilot.reset();
    if (!ran) return Fail(ran.error());
    if (loop.End() == Loom::LoopEnd::Capped)
        return Fail("the stage did not finish within " + std::to_string(kHeadlessFrameCap) + " frames");
    return 0;
}

void AddPlayStageCommand(CliCommand& root, const GameOptions& game) {
    // Shared because the parser fills it after this function has returned; the lambda keeps it
    // alive for the run. `game` is held by reference and must outlive the command tree.
    auto o = std::make_shared<PlayStageOptions>();
    root.Sub("play-stage", "Play one stage of a level: tweezers, then ironing")
        .Option("LEVEL", o->level, "Level name (or its file name)", OptionRules().Required())
        .Option("STAGE", o->stage, "Stage index (default: the first played stage)",
                OptionRules().Check([](const std::string& text) {
                    // An empty string accepts the text, and any other is the message. "12" passes,
                    // while "-1" and "+3" are refused for their signs, so the default of -1 can be
                    // had only by leaving the stage out.
                    return text.find_first_not_of("0123456789") == std::string::npos && !text.empty()
                               ? std::string()
                               : std::string("a stage index: 0 or more");
                }))
        .Option("--mistakes", o->mistakes, "Share of wrong taps the autopilot makes, 0 to 1",
                OptionRules().ShowDefault().Range(0, 1))
        .Flag("--autoplay", o->autoplay, "Let the autopilot play in the window too")
        .Option("--shots", o->shots, "Folder for screenshots: placing, ironing-prompt, ironing, done")
        .Runs([o, &game] { return RunPlayStage(game, *o); });
}

}  // namespace Pegloom::App
