// `pegloom play-level LEVEL`: one whole level on the game's beads screen, every stage with its ironing and
// advert breaks, then the finished piece's assembly and its flight into its collection slot, on the profile
// of the data folder (the result and the coins are there after the run). In a window by hand (or by the
// autopilot with --autoplay), headless always by the autopilot, with screenshots along the way.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/commands.h"
#include "app/device_setup.h"
#include "app/game_options.h"
#include "app/hosted_game.h"
#include "app/screenshots.h"
#include "autoplay/stage_autopilot.h"
#include "crafting/beads_screen.h"
#include "platform/tweening.h"
#include "screens/assembly_screen.h"
#include "services/camera_controller.h"
#include "services/collections_list.h"
#include "services/craft_collection.h"
#include "services/craft_item_position.h"

namespace Pegloom::App {

namespace {

// 108,000 frames, thirty minutes at 60 a second. RunPlayLevel reports a run that reaches it as
// failed.
constexpr int kHeadlessFrameCap = 60 * 60 * 30;
// How long the end state is held before the last picture; a headless run stops on that same frame.
constexpr int kShownFrames = 45;
// The assembly picture is taken this far into the craft animation.
constexpr float kAssemblyShotAfter = 0.6f;

struct PlayLevelOptions {
    std::string level;
    double mistakes = 0.1;
    bool autoplay = false;
    std::string shots;
};

// Follows one level through the beads screen, the assembly and the camera's arrival at the piece's slot.
class LevelRun {
public:
    // The steps run in this order, except that Flying goes straight to Shown when the slot has no
    // camera to arrive at. Event and tween callbacks move them on; AfterFrame just reads them.
    enum class Step { Crafting, Assembling, Flying, Arriving, Shown };

    // Subscribes to both events here, before Start, so that the end of the level can't be missed.
    // The level is held by reference and must outlive the run.
    LevelRun(CompositionRoot& root, const Levels::Config::LevelConfig& level)
        : _root(root),
          _level(level),
          _beads(root.Get<BeadsScreen>()),
          _assembly(root.Get<Screens::AssemblyScreen>()),
          _profile(root.Get<Profile::IProfileProvider>()) {
        _levelToken = _beads.OnLevelComplete.Subscribe(
            [this](int coins, const Levels::Config::LevelConfig*) { LevelCompleteHandler(coins); });
        _assemblyToken = _assembly.OnAssemblyAnimationComplete.Subscribe(
            [this](const Levels::Config::LevelConfig*) { AssemblyCompleteHandler(); });
    }
    // The handlers hold `this`, so they must be gone before the object is. The last call also runs
    // when ShowSlot never subscribed, or when the arrival handler has already unsubscribed itself;
    // the token is then a default or a spent one.
    ~LevelRun() {
        _beads.OnLevelComplete.Unsubscribe(_levelToken);
        _assembly.OnAssemblyAnimationComplete.Unsubscribe(_assemblyToken);
        _root.Get<CameraController>().OnCameraTransitionComplete.Unsubscribe(_arrival);
    }
    // A copy would share the tokens while the handlers still pointed at the first object.
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    void Start() { _beads.StartLevel(_level); }
    Step GetStep() const { return _step; }
    int Coins() const { return _coins; }
    int FramesShown() const { return _shownFrames; }

    // After every frame: the pictures of this moment, and how far the run has come.
    void AfterFrame(Loom::HostLoop& loop, Screenshots& shots) {
        // The stage index goes into the name because Screenshots takes each name once: without it,
        // later stages would get no pictures.
        if (_step == Step::Crafting)
            shots.WatchStage(loop, _beads, "stage" + std::to_string(_beads.StageIndex()) + "-");
        // Time counts from the first frame with a model, in unscaled seconds: about 36 frames at
        // 60 a second. The later calls to Take do nothing, as the name is already used.
        if (_step == Step::Assembling && _assembly.Model()) {
            _sinceModel += loop.world().time().UnscaledDelta();
            if (_sinceModel >= kAssemblyShotAfter) shots.Take(loop, "assembly");
        }
        // The counter moves only in Shown, because && stops before the increment in the other
        // steps.
        if (_step == Step::Shown && ++_shownFrames == kShownFrames) shots.Take(loop, "done");
    }

private:
    // The coins the win screen would pay, paid here so that they are in the profile after the run.
    void LevelCompleteHandler(int coins) {
        _coins = coins;
        // The setter takes the new total, not the gain: 120 coins in the profile and 30 earned
        // make 150.
        _profile.SetCoinsCount(_profile.CoinsCount() + coins);
        // Set before Show, so that if the assembly completed inside that call, its move to Flying
        // would not be overwritten.
        _step = Step::Assembling;
        _assembly.Show(_level);
    }

    // The flight has begun: once it has landed, the slot's own camera shows the piece in its place.
    void AssemblyCompleteHandler() {
        _step = Step::Flying;
        // Waits out the flight on the world's own tweens, so ShowSlot runs inside a later frame of
        // the loop.
        _root.world()
            .tweens()
            .NewSequence()
            ->AppendInterval(Screens::AssemblyScreen::kFlightTime)
            .AppendCallback([this] { ShowSlot(); });
    }

    void ShowSlot() {
        CraftCollection* collection = _root.Get<CollectionsList>().GetCollection(_level.Collection());
        CraftItemPosition* slot = collection ? collection->GetItemPosition(_level.LevelName()) : nullptr;
        // No collection, no slot or no camera: there is no transition to wait for, so the run
        // counts as shown at once. Waiting in Arriving would keep a headless run going to its
        // frame cap.
        if (!slot || !slot->Camera()) {
            _step = Step::Shown;
            return;
        }
        _step = Step::Arriving;
        auto& cameras = _root.Get<CameraController>();
        // Subscribed before the camera is enabled, so that even a transition completing at once is
        // noticed.
        _arrival =
            cameras.OnCameraTransitionComplete.Subscribe([this](Ref<VirtualCamera>, Ref<VirtualCamera>) {
                // Good for one arrival: the first completed transition ends the step, whichever
                // cameras it was between.
                _root.Get<CameraController>().OnCameraTransitionComplete.Unsubscribe(_arrival);
                _step = Step::Shown;
            });
        cameras.EnableCamera(*slot->Camera());
    }

    CompositionRoot& _root;
    const Levels::Config::LevelConfig& _level;
    BeadsScreen& _beads;
    Screens::AssemblyScreen& _assembly;
    Profile::IProfileProvider& _profile;
    Step _step = Step::Crafting;
    int _coins = 0;
    float _sinceModel = 0;
    int _shownFrames = 0;
    EventToken _levelToken, _assemblyToken, _arrival;
};

// A null autopilot means the level was played by hand, and its part of the line is left out. With
// no level result yet, the list of wrong beads stays empty.
void PrintSummary(const LevelRun& run, const BeadsScreen& screen, const Profile::IProfileProvider& profile,
                  const StageAutopilot* autopilot, int frames) {
    const char* where = run.GetStep() == LevelRun::Step::Shown ? "in its collection" : "unfinished";
    std::printf("%s: %s after %d frames; %d coins, wrong beads per stage:",
                screen.Level()->LevelName().c_str(), where, frames, run.Coins());
    if (const auto& result = screen.LevelResult())
        for (const auto& stage : result->WrongStagesColors())
            std::printf(" %zu", stage.WrongBeadColors().size());
    if (autopilot)
        std::printf("; autopilot: %d taps (%d wrong), %d undos, %d iron presses", autopilot->Taps(),
                    autopilot->WrongTaps(), autopilot->Undos(), autopilot->Presses());
    std::printf("; profile: %d coins, %zu levels completed\n", profile.CoinsCount(),
                profile.LevelResults().size());
}

// Checks what can fail cheaply, the content, the level name and the folder, before it opens the
// game. The summary is printed even when the loop failed or hit the cap, so an unfinished run
// still tells how far it came.
int RunPlayLevel(const GameOptions& game, const PlayLevelOptions& o) {
    auto content = LoadShippedContent(game);
    if (!content) return Fail(content.error());
    const Levels::Config::LevelConfig* found = FindLevelByName(content->content, o.level);
    if (!found) return Fail("no level named \"" + o.level + "\" in " + content->folder);
    std::error_code ec;
    // The comma makes `ec` the condition. The function's own result won't do, because it is also
    // false when the folder already exists.
    if (!o.shots.empty() && (std::filesystem::create_directories(o.shots, ec), ec))
        return Fail("--shots: cannot create " + o.shots + ": " + ec.message());
    // Copied out because the content is moved into the game on the next line; `found` points into
    // it and is not used after that.
    std::string name = found->LevelName();
    auto opened = HostedGame::Open(game, std::move(content->content), "Pegloom: " + name, ScreenFlow::ByHand);
    if (!opened) return Fail(opened.error());
    HostedGame& hosted = **opened;
    CompositionRoot& root = hosted.root();
    // Dereferenced without a check: the name came from a level of this same content.
    const Levels::Config::LevelConfig& level = *root.Content().FindLevel(name);
    auto& screen = root.Get<BeadsScreen>();

    std::optional<StageAutopilot> autopilot;
    Camera* camera = root.Get<CameraController>().OutputCamera();
    // Headless there is nobody to tap, so the autopilot plays whatever the flag says. It needs a
    // camera, and without one it is not made.
    if ((hosted.Headless() || o.autoplay) && camera)
        autopilot.emplace(screen, *camera, o.mistakes, game.seed);
    LevelRun run(root, level);
    run.Start();
    std::fprintf(stderr, "pegloom: %s, %zu stages, on the profile in %s\n", name.c_str(),
                 level.LevelStages().size(), hosted.world().screen().DataFolder().c_str());

    Screenshots shots(o.shots);
    Loom::HostLoop loop(hosted.host(), LoopOptionsFor(game, hosted.Headless(), 0, kHeadlessFrameCap),
                        [&](Loom::HostLoop& l) {
                            // Before the test below, so that the "done" picture is taken on the
                            // frame that ends a headless run. In a window this callback never ends
                            // the loop.
                            run.AfterFrame(l, shots);
                            return l.Headless() && run.FramesShown() >= kShownFrames;
                        });
    Status ran = loop.Run();
    PrintSummary(run, screen, root.Get<Profile::IProfileProvider>(), autopilot ? &*autopilot : nullptr,
                 loop.FramesRun());
    autopilot.reset();
    if (!ran) return Fail(ran.error());
    if (loop.End() == Loom::LoopEnd::Capped)
        return Fail("the level did not finish within " + std::to_string(kHeadlessFrameCap) + " frames");
    return 0;
}

}  // namespace

// The parser writes into the shared options, and the lambda keeps them alive until the command
// runs. `game` is held by reference and must outlive the command tree.
void AddPlayLevelCommand(CliCommand& root, const GameOptions& game) {
    auto o = std::make_shared<PlayLevelOptions>();
    root.Sub("play-level", "Play one whole level: every stage, then the piece's assembly into its collection")
        .Option("LEVEL", o->level, "Level name (or its file name)", OptionRules().Required())
        .Option("--mistakes", o->mistakes, "Share of wrong taps the autopilot makes, 0 to 1",
                OptionRules().ShowDefault().Range(0, 1))
        .Flag("--autoplay", o->autoplay, "Let the autopilot play in the window too")
        .Option("--shots", o->shots, "Folder for screenshots: each stage placing and ironing, assembly, done")
        .Runs([o, &game] { return RunPlayLevel(game, *o); });
}

}  // namespace Pegloom::App
